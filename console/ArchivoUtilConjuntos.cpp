// Line lists of whole files and the files written from their difference and intersection.
#include <cstdio>

#include "console/ArchivoUtil.h"
#include "console/FinProceso.h"
#include "platform/ConjuntosLineas.h"
#include "platform/ListaArchivo.h"
#include "platform/TextFile.h"

namespace quarn {

namespace {

// Opens a file to read as a line list; a missing file ends the run, as it ends a line list.
void abrirLista(quarn::TextReader& entrada, const std::string& ruta) {
    if (!entrada.open(ruta)) {
        std::fputs("Error: No se encontro el archivo.\n", stdout);
        throw quarn::FinProceso(-1);
    }
}

// The elements of the line list of `entrada`, counted.
quarn::ConteoLineas contarLista(quarn::TextReader& entrada, const std::string& ruta) {
    quarn::ConteoLineas conteo(quarn::bytesDeArchivo(ruta));
    quarn::recorrerLista(entrada, quarn::FinLista::kTodoIntento,
                         [&conteo](std::string_view linea) { conteo.agregar(linea); });
    return conteo;
}

}  // namespace

std::vector<std::string> ArchivoUtil::llenarLista(const char* ruta) {
    quarn::TextReader entrada;
    abrirLista(entrada, ruta);
    std::vector<std::string> lista;
    quarn::recorrerLista(entrada, quarn::FinLista::kTodoIntento,
                         [&lista](std::string_view linea) { lista.emplace_back(linea); });
    if (entrada.failed()) falloLectura(entrada, ruta);
    return lista;
}

bool ArchivoUtil::escribirLineas(const std::vector<quarn::LineaRepetida>& lineas, const std::string& ruta) {
    quarn::TextWriter salida;
    if (salida.open(ruta)) quarn::escribirLineas(salida, lineas);
    return cerrarSalida(salida, ruta);
}

// Both files are opened first, so a missing one is reported in the order the two line lists are
// read. Then the second file is counted and the first streamed against it: only the result is sorted.
bool ArchivoUtil::diferencia(const std::string& s1, const std::string& s2, const std::string& s3) {
    std::fputs("inicaa.1..\n", stdout);
    quarn::TextReader a, b;
    abrirLista(a, s1);
    abrirLista(b, s2);
    quarn::ConteoLineas conteo = contarLista(b, s2);
    if (b.failed()) falloLectura(b, s2);
    quarn::ListaLineas resta;
    quarn::recorrerLista(a, quarn::FinLista::kTodoIntento, [&](std::string_view linea) {
        if (!conteo.tomar(linea)) resta.agregar(linea);
    });
    if (a.failed()) falloLectura(a, s1);
    std::fputs("inicaa...\n", stdout);
    return escribirLineas(resta.ordenadas(), s3);
}

bool ArchivoUtil::interseccion(const std::string& s11, const std::string& s12, const std::string& s13,
                               const std::string& /*ticket*/) {
    std::fputs("antest de llenar lista", stdout);
    quarn::TextReader a, b;
    abrirLista(a, s11);
    abrirLista(b, s12);
    quarn::ConteoLineas conteo = contarLista(b, s12);
    if (b.failed()) falloLectura(b, s12);
    quarn::recorrerLista(a, quarn::FinLista::kTodoIntento,
                         [&conteo](std::string_view linea) { conteo.tomar(linea); });
    if (a.failed()) falloLectura(a, s11);
    std::fputs("despues de llenar lista", stdout);
    const std::vector<quarn::LineaRepetida> comunes = conteo.tomadas();
    const bool principal = escribirLineas(comunes, s13);
    const bool copia = escribirLineas(comunes, s13 + ".txt");
    return principal && copia;
}

}  // namespace quarn
