#include "platform/SalidaArchivo.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/ApartadosProceso.h"
#include "platform/ArchivosLlamada.h"
#include "platform/MetadatosArchivo.h"
#include "platform/MismoArchivo.h"
#include "platform/ResolucionRutas.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quarn {

namespace {

// Tries before giving up on a free name for a file apart.
constexpr int kIntentosNombre = 100;

// Numbers the files apart of this process, so that threads never pick the same name.
std::atomic<unsigned long long> siguienteApartado{0};

// A short name of its own, whatever the length of the output's name: "quarn-<process>-<n>.tmp".
std::string nombreApartado() {
#ifdef _WIN32
    const long long proceso = _getpid();
#else
    const long long proceso = ::getpid();
#endif
    return "quarn-" + std::to_string(proceso) + "-" + std::to_string(siguienteApartado++) + ".tmp";
}

std::string describir(const char* que, const std::string& ruta, int err) {
    return std::string(que) + " " + ruta + ": " + std::strerror(err);
}

#ifdef _WIN32

int abrirDestino(const std::string& destino, int banderas) {
    return _open(destino.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT | banderas, _S_IREAD | _S_IWRITE);
}

// Shared for deletion, so that a console control event can remove the file while a worker still
// writes it (eliminarApartados). A name this way cannot create is tried through the C runtime, which
// fails alike and sets errno as the program's other opens do (its mapping of system errors is private).
int crearNuevo(const std::string& ruta) {
    const HANDLE h =
        CreateFileA(ruta.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return _open(ruta.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                     _S_IREAD | _S_IWRITE);
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_WRONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) CloseHandle(h);
    return fd;
}

bool vaciar(int fd) {
    return _chsize_s(fd, 0) == 0;
}

// The file that `destino`, open as `fd`, is: its full path, taken from the open handle when the name is
// a link, so that the file replaced later is the one whose identity was checked.
std::optional<std::string> rutaAbierta(const std::string& destino, int fd) {
    const DWORD atributos = GetFileAttributesA(destino.c_str());
    if (atributos == INVALID_FILE_ATTRIBUTES || (atributos & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return rutaFinal(destino);
    const auto h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    char ruta[MAX_PATH * 4];
    const DWORD n = GetFinalPathNameByHandleA(h, ruta, sizeof ruta, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (n == 0 || n >= sizeof ruta) {
        errno = ENOENT;
        return std::nullopt;
    }
    return std::string(ruta, n);
}

int cerrarDescriptor(int fd) {
    return _close(fd);
}

#else

int abrirDestino(const std::string& destino, int banderas) {
    return ::open(destino.c_str(), O_WRONLY | O_CLOEXEC | banderas, 0666);
}

int crearNuevo(const std::string& ruta) {
    return ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
}

bool vaciar(int fd) {
    return ::ftruncate(fd, 0) == 0;
}

// The file that `destino`, open as `fd`, is: the path the system gives for the open descriptor, so that
// the file replaced later is the one whose identity was checked, not what the name leads to by then.
std::optional<std::string> rutaAbierta(const std::string& destino, int fd) {
    char ruta[PATH_MAX];
    const std::string enlace = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(enlace.c_str(), ruta, sizeof ruta);
    if (n > 0 && static_cast<size_t>(n) < sizeof ruta && ruta[0] == '/')
        return std::string(ruta, static_cast<size_t>(n));
    return rutaFinal(destino);  // no /proc: the name resolved now
}

int cerrarDescriptor(int fd) {
    return ::close(fd);
}

#endif

// Opens `destino` to write it without emptying it; `creada` tells whether the open made the file (a
// link that led to no file counts: its file is made). -1 with errno set when it cannot be opened.
int abrirSinVaciar(const std::string& destino, bool& creada) {
#ifdef _WIN32
    constexpr int kCrear = _O_CREAT, kExclusivo = _O_EXCL;
#else
    constexpr int kCrear = O_CREAT, kExclusivo = O_EXCL;
#endif
    creada = true;
    int fd = abrirDestino(destino, kCrear | kExclusivo);
    if (fd >= 0 || errno != EEXIST) return fd;
    creada = false;
    fd = abrirDestino(destino, 0);
    if (fd >= 0 || errno != ENOENT) return fd;
    creada = true;  // a link that leads to no file: the file it names is made
    return abrirDestino(destino, kCrear);
}

// Lists the file apart `aparte` just created as `fd`; when it cannot be listed (no memory left), the
// file is closed and removed before the failure goes on.
void listar(int fd, const std::string& aparte) {
    try {
        anotarApartado(aparte);
    } catch (...) {
        cerrarDescriptor(fd);
        std::remove(aparte.c_str());
        throw;
    }
}

}  // namespace

bool SalidaArchivo::fallar(const char* que, int err) {
    error_ = describir(que, destino_, err);
    return false;
}

int SalidaArchivo::abrirDescriptor(const std::string& destino, ArchivosLlamada& llamada) {
    descartar();
    destino_ = destino;
    objetivo_.clear();
    llamada_ = &llamada;
    error_.clear();
    bool creada = false;
    // The path the call resolved at its start: a link retargeted since changes nothing.
    const std::string ruta = llamada.resuelta(destino);
    const int fd = abrirSinVaciar(ruta, creada);
    if (fd < 0) {
        fallar("cannot open", errno);
        return -1;
    }
    const std::optional<ArchivoAbierto> abierto = identidadAbierta(fd);
    ArchivosLlamada::Decision decision;
    if (!abierto) {
        decision.error = llamada.decidirNoRegular(destino);
    } else {
        const std::optional<std::string> objetivo = rutaAbierta(ruta, fd);
        if (!objetivo) {
            fallar("cannot open", errno);
            cerrarDescriptor(fd);
            return -1;
        }
        objetivo_ = *objetivo;
        id_ = abierto->id;
        decision = llamada.decidir(abierto->id, destino, objetivo_, creada);
    }
    if (!decision.error.empty()) {
        // Another output's file: nothing is written to it, and a file made by this open is removed.
        error_ = decision.error;
        cerrarDescriptor(fd);
        if (creada && !objetivo_.empty()) std::remove(objetivo_.c_str());
        return -1;
    }
    if (decision.aparte) {
        const int aparte = abrirAparte(fd);
        cerrarDescriptor(fd);
        return aparte;
    }
    // Where it stands: a device or a pipe is written as it is, a regular file is emptied first. An empty
    // file is not truncated: the file system would then flush it to disk at its close.
    if (abierto && abierto->bytes > 0 && !vaciar(fd)) {
        fallar("cannot open", errno);
        cerrarDescriptor(fd);
        return -1;
    }
    return fd;
}

int SalidaArchivo::abrirAparte(int original) {
    const std::string carpeta = carpetaDe(objetivo_);
    for (int intento = 0; intento < kIntentosNombre; ++intento) {
        const std::string aparte = carpeta + nombreApartado();
        int fd = -1;
        {
            // A signal between the creation and the listing would leave the file: it waits.
            const SenalesRetenidas retenidas;
            // Created exclusively: a file or a link already under that name is never followed nor written.
            fd = crearNuevo(aparte);
            if (fd >= 0) listar(fd, aparte);
        }
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            fallar("cannot write", errno);
            return -1;
        }
        if (!heredarMetadatos(fd, original)) {
            fallar("cannot write", errno);
            cerrarDescriptor(fd);
            borrarApartado(aparte);
            return -1;
        }
        aparte_ = aparte;
        return fd;
    }
    error_ = "cannot write " + destino_ + ": every name tried for a file beside it is taken";
    return -1;
}

void SalidaArchivo::terminar(bool escrita) {
    if (aparte_.empty()) return;
    if (!escrita) return descartar();
    llamada_->apartada(aparte_, objetivo_, destino_, id_);
    aparte_.clear();
}

void SalidaArchivo::descartar() {
    if (aparte_.empty()) return;
    borrarApartado(aparte_);
    aparte_.clear();
}

std::FILE* flujoDeSalida(int fd) {
#ifdef _WIN32
    std::FILE* flujo = _fdopen(fd, "wb");
#else
    std::FILE* flujo = fdopen(fd, "wb");
#endif
    if (flujo == nullptr) {
        const int err = errno;
        cerrarDescriptor(fd);
        errno = err;
        return nullptr;
    }
    // Callers write whole blocks of their own: stdio's buffer would only add a copy.
    std::setvbuf(flujo, nullptr, _IONBF, 0);
    return flujo;
}

bool sincronizarFlujo(std::FILE* flujo) {
#ifdef _WIN32
    return std::fflush(flujo) == 0 && sincronizarDescriptor(_fileno(flujo));
#else
    return std::fflush(flujo) == 0 && sincronizarDescriptor(fileno(flujo));
#endif
}

bool sincronizarDescriptor(int fd) {
#ifdef _WIN32
    return _commit(fd) == 0;
#else
    int r;
    do {
        r = ::fsync(fd);
    } while (r != 0 && errno == EINTR);
    return r == 0;
#endif
}

}  // namespace quarn
