// anfitrion_jni: a small host that stands in for the JVM and drives the library's six native methods.
//   anfitrion_jni LIBRARY SCRIPT
// LIBRARY is validadorquarn.dll (Windows) or libvalidadorquarn.so; SCRIPT holds one call a line: the
// method's name and its arguments, separated by tabs; an argument "<null>" is a null string reference,
// and the int of cortarArchivo is written in decimal. The calls are made in order, in this one process,
// so that a ticket set by interseccion reaches a later validation run. A line "&" starts a group of
// calls made at once, each on a thread of its own with an environment of its own, as a JVM's threads
// have; the next "&" ends it, and the host waits for all of them.
// Before each call the host writes "=> " and the call, after it "<= " and the result (a String[] as its
// quoted elements, an int in decimal, "void", or "null"; for a group, its calls and then their results,
// joined by " & "), on standard output, which it shares with the
// library. Status 0 when every call was made and kept the JNI contract; 3 (with the reason on standard
// error) when the library broke it or called a JNI function the host does not offer; 2 for a bad
// command line, script or library.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Biblioteca.h"
#include "EntornoJni.h"

using quarn::anfitrion::EntornoJni;
using quarn::anfitrion::MetodosValidador;

namespace {

constexpr const char* kNulo = "<null>";

[[noreturn]] void usoIncorrecto(const std::string& motivo) {
    std::fprintf(stderr, "anfitrion_jni: %s\nusage: anfitrion_jni LIBRARY SCRIPT\n", motivo.c_str());
    std::exit(2);
}

// The tab-separated fields of a script line, empty ones kept.
std::vector<std::string> campos(const std::string& linea) {
    std::vector<std::string> r;
    for (std::size_t desde = 0;;) {
        const std::size_t tab = linea.find('\t', desde);
        r.push_back(linea.substr(desde, tab - desde));
        if (tab == std::string::npos) return r;
        desde = tab + 1;
    }
}

void escribir(const std::string& texto) {
    std::fwrite(texto.data(), 1, texto.size(), stdout);
    std::fflush(stdout);
}

std::string citado(const std::string& argumento) {
    return argumento == kNulo ? "null" : "\"" + argumento + "\"";
}

// "metodo(arg, ...)" as the script gives the call; the int stays unquoted.
std::string textoLlamada(const std::vector<std::string>& c) {
    std::string r = c[0] + "(";
    for (std::size_t i = 1; i < c.size(); ++i) {
        if (i > 1) r += ", ";
        r += c[0] == "cortarArchivo" && i == 3 ? c[i] : citado(c[i]);
    }
    return r + ")";
}

jint entero(const std::string& texto) {
    jint n = 0;
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
    if (error != std::errc() || fin != texto.data() + texto.size()) usoIncorrecto("not an int: " + texto);
    return n;
}

std::string textoArreglo(const std::vector<std::string>& textos) {
    std::string r = "{";
    for (std::size_t i = 0; i < textos.size(); ++i) r += (i ? ", \"" : "\"") + textos[i] + "\"";
    return r + "}";
}

// Makes the call of script line `c` and returns its result as text.
std::string llamar(EntornoJni& e, const MetodosValidador& m, const std::vector<std::string>& c) {
    const std::string& metodo = c[0];
    JNIEnv* env = e.env();
    const jclass clase = e.claseValidador();
    auto s = [&](std::size_t i) { return c[i] == kNulo ? nullptr : e.cadena(c[i]); };
    if (metodo == "cortarArchivo" && c.size() == 4) {
        const jobjectArray partes = m.cortarArchivo(env, clase, s(1), s(2), entero(c[3]));
        e.comprobarRetorno(metodo);
        return partes == nullptr ? "null" : textoArreglo(e.textos(partes, metodo));
    }
    if (metodo == "contarFilas" && c.size() == 2) {
        const jint filas = m.contarFilas(env, clase, s(1));
        e.comprobarRetorno(metodo);
        return std::to_string(filas);
    }
    if (metodo == "validaArchivoParametrico" && c.size() == 8) {
        m.validaArchivoParametrico(env, clase, s(1), s(2), s(3), s(4), s(5), s(6), s(7));
    } else if (metodo == "diff" && c.size() == 4) {
        m.diff(env, clase, s(1), s(2), s(3));
    } else if (metodo == "interseccion" && c.size() == 5) {
        m.interseccion(env, clase, s(1), s(2), s(3), s(4));
    } else if (metodo == "compararArchivos" && c.size() == 5) {
        m.compararArchivos(env, clase, s(1), s(2), s(3), s(4));
    } else {
        usoIncorrecto("the script's call " + textoLlamada(c) + " names no method with that many arguments");
    }
    e.comprobarRetorno(metodo);
    return "void";
}

// Makes the calls of `grupo` at once, each on a thread of its own with an environment of its own, and
// writes them before and their results once all have returned.
void llamarJuntas(const MetodosValidador& m, const std::vector<std::vector<std::string>>& grupo) {
    std::vector<std::string> llamadas, resultados(grupo.size());
    for (const std::vector<std::string>& c : grupo) llamadas.push_back(textoLlamada(c));
    auto unidos = [](const std::vector<std::string>& textos) {
        std::string r;
        for (std::size_t i = 0; i < textos.size(); ++i) r += (i ? " & " : "") + textos[i];
        return r;
    };
    escribir("=> " + unidos(llamadas) + "\n");
    std::vector<std::thread> hilos;
    for (std::size_t i = 0; i < grupo.size(); ++i) {
        hilos.emplace_back([&m, &grupo, &resultados, i] {
            EntornoJni entorno;
            resultados[i] = llamar(entorno, m, grupo[i]);
            entorno.cerrarMarco();
        });
    }
    for (std::thread& h : hilos) h.join();
    escribir("<= " + unidos(resultados) + "\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) usoIncorrecto("two arguments are needed");
    const MetodosValidador metodos = quarn::anfitrion::cargarBiblioteca(argv[1]);
    std::ifstream guion(argv[2], std::ios::binary);
    if (!guion) usoIncorrecto(std::string("cannot read the script ") + argv[2]);
    EntornoJni entorno;
    std::string linea;
    std::optional<std::vector<std::vector<std::string>>> juntas;  // the group of calls at once being read
    while (std::getline(guion, linea)) {
        if (linea.empty()) continue;
        if (linea == "&") {
            if (juntas) llamarJuntas(metodos, *juntas);
            juntas =
                juntas ? std::nullopt : std::optional<std::vector<std::vector<std::string>>>(std::in_place);
            continue;
        }
        const std::vector<std::string> c = campos(linea);
        if (juntas) {
            juntas->push_back(c);
            continue;
        }
        escribir("=> " + textoLlamada(c) + "\n");
        const std::string resultado = llamar(entorno, metodos, c);
        escribir("<= " + resultado + "\n");
        entorno.cerrarMarco();
    }
    if (juntas) usoIncorrecto("a group of calls at once is not ended by a line \"&\"");
    return 0;
}
