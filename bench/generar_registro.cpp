// generar_registro: writes a register file of seeded, realistic lines (CR LF line ends).
//   generar_registro --salida PATH [--filas N] [--semilla S] [--ruc RUC] [--periodo YYYYMM]
//                    [--base DB] [--series-numericas s] [--forma-jni s]
// --base also writes the matching proposal database; --series-numericas gives every voucher a series of
// four digits, as a proposal file (origin 1) carries; --forma-jni writes dates yyyy-mm-dd and free fields
// of letters only, the register the JNI library's rules accept.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "BaseDatosPropuesta.h"
#include "GeneradorRegistro.h"
#include "platform/ArchivosLlamada.h"
#include "platform/TextFile.h"

namespace {

struct Opciones {
    std::string salida;
    long long filas = 1000000;
    unsigned long long semilla = 1;
    std::string ruc = "20100066603";
    int periodo = 202611;
    std::string base;
    bool seriesNumericas = false;
    bool formaJni = false;
};

[[noreturn]] void uso(const char* motivo) {
    std::fprintf(stderr,
                 "%s\nuso: generar_registro --salida PATH [--filas N] [--semilla S] [--ruc RUC] "
                 "[--periodo YYYYMM] [--base DB] [--series-numericas s] [--forma-jni s]\n",
                 motivo);
    std::exit(2);
}

Opciones leerOpciones(int argc, char** argv) {
    Opciones o;
    for (int i = 1; i < argc; ++i) {
        if (i + 1 >= argc) uso("falta el valor de una opcion");
        const char* nombre = argv[i];
        const char* valor = argv[++i];
        if (std::strcmp(nombre, "--salida") == 0) {
            o.salida = valor;
        } else if (std::strcmp(nombre, "--filas") == 0) {
            o.filas = std::atoll(valor);
        } else if (std::strcmp(nombre, "--semilla") == 0) {
            o.semilla = std::strtoull(valor, nullptr, 10);
        } else if (std::strcmp(nombre, "--ruc") == 0) {
            o.ruc = valor;
        } else if (std::strcmp(nombre, "--periodo") == 0) {
            o.periodo = std::atoi(valor);
        } else if (std::strcmp(nombre, "--base") == 0) {
            o.base = valor;
        } else if (std::strcmp(nombre, "--series-numericas") == 0) {
            o.seriesNumericas = std::strcmp(valor, "s") == 0;
        } else if (std::strcmp(nombre, "--forma-jni") == 0) {
            o.formaJni = std::strcmp(valor, "s") == 0;
        } else {
            uso("opcion desconocida");
        }
    }
    if (o.salida.empty()) uso("falta --salida");
    if (o.filas < 0 || o.periodo % 100 < 1 || o.periodo % 100 > 12) uso("valor fuera de rango");
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    const Opciones o = leerOpciones(argc, argv);
    quarn::GeneradorRegistro generador(o.semilla, o.ruc, o.periodo);
    if (o.seriesNumericas) generador.usarSeriesNumericas();
    if (o.formaJni) generador.usarFormaJni();
    quarn::BaseDatosPropuesta base;
    if (!o.base.empty() && !base.abrir(o.base, o.ruc, std::to_string(o.periodo))) {
        std::fprintf(stderr, "%s: %s\n", o.base.c_str(), base.error().c_str());
        return 1;
    }
    quarn::ArchivosLlamada llamada;  // the one output of this tool
    quarn::TextWriter salida;
    if (!salida.open(o.salida, llamada)) {
        std::fprintf(stderr, "%s\n", salida.error().c_str());
        return 1;
    }
    std::string linea;
    for (long long i = 0; i < o.filas; ++i) {
        generador.siguiente(linea);
        if (!o.base.empty()) base.agregar(linea, generador.tipo(), generador.serie(), generador.numero());
        linea.push_back('\n');
        salida.write(linea);
    }
    if (!salida.close()) {
        std::fprintf(stderr, "%s\n", salida.error().c_str());
        return 1;
    }
    if (!o.base.empty() && !base.cerrar()) {
        std::fprintf(stderr, "%s: %s\n", o.base.c_str(), base.error().c_str());
        return 1;
    }
    return 0;
}
