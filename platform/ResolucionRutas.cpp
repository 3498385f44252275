#include "platform/ResolucionRutas.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <limits.h>
#include <unistd.h>

#include <cstdlib>
#endif

namespace quarn {

std::string carpetaDe(const std::string& ruta) {
#ifdef _WIN32
    const size_t barra = ruta.find_last_of("/\\:");
#else
    const size_t barra = ruta.rfind('/');
#endif
    return barra == std::string::npos ? std::string() : ruta.substr(0, barra + 1);
}

#ifdef _WIN32

std::string ResolucionRutas::resolver(const std::string& ruta) {
    if (ruta.empty()) return ruta;
    char completa[MAX_PATH * 4];
    const DWORD n = GetFullPathNameA(ruta.c_str(), sizeof completa, completa, nullptr);
    return n == 0 || n >= sizeof completa ? ruta : std::string(completa, n);
}

std::string claveRuta(const std::string& rutaResuelta) {
    std::string clave = rutaResuelta;
    // The system's own case mapping of the ANSI code page, as its file names compare.
    if (!clave.empty()) CharLowerBuffA(clave.data(), static_cast<DWORD>(clave.size()));
    return clave;
}

#else

namespace {

// `carpeta` + "/" + `nombre`, without doubling the root's slash.
std::string unir(const std::string& carpeta, const std::string& nombre) {
    return carpeta == "/" ? "/" + nombre : carpeta + "/" + nombre;
}

// Splits `ruta` into its folder text ("." for a bare name, "/" at the root) and its last component.
void partir(const std::string& ruta, std::string& carpeta, std::string& nombre) {
    carpeta = carpetaDe(ruta);
    nombre = ruta.substr(carpeta.size());
    if (carpeta.empty()) {
        carpeta = ".";
    } else if (carpeta.size() > 1) {
        carpeta.pop_back();  // its separator, but the root's
    }
}

}  // namespace

std::string carpetaReal(const std::string& carpeta) {
    char* real = ::realpath(carpeta.c_str(), nullptr);
    if (real == nullptr) return {};
    std::string canonica(real);
    std::free(real);
    return canonica;
}

const std::string& ResolucionRutas::carpetaCanonica(const std::string& carpeta) {
    static const std::string kNinguna;
    const auto hallada = carpetas_.find(carpeta);
    if (hallada != carpetas_.end()) return hallada->second;
    std::string canonica = carpetaReal(carpeta);
    if (canonica.empty()) return kNinguna;
    return carpetas_.emplace(carpeta, std::move(canonica)).first->second;
}

std::string ResolucionRutas::resolver(const std::string& ruta) {
    if (ruta.empty()) return ruta;
    std::string carpeta, nombre;
    partir(ruta, carpeta, nombre);
    if (nombre.empty() || nombre == "." || nombre == "..") {
        // The path names a folder: all of it is the folder part.
        const std::string& entera = carpetaCanonica(ruta);
        return entera.empty() ? ruta : entera;
    }
    // Links are followed one at a time, as the system would on opening the path, up to its own limit.
    constexpr int kSaltosMaximos = 40;
    std::string actual = ruta;
    for (int salto = 0; salto <= kSaltosMaximos; ++salto) {
        const std::string& canonica = carpetaCanonica(carpeta);
        if (canonica.empty()) return actual;
        actual = unir(canonica, nombre);
        char destino[PATH_MAX];
        const ssize_t n = ::readlink(actual.c_str(), destino, sizeof destino);
        if (n <= 0 || static_cast<size_t>(n) >= sizeof destino) return actual;  // not a link
        const std::string siguiente(destino, static_cast<size_t>(n));
        partir(siguiente.front() == '/' ? siguiente : unir(canonica, siguiente), carpeta, nombre);
        if (nombre.empty() || nombre == "." || nombre == "..") return actual;
    }
    return actual;
}

std::string claveRuta(const std::string& rutaResuelta) {
    return rutaResuelta;
}

#endif

}  // namespace quarn
