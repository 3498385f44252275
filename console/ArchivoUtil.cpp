// Counting, cutting and joining line files, and the failure reports the tools share.
#include "console/ArchivoUtil.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <thread>
#include <vector>

#include "console/FinProceso.h"
#include "platform/ArchivoCrudo.h"
#include "platform/ArchivosLlamada.h"
#include "platform/TextFile.h"

namespace quarn {

namespace {
// Threads that copy the pieces of a clean register at once.
constexpr long long kHilosCorte = 4;
}  // namespace

long long ArchivoUtil::piezasDeCorte(long long lineas, long long cantCorte) {
    return 1 + (lineas + 1) / cantCorte;
}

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

bool ArchivoUtil::colocarSalidas(quarn::ArchivosLlamada& llamada, bool exito) {
    const std::optional<quarn::FalloSalida> fallo = llamada.colocar(exito);
    if (!fallo) return exito;
    reportarFallo("ERROR:No se pudo escribir el archivo " + fallo->destino, fallo->error);
    return false;
}

bool ArchivoUtil::declararSalidas(quarn::ArchivosLlamada& llamada, const std::vector<std::string>& rutas,
                                  bool releidas) {
    const std::optional<quarn::FalloSalida> fallo = llamada.agregarSalidas(rutas, releidas);
    if (!fallo) return true;
    reportarFallo("ERROR:No se pudo escribir el archivo " + fallo->destino, fallo->error);
    return false;
}

void ArchivoUtil::notarLog(quarn::ArchivosLlamada& llamada) const {
    if (log != nullptr) llamada.agregarLog(log->ruta());
}

void ArchivoUtil::falloLectura(const quarn::TextReader& entrada, const std::string& ruta) {
    reportarFallo("ERROR:No se pudo leer el archivo " + ruta, entrada.error());
    throw quarn::FinProceso(-1);
}

int ArchivoUtil::contarFilas(const std::string& ruta, quarn::MapaLineas* mapa,
                             const quarn::ArchivosLlamada* llamada) {
    quarn::LecturaCruda entrada;
    if (!entrada.abrir(ruta, llamada)) {
        registrar("ERROR:No se encontro el archivo." + ruta);
        throw quarn::FinProceso(-1);
    }
    quarn::MapaLineas propio;
    quarn::MapaLineas& m = mapa != nullptr ? *mapa : propio;
    quarn::mapearLineas(entrada, m, ruta);
    if (entrada.fallo()) {
        m.limpio = false;
        reportarFallo("ERROR:No se pudo leer el archivo " + ruta, entrada.error());
        throw quarn::FinProceso(-1);
    }
    return static_cast<int>(m.lineas);
}

int ArchivoUtil::cortarCopiando(const std::string& rutaTxt, int cantCorte, const quarn::MapaLineas& mapa,
                                quarn::ArchivosLlamada& llamada) {
    const auto tam = static_cast<long long>(cantCorte);
    if (!mapa.limpio || cantCorte <= 1 || mapa.paso == 0 || static_cast<uint64_t>(tam) % mapa.paso != 0)
        return -1;
    {
        quarn::LecturaCruda entrada;
        if (!entrada.abrir(rutaTxt, llamada) || !(entrada.version() == mapa.version) ||
            entrada.version().bytes != mapa.bytes)
            return -1;  // changed since it was counted (or gone): the usual cut reads it as it is now
    }
    // Piece 1 holds lines 1 .. tam - 1, piece k lines (k - 1) * tam .. k * tam - 1.
    const long long piezas = piezasDeCorte(mapa.lineas, tam);
    struct Fallo {
        bool lectura = false;
        std::string error;
    };
    std::vector<Fallo> fallos(static_cast<size_t>(piezas));
    // The pieces are independent copies: a few threads make them at once.
    const long long nHilos = std::min<long long>(kHilosCorte, piezas);
    auto copiar = [&](long long primera) {
        quarn::LecturaCruda entrada;
        quarn::EscrituraCruda pieza;
        const bool abierta = entrada.abrir(rutaTxt, llamada);
        for (long long k = primera; k <= piezas; k += nHilos) {
            Fallo& fallo = fallos[static_cast<size_t>(k - 1)];
            const uint64_t desde = k == 1 ? 0 : mapa.inicio((k - 1) * tam), hasta = mapa.inicio(k * tam);
            entrada.ubicar(desde);
            if (!abierta || !pieza.crear(rutaTxt + std::to_string(k), llamada) ||
                !pieza.copiar(entrada, hasta - entrada.posicion()) || !pieza.cerrar()) {
                pieza.cerrar();
                // A register that ended before the piece's last byte shrank since it was counted: a
                // failure to read it, whatever the piece's writer noted.
                std::string_view resto;
                const bool acortado = abierta && !entrada.fallo() && entrada.posicion() < hasta &&
                                      !entrada.leer(resto, 1) && !entrada.fallo();
                fallo.lectura = !abierta || entrada.fallo() || acortado;
                fallo.error = fallo.lectura && !acortado ? entrada.error() : pieza.error();
                if (fallo.error.empty()) fallo.error = "failed";
                return;
            }
        }
    };
    std::vector<std::thread> hilos;
    for (long long t = 2; t <= nHilos; ++t) hilos.emplace_back(copiar, t);
    copiar(1);
    for (std::thread& h : hilos) h.join();
    for (long long k = 1; k <= piezas; ++k) {
        const Fallo& fallo = fallos[static_cast<size_t>(k - 1)];
        if (fallo.error.empty()) continue;
        // A failed cut leaves no piece.
        for (long long j = 1; j <= piezas; ++j) llamada.eliminar(rutaTxt + std::to_string(j));
        if (fallo.lectura) {
            reportarFallo("ERROR:No se pudo leer el archivo " + rutaTxt, fallo.error);
        } else {
            reportarFallo("ERROR:No se pudo escribir el archivo " + rutaTxt + std::to_string(k), fallo.error);
        }
        throw quarn::FinProceso(-1);
    }
    return static_cast<int>(piezas);
}

int ArchivoUtil::cortarFilas(const std::string& rutaTxt, int cantCorte, bool serie,
                             const quarn::MapaLineas* mapa, quarn::ArchivosLlamada* corrida) {
    registrar("Inicia Corte:" + rutaTxt);
    if (cantCorte == 0) {
        reportarFallo("ERROR:La cantidad de lineas de corte debe ser distinta de 0", "");
        throw quarn::FinProceso(-1);
    }
    // A piece that is a file the call reads (the input itself, say) is written apart, and put in place
    // once the input is closed.
    quarn::ArchivosPrestadosOPropios archivos(corrida);
    quarn::ArchivosLlamada& llamada = *archivos;
    if (archivos.propia()) notarLog(llamada);
    llamada.agregarEntrada(rutaTxt);
    // On its own the cut places its pieces at its end; within a run, the run places them when it ends.
    auto colocar = [&](int n) {
        if (archivos.propia() && !colocarSalidas(llamada, true)) throw quarn::FinProceso(-1);
        return n;
    };
    if (mapa != nullptr && !serie) {
        if (const int n = cortarCopiando(rutaTxt, cantCorte, *mapa, llamada); n >= 0) return colocar(n);
    }
    quarn::TextReader entrada;
    if (!entrada.open(rutaTxt, llamada)) {
        std::fputs("Error: No se encontr el archivo.\n", stdout);
        throw quarn::FinProceso(-1);
    }
    quarn::TextWriter pieza;
    std::string rutaPieza;
    std::string linea;
    long long i = 1;  // number of the next line written, over the whole file
    int n = 0;
    // A failed cut leaves none of the pieces it created.
    auto quitarPiezas = [&] {
        pieza.close();
        for (long long k = 1; k <= n; ++k) llamada.eliminar(rutaTxt + std::to_string(k));
    };
    for (bool fin = false; !fin;) {
        // An empty line read on a boundary comes back here with the same i: it opens one more piece.
        if (i == 1 || i % cantCorte == 0) {
            if (!cerrarSalida(pieza, rutaPieza)) {
                quitarPiezas();
                throw quarn::FinProceso(-1);
            }
            rutaPieza = rutaTxt + std::to_string(++n);
            if (!pieza.open(rutaPieza, llamada)) {
                reportarFallo("ERROR:No se pudo escribir el archivo " + rutaPieza, pieza.error());
                quitarPiezas();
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
        quitarPiezas();
        falloLectura(entrada, rutaTxt);
    }
    entrada.close();
    if (!cerrarSalida(pieza, rutaPieza)) {
        quitarPiezas();
        throw quarn::FinProceso(-1);
    }
    return colocar(n);
}

bool ArchivoUtil::unirArchivos(const std::string& ficheroUnir, std::string fichPrefijo, int cantCorte,
                               quarn::ArchivosLlamada* corrida) {
    static constexpr std::string_view kMarca = "[N]";
    const size_t marca = fichPrefijo.find(kMarca);
    if (marca == std::string::npos) {
        reportarFallo("ERROR:El patron de union no contiene [N]: " + fichPrefijo, "");
        return false;
    }
    const std::string antes = fichPrefijo.substr(0, marca);
    const std::string despues = fichPrefijo.substr(marca + kMarca.size());
    // An output that is one of the pieces (or another file of the run) is written apart and put in
    // place once every piece is read. Within a run the pieces are the run's own outputs, read where
    // the run wrote them.
    quarn::ArchivosPrestadosOPropios archivos(corrida);
    quarn::ArchivosLlamada& llamada = *archivos;
    if (archivos.propia()) {
        notarLog(llamada);
        for (long long k = 1; k <= cantCorte; ++k)
            llamada.agregarEntrada(antes + std::to_string(k) + despues);
    }
    quarn::TextWriter salida;
    if (!salida.open(ficheroUnir, llamada)) return cerrarSalida(salida, ficheroUnir);
    bool correcto = true;
    // A wider counter: with a count of INT_MAX an int would overflow on its last step.
    for (long long k = 1; k <= cantCorte; ++k) {
        const std::string nombre = antes + std::to_string(k) + despues;
        quarn::TextReader pieza;
        if (!pieza.open(nombre, llamada)) {
            std::printf("No encontrado el archivo %s\n", nombre.c_str());
            continue;
        }
        quarn::copyNonEmptyLines(pieza, salida);
        if (pieza.failed()) {
            reportarFallo("ERROR:No se pudo leer el archivo " + nombre, pieza.error());
            correcto = false;
        }
    }
    const bool unida = cerrarSalida(salida, ficheroUnir) && correcto;
    return archivos.propia() ? colocarSalidas(llamada, unida) : unida;
}

}  // namespace quarn
