#include "platform/BloqueoRegistro.h"

#include <optional>

#include "platform/MismoArchivo.h"
#include "platform/ResolucionRutas.h"
#include "platform/ResumenSha256.h"

#ifdef _WIN32
#include <windows.h>

#include <mutex>
#include <unordered_set>
#else
#include <stddef.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#endif

namespace quarn {

namespace {

// What taking one key gave.
enum class Toma { tomada, ocupada, sinBloqueo };

// The folder part and the name part of `ruta`, split at its last separator. A path without a name of
// its own ("x/", ".", "x/..") is all folder.
std::pair<std::string, std::string> carpetaYNombre(const std::string& ruta) {
    std::string carpeta = carpetaDe(ruta);
    std::string nombre = ruta.substr(carpeta.size());
    if (nombre.empty() || nombre == "." || nombre == "..") return {ruta.empty() ? "." : ruta, ""};
    return {carpeta.empty() ? "." : std::move(carpeta), std::move(nombre)};
}

#ifdef _WIN32

std::wstring ancho(const std::string& texto) {
    const int n = MultiByteToWideChar(CP_ACP, 0, texto.data(), static_cast<int>(texto.size()), nullptr, 0);
    std::wstring r(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, texto.data(), static_cast<int>(texto.size()), r.data(), n);
    return r;
}

std::string utf8(const std::wstring& texto) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, texto.data(), static_cast<int>(texto.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string r(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, texto.data(), static_cast<int>(texto.size()), r.data(), n, nullptr,
                        nullptr);
    return r;
}

// The folder `carpeta` as the system names it once its links are followed (long names, the volume's
// drive); its full path when it cannot be opened.
std::wstring carpetaCanonica(const std::string& carpeta) {
    const std::wstring ruta = ancho(carpeta);
    const HANDLE h = CreateFileW(ruta.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        std::wstring final(32768, L'\0');
        const DWORD n = GetFinalPathNameByHandleW(h, final.data(), static_cast<DWORD>(final.size()),
                                                  FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        CloseHandle(h);
        if (n > 0 && n < final.size()) return final.substr(0, n);
    }
    std::wstring completa(32768, L'\0');
    const DWORD n =
        GetFullPathNameW(ruta.c_str(), static_cast<DWORD>(completa.size()), completa.data(), nullptr);
    return n > 0 && n < completa.size() ? completa.substr(0, n) : ruta;
}

// The name key: the canonical folder and the name, without letter case (the file system's names are
// compared so).
std::string llaveNombre(const std::string& ruta) {
    const auto [carpeta, nombre] = carpetaYNombre(ruta);
    std::wstring llave = carpetaCanonica(carpeta);
    while (!llave.empty() && (llave.back() == L'\\' || llave.back() == L'/')) llave.pop_back();
    llave += L'\\' + ancho(nombre);
    CharLowerBuffW(llave.data(), static_cast<DWORD>(llave.size()));
    return "nombre:" + utf8(llave);
}

// The file key: the volume and index of the file `ruta` leads to, none when it leads to no file.
std::optional<std::string> llaveArchivo(const std::string& ruta) {
    const std::optional<IdentidadEnDisco> id = identidadEnDisco(ruta);
    if (!id) return std::nullopt;
    return "archivo:" + std::to_string(id->volumen) + ":" + std::to_string(id->indice);
}

// The keys this process holds. A named mutex already owned by a thread is granted to it again, so two
// holds in one thread would not exclude each other without this table; it makes the holds of one
// process exclude each other as holds of two processes do.
struct TomadasEnProceso {
    std::mutex mutex;
    std::unordered_set<std::string> nombres;
};

TomadasEnProceso& tomadasEnProceso() {
    static TomadasEnProceso tomadas;
    return tomadas;
}

bool anotar(const std::string& nombre) {
    TomadasEnProceso& t = tomadasEnProceso();
    const std::lock_guard<std::mutex> guardia(t.mutex);
    return t.nombres.insert(nombre).second;
}

void quitar(const std::string& nombre) {
    TomadasEnProceso& t = tomadasEnProceso();
    const std::lock_guard<std::mutex> guardia(t.mutex);
    t.nombres.erase(nombre);
}

// Takes the mutex named after `llave`; when taken, adds it to `llaves`.
Toma tomar(const std::string& llave, std::vector<std::pair<void*, std::string>>& llaves) {
    // The global namespace: runs of every session (a service, a remote desktop) see each other's.
    const std::string nombre = "Global\\quarn-registro-" + resumenSha256(llave);
    if (!anotar(nombre)) return Toma::ocupada;
    const HANDLE m = CreateMutexA(nullptr, FALSE, nombre.c_str());
    if (m == nullptr) {
        // Another user's mutex: only a run of that user, holding it, has it open.
        const bool deOtro = GetLastError() == ERROR_ACCESS_DENIED;
        quitar(nombre);
        return deOtro ? Toma::ocupada : Toma::sinBloqueo;
    }
    // WAIT_ABANDONED: the last owner ended without releasing it (a killed run); the mutex is ours.
    const DWORD r = WaitForSingleObject(m, 0);
    if (r == WAIT_OBJECT_0 || r == WAIT_ABANDONED) {
        llaves.emplace_back(m, nombre);
        return Toma::tomada;
    }
    CloseHandle(m);
    quitar(nombre);
    return r == WAIT_TIMEOUT ? Toma::ocupada : Toma::sinBloqueo;
}

#else

// The name key: the canonical folder and the name.
std::string llaveNombre(const std::string& ruta) {
    const auto [carpeta, nombre] = carpetaYNombre(ruta);
    std::string resuelta = carpetaReal(carpeta);
    if (resuelta.empty()) {
        // A folder that is not there: as spelled, from the working folder when relative.
        char actual[PATH_MAX];
        resuelta = carpeta.front() != '/' && ::getcwd(actual, sizeof actual) != nullptr
                       ? std::string(actual) + "/" + carpeta
                       : carpeta;
    }
    if (resuelta.back() != '/') resuelta.push_back('/');
    return "nombre:" + resuelta + nombre;
}

// The file key: the device and inode of whatever `ruta` leads to (a FIFO or a device included), none
// when it leads to nothing.
std::optional<std::string> llaveArchivo(const std::string& ruta) {
    struct stat st {};
    if (::stat(ruta.c_str(), &st) != 0) return std::nullopt;
    return "archivo:" + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
}

// Binds a socket to the abstract name of `llave`; when bound, adds it to `llaves`.
Toma tomar(const std::string& llave, std::vector<int>& llaves) {
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return Toma::sinBloqueo;
    // An abstract name (a first byte 0): no file is made, and the name belongs to the socket alone.
    const std::string nombre = "quarn-registro-" + resumenSha256(llave);
    sockaddr_un direccion{};
    direccion.sun_family = AF_UNIX;
    std::memcpy(direccion.sun_path + 1, nombre.data(), nombre.size());
    const auto largo = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + nombre.size());
    if (::bind(s, reinterpret_cast<const sockaddr*>(&direccion), largo) == 0) {
        llaves.push_back(s);
        return Toma::tomada;
    }
    const bool enUso = errno == EADDRINUSE;
    ::close(s);
    return enUso ? Toma::ocupada : Toma::sinBloqueo;
}

#endif

}  // namespace

BloqueoRegistro::BloqueoRegistro(const std::string& ruta) {
    // The name's key, then the file's when the name leads to one: another holder of either makes this
    // hold busy, and what was taken of it is let go at once.
    std::vector<std::string> llaves = {llaveNombre(ruta)};
    if (std::optional<std::string> archivo = llaveArchivo(ruta)) llaves.push_back(std::move(*archivo));
    for (const std::string& llave : llaves) {
        if (tomar(llave, llaves_) == Toma::ocupada) {
            liberar();
            ocupado_ = true;
            return;
        }
    }
}

BloqueoRegistro::~BloqueoRegistro() {
    liberar();
}

void BloqueoRegistro::liberar() {
#ifdef _WIN32
    for (const auto& [mutex, nombre] : llaves_) {
        ReleaseMutex(mutex);
        CloseHandle(mutex);
        quitar(nombre);
    }
#else
    // Closing the socket frees its name.
    for (const int s : llaves_) ::close(s);
#endif
    llaves_.clear();
}

std::string BloqueoRegistro::motivoOcupado(const std::string& ruta) {
    return "El registro " + ruta + " ya se esta validando en otra corrida";
}

}  // namespace quarn
