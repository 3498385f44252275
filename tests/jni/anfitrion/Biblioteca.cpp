/*
 * Loads the library under test by path and binds its six native methods to the fields of
 * MetodosValidador. cargarBiblioteca opens the module with the platform loader, looks up each
 * exported name from NombresMetodos.h through simbolo, and enlazar converts the generic pointer to
 * the field's own function type. Any failure goes to fallar, which prints the path and the reason
 * and exits, so a returned struct has all six fields set.
 */
#include "Biblioteca.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <cstdio>
#include <cstdlib>

#include "NombresMetodos.h"

namespace quarn::anfitrion {

namespace {

// Exit status 2 keeps a loading failure apart from status 3, which incumplido uses for a broken
// JNI contract.
[[noreturn]] void fallar(const std::string& ruta, const std::string& motivo) {
    std::fprintf(stderr, "anfitrion_jni: %s: %s\n", ruta.c_str(), motivo.c_str());
    std::exit(2);
}

#ifdef _WIN32
using Modulo = HMODULE;

Modulo cargar(const std::string& ruta) {
    Modulo m = LoadLibraryA(ruta.c_str());
    if (m == nullptr) fallar(ruta, "LoadLibrary failed, error " + std::to_string(GetLastError()));
    return m;
}

// The exported function `nombre`, as the generic function pointer that every function type converts from.
void (*simbolo(Modulo m, const std::string& ruta, const char* nombre))() {
    FARPROC f = GetProcAddress(m, nombre);
    if (f == nullptr) fallar(ruta, std::string("no exported function ") + nombre);
    return reinterpret_cast<void (*)()>(f);
}
#else
using Modulo = void*;

Modulo cargar(const std::string& ruta) {
    // RTLD_NOW resolves every undefined symbol at load time, so a library with a missing
    // dependency fails here and not partway through a call.
    Modulo m = dlopen(ruta.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (m == nullptr) fallar(ruta, dlerror());
    return m;
}

void (*simbolo(Modulo m, const std::string& ruta, const char* nombre))() {
    void* f = dlsym(m, nombre);
    if (f == nullptr) fallar(ruta, std::string("no exported function ") + nombre);
    return reinterpret_cast<void (*)()>(f);
}
#endif

// Points `metodo` at the library's function `nombre`.
template <typename F>
void enlazar(F& metodo, Modulo m, const std::string& ruta, const char* nombre) {
    // The conversion back from void(*)() is well defined only if F is the function's real type, so
    // each field's signature must match the exported function.
    metodo = reinterpret_cast<F>(simbolo(m, ruta, nombre));
}

}  // namespace

MetodosValidador cargarBiblioteca(const std::string& ruta) {
    const Modulo m = cargar(ruta);
    MetodosValidador r{};
    enlazar(r.cortarArchivo, m, ruta, QUARN_JNI_NOMBRE_cortarArchivo);
    enlazar(r.contarFilas, m, ruta, QUARN_JNI_NOMBRE_contarFilas);
    enlazar(r.validaArchivoParametrico, m, ruta, QUARN_JNI_NOMBRE_validaArchivoParametrico);
    enlazar(r.diff, m, ruta, QUARN_JNI_NOMBRE_diff);
    enlazar(r.interseccion, m, ruta, QUARN_JNI_NOMBRE_interseccion);
    enlazar(r.compararArchivos, m, ruta, QUARN_JNI_NOMBRE_compararArchivos);
    return r;
}

}  // namespace quarn::anfitrion
