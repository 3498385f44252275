#include "platform/MismoArchivo.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#endif

namespace quarn {

#ifdef _WIN32

std::optional<IdentidadEnDisco> identidadEnDisco(const std::string& ruta) {
    // No access asked for, and every sharing mode: looking must not disturb a file open elsewhere.
    const HANDLE h = CreateFileA(ruta.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool regular = GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info) != 0 &&
                         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    CloseHandle(h);
    if (!regular) return std::nullopt;
    return IdentidadEnDisco{info.dwVolumeSerialNumber,
                            (uint64_t{info.nFileIndexHigh} << 32) | uint64_t{info.nFileIndexLow}};
}

std::string rutaFinal(const std::string& ruta) {
    char completa[MAX_PATH * 4];
    const DWORD n = GetFullPathNameA(ruta.c_str(), sizeof completa, completa, nullptr);
    return n == 0 || n >= sizeof completa ? ruta : std::string(completa, n);
}

#else

std::optional<IdentidadEnDisco> identidadEnDisco(const std::string& ruta) {
    struct stat st {};
    if (::stat(ruta.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return IdentidadEnDisco{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

std::string rutaFinal(const std::string& ruta) {
    // Links are followed one at a time, as the system would on opening the path, up to its own limit.
    constexpr int kSaltosMaximos = 40;
    std::string actual = ruta;
    for (int salto = 0; salto < kSaltosMaximos; ++salto) {
        char destino[PATH_MAX];
        const ssize_t n = ::readlink(actual.c_str(), destino, sizeof destino);
        if (n < 0 || static_cast<size_t>(n) >= sizeof destino) break;  // not a link
        const std::string siguiente(destino, static_cast<size_t>(n));
        const size_t barra = actual.rfind('/');
        actual = siguiente.front() == '/' || barra == std::string::npos
                     ? siguiente
                     : actual.substr(0, barra + 1) + siguiente;
    }
    const size_t barra = actual.rfind('/');
    const std::string carpeta = barra == std::string::npos ? "." : barra == 0 ? "/" : actual.substr(0, barra);
    const std::string nombre = barra == std::string::npos ? actual : actual.substr(barra + 1);
    char* real = ::realpath(carpeta.c_str(), nullptr);
    if (real == nullptr) return actual;
    std::string canonica(real);
    std::free(real);
    return (canonica == "/" ? canonica : canonica + "/") + nombre;
}

#endif

}  // namespace quarn
