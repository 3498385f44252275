/*
 * Gives each path or open descriptor the identity of the file it leads to, so that two spellings
 * compare by volume and file number rather than by text. On Windows both lookups share one handle
 * query that refuses non-disk handles and folders; elsewhere stat and fstat refuse anything but a
 * regular file. rutaFinal uses a fresh ResolucionRutas on each call, so nothing it resolves is
 * kept.
 */
#include "platform/MismoArchivo.h"

#include "platform/ResolucionRutas.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace quarn {

#ifdef _WIN32

namespace {

// The identity and size of the file open as `h`; none when it is not a regular file.
std::optional<ArchivoAbierto> identidadDeManejador(HANDLE h) {
    BY_HANDLE_FILE_INFORMATION info{};
    // The type is checked first, so a pipe or console handle never reaches
    // GetFileInformationByHandle.
    if (GetFileType(h) != FILE_TYPE_DISK || GetFileInformationByHandle(h, &info) == 0 ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return std::nullopt;
    // Index and size each come as two 32-bit halves, high half shifted up: high 1, low 2 gives
    // 2^32 + 2.
    return ArchivoAbierto{
        {info.dwVolumeSerialNumber, (uint64_t{info.nFileIndexHigh} << 32) | uint64_t{info.nFileIndexLow}},
        (uint64_t{info.nFileSizeHigh} << 32) | uint64_t{info.nFileSizeLow}};
}

}  // namespace

std::optional<IdentidadEnDisco> identidadEnDisco(const std::string& ruta) {
    // No access asked for, and every sharing mode: looking must not disturb a file open elsewhere.
    const HANDLE h = CreateFileA(ruta.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return std::nullopt;
    const std::optional<ArchivoAbierto> abierto = identidadDeManejador(h);
    // Closed before the result is checked, so a refused file still frees its handle.
    CloseHandle(h);
    if (!abierto) return std::nullopt;
    return abierto->id;
}

std::optional<ArchivoAbierto> identidadAbierta(int fd) {
    return identidadDeManejador(reinterpret_cast<HANDLE>(_get_osfhandle(fd)));
}

#else

std::optional<IdentidadEnDisco> identidadEnDisco(const std::string& ruta) {
    struct stat st {};
    // stat follows symbolic links, so a link gives the identity of the file it leads to.
    if (::stat(ruta.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return IdentidadEnDisco{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

std::optional<ArchivoAbierto> identidadAbierta(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return ArchivoAbierto{{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)},
                          static_cast<uint64_t>(st.st_size)};
}

#endif

std::string rutaFinal(const std::string& ruta) {
    return ResolucionRutas().resolver(ruta);
}

}  // namespace quarn
