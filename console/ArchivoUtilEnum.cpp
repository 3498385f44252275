// Numbering a register file into the validation input: "<row>|<line>" with the record key in field 4.
#include <charconv>
#include <cstdio>

#include "console/ArchivoUtil.h"
#include "console/Separadores.h"
#include "platform/ArchivosLlamada.h"
#include "platform/TextFile.h"
#include "rules/ValidacionDataArchivoPlano.h"

namespace quarn {

namespace {

// A numbered line holds at least this many separators after its row number (50 fields).
constexpr int kSeparadoresMinimos = 49;
// Above this many separators field 4 carries the record key.
constexpr int kSeparadoresConClave = 30;

}  // namespace

int ArchivoUtil::enumerarArchivoTxt(const std::string& ruta) {
    const std::string rutaEnu = ruta + ".enu";
    // A ".enu" that is the input itself is written apart, and put in place once the input is closed.
    quarn::ArchivosLlamada llamada;
    notarLog(llamada);
    llamada.agregarEntrada(ruta);
    quarn::TextWriter salida;
    // The output is created before the input is opened, so a missing input leaves it empty.
    if (!salida.open(rutaEnu, llamada)) {
        reportarFallo("ERROR:No se pudo escribir el archivo " + rutaEnu, salida.error());
        return -1;
    }
    quarn::TextReader entrada;
    if (!entrada.open(ruta, llamada)) {
        std::fputs("no existe archivo...", stdout);
        cerrarSalida(salida, rutaEnu);
        return 1;
    }
    std::string linea;
    long long fila = 1;
    char numero[24];
    while (entrada.readLine(linea)) {
        if (linea.empty()) continue;
        const int k = generarCarSecuencia(&linea);
        if (k < kSeparadoresMinimos) linea.append(static_cast<size_t>(kSeparadoresMinimos - k), '|');
        linea.push_back('\n');
        char* fin = std::to_chars(numero, numero + sizeof numero, fila++).ptr;
        *fin++ = '|';
        salida.write(std::string_view(numero, static_cast<size_t>(fin - numero)));
        salida.write(linea);
    }
    if (entrada.failed()) {
        reportarFallo("ERROR:No se pudo leer el archivo " + ruta, entrada.error());
        cerrarSalida(salida, rutaEnu);
        colocarSalidas(llamada, false);
        return -1;
    }
    entrada.close();
    return colocarSalidas(llamada, cerrarSalida(salida, rutaEnu)) ? 0 : -1;
}

int ArchivoUtil::generarCarSecuencia(std::string* text) {
    std::string& linea = *text;
    // Separators 1..9 bound fields 1, 4, 7, 8 and 9.
    size_t sep[9];
    const int total = quarn::buscarSeparadores(linea, sep, 9);
    if (total <= kSeparadoresConClave) return total;
    const std::string_view v(linea);
    auto campo = [&](int n) {  // field n (from 2) lies between separators n-1 and n
        return v.substr(sep[n - 2] + 1, sep[n - 1] - sep[n - 2] - 1);
    };
    const std::string clave =
        ValidacionDataArchivoPlano().generarCodCar(v.substr(0, sep[0]), campo(7), campo(8), campo(9));
    linea.replace(sep[2] + 1, sep[3] - sep[2] - 1, clave);
    return total;
}

}  // namespace quarn
