#include "jni/HerramientasLinea.h"

#include <string_view>

#include "jni/SalidaEstandar.h"
#include "platform/TextFile.h"

namespace validadorquarn {

std::vector<std::string> cortarArchivo(const std::string& rutaCarpeta, const std::string& archivo,
                                       int cantCorte) {
    std::vector<std::string> partes;
    if (cantCorte <= 0) return partes;  // no part could hold a line
    const std::string base = rutaCarpeta + archivo;
    quarn::TextWriter parte;
    auto abrirSiguiente = [&] {
        partes.push_back(base + "." + std::to_string(partes.size() + 1));
        if (parte.open(partes.back())) return true;
        reportarError({parte.error()});
        return false;
    };
    auto cerrar = [&] {
        if (parte.close()) return true;
        reportarError({parte.error()});
        return false;
    };
    // Part 1 exists before the input is opened, even when the input turns out to be missing.
    if (!abrirSiguiente()) return {};
    quarn::TextReader entrada;
    if (!entrada.open(base)) {
        imprimirArchivoNoEncontrado();
        cerrar();
        return {};
    }
    std::string linea;
    bool conSalto = false;
    long long copiadas = 0;
    while (entrada.readLine(linea, &conSalto)) {
        parte.write(linea);
        if (conSalto) parte.write("\n");
        // A full part is closed at once, so an input that fills its last part ends with an empty one.
        if (++copiadas % cantCorte == 0 && !(cerrar() && abrirSiguiente())) return {};
    }
    if (entrada.failed()) {
        reportarError({entrada.error()});
        cerrar();
        return {};
    }
    if (!cerrar()) return {};
    return partes;
}

int contarFilas(const std::string& ruta) {
    quarn::TextReader entrada;
    if (!entrada.open(ruta)) {
        imprimirArchivoNoEncontrado();
        return -1;
    }
    std::string linea;
    int filas = 0;
    while (entrada.readLine(linea)) ++filas;
    if (entrada.failed()) {
        reportarError({entrada.error()});
        return -1;
    }
    imprimir("Numero de Lineas en " + ruta + ": " + std::to_string(filas) + "\n");
    return filas;
}

std::vector<std::string> llenarLista(const char* ruta) {
    std::vector<std::string> lista;
    quarn::TextReader entrada;
    if (!entrada.open(ruta)) {
        imprimirArchivoNoEncontrado();
        return lista;
    }
    std::string linea;
    bool conSalto = false;
    // Only text closed by a line feed is an element: what follows the last one is left out.
    while (entrada.readLine(linea, &conSalto)) {
        if (conSalto) lista.push_back(std::move(linea));
    }
    if (entrada.failed()) reportarError({entrada.error()});
    imprimirNumeroLineas(static_cast<long long>(lista.size()));
    return lista;
}

}  // namespace validadorquarn
