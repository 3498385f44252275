// Line lists of whole files and the files written from their difference and intersection.
#include <cstdio>

#include "console/ArchivoUtil.h"
#include "console/FinProceso.h"
#include "platform/ArchivosLlamada.h"
#include "platform/ConjuntosLineas.h"
#include "platform/ListaArchivo.h"
#include "platform/TextFile.h"

namespace quarn {

namespace {

// Opens a file to read as a line list (where `llamada` resolved it, when given); a missing file ends the
// run, as it ends a line list.
void abrirLista(quarn::TextReader& entrada, const std::string& ruta, const quarn::ArchivosLlamada* llamada) {
    if (!entrada.open(ruta, llamada)) {
        std::fputs("Error: No se encontro el archivo.\n", stdout);
        throw quarn::FinProceso(-1);
    }
}

// Counts the line list of `segundo`, then takes from the count each element of the line list of
// `primero`; those that find none go to `faltantes` when given. Returns the count. Both files are
// files of `llamada`, read where it resolved them, and are opened first, so a missing one is reported in the
// order the two lists are read; a read failure goes to `falla(entrada, ruta)`, which does not return. The
// readers and their blocks are gone on return.
template <class Falla>
quarn::ConteoLineas cruzarListas(const std::string& primero, const std::string& segundo,
                                 const quarn::ArchivosLlamada& llamada, quarn::ConteoLineas* faltantes,
                                 Falla&& falla) {
    quarn::TextReader a, b;
    abrirLista(a, primero, &llamada);
    abrirLista(b, segundo, &llamada);
    quarn::ConteoLineas conteo(quarn::bytesDeArchivo(llamada.lectura(segundo)));
    quarn::contarLista(b, quarn::FinLista::kTodoIntento, conteo);
    if (b.failed()) falla(b, segundo);
    quarn::tomarLista(a, quarn::FinLista::kTodoIntento, conteo, faltantes);
    if (a.failed()) falla(a, primero);
    return conteo;
}

}  // namespace

std::vector<std::string> ArchivoUtil::llenarLista(const char* ruta, const quarn::ArchivosLlamada* llamada) {
    quarn::TextReader entrada;
    abrirLista(entrada, ruta, llamada);
    std::vector<std::string> lista;
    quarn::recorrerLista(entrada, quarn::FinLista::kTodoIntento,
                         [&lista](std::string_view linea) { lista.emplace_back(linea); });
    if (entrada.failed()) falloLectura(entrada, ruta);
    return lista;
}

bool ArchivoUtil::escribirLineas(const quarn::LineasRepetidas& lineas, const std::string& ruta,
                                 quarn::ArchivosLlamada& llamada) {
    quarn::TextWriter salida;
    if (salida.open(ruta, llamada)) quarn::escribirLineas(salida, lineas);
    return cerrarSalida(salida, ruta);
}

// The second file is counted and the first streamed against it: only the result is sorted. The lines
// of the first file that the second lacks are counted apart, and the second file's count is gone
// before they are sorted.
bool ArchivoUtil::diferencia(const std::string& s1, const std::string& s2, const std::string& s3) {
    std::fputs("inicaa.1..\n", stdout);
    // The call's files are resolved before the first read: what is read and written stays put.
    quarn::ArchivosLlamada llamada;
    notarLog(llamada);
    llamada.agregarEntrada(s1);
    llamada.agregarEntrada(s2);
    // Room for the whole first file, untouched unless its lines are missing from the second.
    quarn::ConteoLineas resta(quarn::bytesDeArchivo(llamada.lectura(s1)));
    cruzarListas(s1, s2, llamada, &resta, [this](const quarn::TextReader& entrada, const std::string& ruta) {
        falloLectura(entrada, ruta);
    });
    std::fputs("inicaa...\n", stdout);
    return colocarSalidas(llamada, escribirLineas(resta.restantes(), s3, llamada));
}

bool ArchivoUtil::interseccion(const std::string& s11, const std::string& s12, const std::string& s13,
                               const std::string& /*ticket*/) {
    std::fputs("antest de llenar lista", stdout);
    quarn::ArchivosLlamada llamada;
    notarLog(llamada);
    llamada.agregarEntrada(s11);
    llamada.agregarEntrada(s12);
    const quarn::ConteoLineas conteo = cruzarListas(
        s11, s12, llamada, nullptr,
        [this](const quarn::TextReader& entrada, const std::string& ruta) { falloLectura(entrada, ruta); });
    std::fputs("despues de llenar lista", stdout);
    const quarn::LineasRepetidas comunes = conteo.tomadas();
    // Both outputs are known before either is written: two that are one file end the call first.
    if (!declararSalidas(llamada, {s13, s13 + ".txt"})) return false;
    const bool principal = escribirLineas(comunes, s13, llamada);
    const bool copia = escribirLineas(comunes, s13 + ".txt", llamada);
    return colocarSalidas(llamada, principal && copia);
}

}  // namespace quarn
