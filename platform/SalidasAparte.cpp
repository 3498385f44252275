/*
 * Keeps a tool's outputs from emptying its own inputs. agregarEntrada records the identities of
 * the files that are read. rutaDeEscritura compares a destination's identity with them; on a
 * match, apartar creates an empty file beside the destination and records the pair (file apart,
 * destination). Writers write to the returned path. Once the inputs are closed, colocar renames
 * every recorded pair onto its destination, eliminar drops one pair, and the destructor removes
 * any file apart still recorded.
 */
#include "platform/SalidasAparte.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <process.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quarn {

namespace {

// Tries before giving up on a free name beside the destination.
constexpr int kIntentosNombre = 100;

// Numbers the files apart of this process, so that threads never pick the same name.
std::atomic<unsigned long long> siguienteApartado{0};

// The destination's own path plus a suffix, for example "out.txt.tmp1234-0", so the file apart
// lands in the destination's folder; the atomic counter gives each call its own number.
std::string nombreApartado(const std::string& destino) {
#ifdef _WIN32
    const long long proceso = _getpid();
#else
    const long long proceso = ::getpid();
#endif
    return destino + ".tmp" + std::to_string(proceso) + "-" + std::to_string(siguienteApartado++);
}

#ifdef _WIN32

std::string errorWindows(const char* que, const std::string& ruta) {
    return std::string(que) + " " + ruta + ": Windows error " + std::to_string(GetLastError());
}

// Creates `ruta`, which must not exist yet. 1 when created, 0 when the name is taken, -1 on failure.
int crearNuevo(const std::string& ruta, const std::string& /*destino*/, std::string& error) {
    // Share mode 0, and the handle is closed at once: the file only claims the name, and the
    // writer opens it again later.
    const HANDLE h =
        CreateFileA(ruta.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        CloseHandle(h);
        return 1;
    }
    // Both codes count as a taken name, so apartar goes on to the next number; any other failure
    // ends the search.
    if (GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS) return 0;
    error = errorWindows("cannot create", ruta);
    return -1;
}

bool reemplazar(const std::string& desde, const std::string& destino, std::string& error) {
    if (MoveFileExA(desde.c_str(), destino.c_str(), MOVEFILE_REPLACE_EXISTING) != 0) return true;
    error = errorWindows("cannot replace", destino);
    return false;
}

#else

std::string errorSistema(const char* que, const std::string& ruta) {
    return std::string(que) + " " + ruta + ": " + std::strerror(errno);
}

int crearNuevo(const std::string& ruta, const std::string& destino, std::string& error) {
    // With O_CREAT and O_EXCL, a name already taken by a file or a link fails with EEXIST and is
    // never opened; the mode 0666 is reduced by the umask.
    const int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST) return 0;
        error = errorSistema("cannot create", ruta);
        return -1;
    }
    // The output keeps the permissions it had, as it does when it is written over where it stands.
    struct stat st {};
    bool correcto = true;
    // stat follows links, so the mode copied is that of the file the destination leads to; when
    // stat fails, the new file keeps its default mode. The 07777 mask keeps the permission and
    // special bits and drops the file type.
    if (::stat(destino.c_str(), &st) == 0 && ::fchmod(fd, st.st_mode & 07777) != 0) {
        error = errorSistema("cannot set the permissions of", ruta);
        correcto = false;
    }
    ::close(fd);
    if (correcto) return 1;
    // Removed so that a failed apartar leaves no file behind.
    std::remove(ruta.c_str());
    return -1;
}

bool reemplazar(const std::string& desde, const std::string& destino, std::string& error) {
    // Both paths are in one folder, so rename replaces the destination in a single step.
    if (std::rename(desde.c_str(), destino.c_str()) == 0) return true;
    error = errorSistema("cannot replace", destino);
    return false;
}

#endif

}  // namespace

SalidasAparte::~SalidasAparte() {
    // After colocar this list is empty, so the destructor only removes files that were never put
    // in place.
    for (const auto& [aparte, destino] : apartadas_) std::remove(aparte.c_str());
}

void SalidasAparte::agregarEntrada(const std::string& ruta) {
    if (const std::optional<IdentidadRuta> id = identidadRuta(ruta)) entradas_.push_back(*id);
}

std::string SalidasAparte::rutaDeEscritura(const std::string& destino, std::string& error) {
    // With no inputs noted, no identity is looked up at all.
    if (entradas_.empty()) return destino;
    const std::optional<IdentidadRuta> id = identidadRuta(destino);
    // A destination with no identity, or one that matches no noted input, is written where it is
    // named.
    if (!id || std::find(entradas_.begin(), entradas_.end(), *id) == entradas_.end()) return destino;
    return apartar(destino, error);
}

bool SalidasAparte::abrir(TextWriter& salida, const std::string& destino, std::string& error) {
    const std::string ruta = rutaDeEscritura(destino, error);
    // Empty only when apartar failed, and apartar has already set `error`.
    if (ruta.empty()) return false;
    if (salida.open(ruta)) return true;
    error = salida.error();
    return false;
}

std::string SalidasAparte::apartar(const std::string& destino, std::string& error) {
    // A result of 0 means the name is taken, so the next numbered name is tried; a negative result
    // stops the search at once, with `error` already set by crearNuevo.
    for (int intento = 0; intento < kIntentosNombre; ++intento) {
        std::string aparte = nombreApartado(destino);
        const int creado = crearNuevo(aparte, destino, error);
        if (creado < 0) return {};
        if (creado > 0) {
            // Recorded before anything is written, so the destructor removes the file even if the
            // output is never completed.
            apartadas_.emplace_back(aparte, destino);
            return aparte;
        }
    }
    error = "cannot create a file beside " + destino + ": every name tried is taken";
    return {};
}

bool SalidasAparte::colocar(std::string& destino, std::string& error) {
    std::vector<std::pair<std::string, std::string>> pendientes;
    // Swapping empties apartadas_ first, so neither the destructor nor a later call touches these
    // pairs again. If the second of three renames fails, the first destination stays replaced,
    // `destino` names the second, and the second and third files apart are removed.
    pendientes.swap(apartadas_);
    for (size_t i = 0; i < pendientes.size(); ++i) {
        if (reemplazar(pendientes[i].first, pendientes[i].second, error)) continue;
        destino = pendientes[i].second;
        for (size_t j = i; j < pendientes.size(); ++j) std::remove(pendientes[j].first.c_str());
        return false;
    }
    return true;
}

void SalidasAparte::eliminar(const std::string& destino) {
    // Only the first pair with this destination is removed; the destination itself is left alone,
    // since it is one of the inputs.
    const auto apartada = std::find_if(apartadas_.begin(), apartadas_.end(),
                                       [&destino](const auto& par) { return par.second == destino; });
    if (apartada == apartadas_.end()) {
        std::remove(destino.c_str());
        return;
    }
    std::remove(apartada->first.c_str());
    apartadas_.erase(apartada);
}

bool mismoQueAlgunNumerado(const std::string& ruta, const std::string& antes, const std::string& despues,
                           long long n) {
    const std::optional<IdentidadRuta> id = identidadRuta(ruta);
    if (!id) return false;
    // One identity lookup for each k; when n is 0 or less, nothing matches. A numbered path with
    // no identity never equals `id`, because `id` holds a value.
    for (long long k = 1; k <= n; ++k) {
        if (identidadRuta(antes + std::to_string(k) + despues) == id) return true;
    }
    return false;
}

}  // namespace quarn
