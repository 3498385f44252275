#include "jni/SalidaEstandar.h"

#include <cstdio>
#include <string>

namespace quarn::jni {

void imprimir(std::string_view texto) {
    std::fwrite(texto.data(), 1, texto.size(), stdout);
}

void imprimirArchivoNoEncontrado() {
    imprimir("Error: No se encontr el archivo.\n");
}

void imprimirNumeroLineas(long long n) {
    // to_string is locale-independent, as "%d" in the "C" locale.
    imprimir("\nNumero de lineas del: " + std::to_string(n) + "\n");
}

void reportarError(std::initializer_list<std::string_view> partes) noexcept {
    // One line whole: a call refused outside the library's turn may report while another call does.
#ifdef _WIN32
    _lock_file(stderr);
#else
    flockfile(stderr);
#endif
    std::fputs("Error: ", stderr);
    for (std::string_view p : partes) std::fwrite(p.data(), 1, p.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
#ifdef _WIN32
    _unlock_file(stderr);
#else
    funlockfile(stderr);
#endif
}

void vaciarSalida() {
    std::fflush(stdout);
}

}  // namespace quarn::jni
