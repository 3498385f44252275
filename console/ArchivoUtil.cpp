// Counting, cutting and joining line files, and the failure reports the tools share.
#include "console/ArchivoUtil.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

#include "console/FinProceso.h"
#include "platform/TextFile.h"

namespace quarn {

void ArchivoUtil::registrar(const std::string& texto) {
    if (log != nullptr) log->debug(texto);
}

void ArchivoUtil::reportarFallo(const std::string& mensaje, const std::string& detalle) {
    std::string linea = detalle.empty() ? mensaje : mensaje + " (" + detalle + ")";
    std::fprintf(stderr, "%s\n", linea.c_str());
    registrar(linea);
}

bool ArchivoUtil::cerrarSalida(quarn::TextWriter& salida, const std::string& ruta) {
    if (!salida.isOpen() && salida.ok()) return true;  // nothing was opened
    if (salida.close()) return true;
    reportarFallo("ERROR:No se pudo escribir el archivo " + ruta, salida.error());
    return false;
}

void ArchivoUtil::falloLectura(const quarn::TextReader& entrada, const std::string& ruta) {
    reportarFallo("ERROR:No se pudo leer el archivo " + ruta, entrada.error());
    throw quarn::FinProceso(-1);
}

int ArchivoUtil::contarFilas(const std::string& ruta) {
    quarn::TextReader entrada;
    if (!entrada.open(ruta)) {
        registrar("ERROR:No se encontro el archivo." + ruta);
        throw quarn::FinProceso(-1);
    }
    const long long filas = entrada.countLines();
    if (entrada.failed()) falloLectura(entrada, ruta);
    return static_cast<int>(filas);
}

int ArchivoUtil::cortarFilas(const std::string& rutaTxt, int cantCorte, bool serie) {
    registrar("Inicia Corte:" + rutaTxt);
    if (cantCorte == 0) {
        reportarFallo("ERROR:La cantidad de lineas de corte debe ser distinta de 0", "");
        throw quarn::FinProceso(-1);
    }
    quarn::TextReader entrada;
    if (!entrada.open(rutaTxt)) {
        std::fputs("Error: No se encontr el archivo.\n", stdout);
        throw quarn::FinProceso(-1);
    }
    quarn::TextWriter pieza;
    std::string rutaPieza;
    std::string linea;
    long long i = 1;  // number of the next line written, over the whole file
    int n = 0;
    for (bool fin = false; !fin;) {
        // An empty line read on a boundary comes back here with the same i: it opens one more piece.
        if (i == 1 || i % cantCorte == 0) {
            if (!cerrarSalida(pieza, rutaPieza)) throw quarn::FinProceso(-1);
            rutaPieza = rutaTxt + std::to_string(++n);
            if (!pieza.open(rutaPieza)) {
                cerrarSalida(pieza, rutaPieza);
                throw quarn::FinProceso(-1);
            }
        }
        if (!serie && cantCorte > 0) {
            // Lines that the copy leaves unchanged go over as they are, up to the next piece boundary.
            std::string_view tramo;
            const auto hastaCorte = static_cast<size_t>(cantCorte - i % cantCorte);
            if (const size_t tomadas = entrada.takeLines(tramo, hastaCorte); tomadas > 0) {
                pieza.writeRaw(tramo);
                i += static_cast<long long>(tomadas);
                continue;
            }
        }
        bool conFinDeLinea = false;
        fin = !entrada.readLine(linea, &conFinDeLinea) || !conFinDeLinea;
        if (linea.empty()) continue;
        if (serie) {
            char numero[24];
            char* fin_num = std::to_chars(numero, numero + sizeof numero, i).ptr;
            *fin_num++ = '<';
            pieza.write(std::string_view(numero, static_cast<size_t>(fin_num - numero)));
        }
        linea.push_back('\n');
        pieza.write(linea);
        ++i;
    }
    if (entrada.failed()) {
        // An input that cannot be read leaves no piece behind, as one that cannot be opened.
        pieza.close();
        for (long long k = 1; k <= n; ++k) std::remove((rutaTxt + std::to_string(k)).c_str());
        falloLectura(entrada, rutaTxt);
    }
    if (!cerrarSalida(pieza, rutaPieza)) throw quarn::FinProceso(-1);
    return n;
}

bool ArchivoUtil::unirArchivos(const std::string& ficheroUnir, std::string fichPrefijo, int cantCorte) {
    static constexpr std::string_view kMarca = "[N]";
    const size_t marca = fichPrefijo.find(kMarca);
    if (marca == std::string::npos) {
        reportarFallo("ERROR:El patron de union no contiene [N]: " + fichPrefijo, "");
        return false;
    }
    quarn::TextWriter salida;
    if (!salida.open(ficheroUnir)) return cerrarSalida(salida, ficheroUnir);
    const std::string antes = fichPrefijo.substr(0, marca);
    const std::string despues = fichPrefijo.substr(marca + kMarca.size());
    bool correcto = true;
    // A wider counter: with a count of INT_MAX an int would overflow on its last step.
    for (long long k = 1; k <= cantCorte; ++k) {
        const std::string nombre = antes + std::to_string(k) + despues;
        quarn::TextReader pieza;
        if (!pieza.open(nombre)) {
            std::printf("No encontrado el archivo %s\n", nombre.c_str());
            continue;
        }
        quarn::copyNonEmptyLines(pieza, salida);
        if (pieza.failed()) {
            reportarFallo("ERROR:No se pudo leer el archivo " + nombre, pieza.error());
            correcto = false;
        }
    }
    return cerrarSalida(salida, ficheroUnir) && correcto;
}

}  // namespace quarn
