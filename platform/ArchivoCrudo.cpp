/*
 * Reads and writes files as raw bytes through a small set of system calls chosen per platform:
 * unbuffered binary stdio streams on Windows, where the stream itself keeps the position, and
 * descriptors elsewhere, where every read names its offset through pread. LecturaCruda keeps its
 * own offset and reads blocks into one buffer it reuses. EscrituraCruda opens its output through
 * SalidaArchivo, which may place it apart and hand it to the call on close. copiar joins the two:
 * on Linux the kernel copies first, and the buffered read-and-write path takes whatever remains.
 */
#include "platform/ArchivoCrudo.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/ArchivosLlamada.h"
#include "platform/Plataforma.h"
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace quarn {

namespace {

// Callers pass errno as it stands right after the failing call, so the message names that call's
// reason, for example "cannot open a.txt: No such file or directory".
std::string describir(const char* que, const std::string& ruta, int err) {
    return std::string(que) + " " + ruta + ": " + std::strerror(err);
}

// The system calls, one set per platform; each sets errno when it fails.
#ifdef _WIN32

ManejadorArchivo abrirSistema(const std::string& ruta) {
    // Binary mode, so reads return the bytes with no newline translation.
    std::FILE* f = std::fopen(ruta.c_str(), "rb");
    // stdio's own buffer would only add a copy: whole blocks are read and written here.
    if (f != nullptr) std::setvbuf(f, nullptr, _IONBF, 0);
    return f;
}

// On failure the version is {0, 0}; the time here is whole seconds only.
VersionArchivo versionSistema(ManejadorArchivo f) {
    struct _stat64 st {};
    if (_fstat64(_fileno(f), &st) != 0) return {};
    return {static_cast<uint64_t>(st.st_size), static_cast<int64_t>(st.st_mtime)};
}

// Reads at the file's position, which ubicarSistema keeps at `posicion`.
long long leerSistema(ManejadorArchivo f, char* destino, size_t n, uint64_t /*posicion*/) {
    // A short count without ferror means the end of the file: the bytes read come back, 0 once
    // nothing is left.
    const size_t leidos = std::fread(destino, 1, n, f);
    return leidos < n && std::ferror(f) ? -1 : static_cast<long long>(leidos);
}

bool ubicarSistema(ManejadorArchivo f, uint64_t posicion) {
    return _fseeki64(f, static_cast<long long>(posicion), SEEK_SET) == 0;
}

// A partial count is returned as it is, and the caller's loop writes the rest.
long long escribirSistema(ManejadorArchivo f, const char* datos, size_t n) {
    const size_t escritos = std::fwrite(datos, 1, n, f);
    return escritos == 0 ? -1 : static_cast<long long>(escritos);
}

int cerrarSistema(ManejadorArchivo f) {
    return std::fclose(f);
}

// Turns the descriptor that SalidaArchivo opens into this platform's handle type; on Linux it
// stays the same number.
ManejadorArchivo adoptarSistema(int fd) {
    return flujoDeSalida(fd);
}

bool sincronizarSistema(ManejadorArchivo f) {
    return sincronizarFlujo(f);
}

#else

// O_CLOEXEC keeps the descriptor out of programs this process starts.
ManejadorArchivo abrirSistema(const std::string& ruta) {
    return ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
}

// Nanoseconds since the epoch: tv_sec 2 and tv_nsec 5 give 2000000005. A failed fstat gives {0,
// 0}.
VersionArchivo versionSistema(ManejadorArchivo fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return {};
    return {static_cast<uint64_t>(st.st_size),
            static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// pread leaves the descriptor's own offset alone, so the reader's posicion_ is the only position
// there is. It returns the byte count, 0 at the end, or -1 with errno set, and a read cut short by
// a signal is retried.
long long leerSistema(ManejadorArchivo fd, char* destino, size_t n, uint64_t posicion) {
    ssize_t leidos;
    do {
        leidos = ::pread(fd, destino, n, static_cast<off_t>(posicion));
    } while (leidos < 0 && errno == EINTR);
    return leidos;
}

bool ubicarSistema(ManejadorArchivo, uint64_t) {
    return true;  // every read says where it reads from
}

// A write that takes nothing becomes an EIO failure, so the caller's loop ends instead of asking
// again forever.
long long escribirSistema(ManejadorArchivo fd, const char* datos, size_t n) {
    ssize_t escritos;
    do {
        escritos = ::write(fd, datos, n);
    } while (escritos < 0 && errno == EINTR);
    if (escritos == 0) errno = EIO;
    return escritos == 0 ? -1 : escritos;
}

int cerrarSistema(ManejadorArchivo fd) {
    return ::close(fd);
}

ManejadorArchivo adoptarSistema(int fd) {
    return fd;
}

bool sincronizarSistema(ManejadorArchivo fd) {
    return sincronizarDescriptor(fd);
}

#endif

}  // namespace

// A block size of 0 becomes 1, so every read asks for at least one byte.
LecturaCruda::LecturaCruda(size_t bloque) : bloque_(bloque ? bloque : 1) {}

LecturaCruda::~LecturaCruda() {
    cerrar();
}

bool LecturaCruda::abrir(const std::string& ruta) {
    return abrirComo(ruta, ruta);
}

bool LecturaCruda::abrir(const std::string& ruta, const ArchivosLlamada& llamada) {
    return abrirComo(llamada.lectura(ruta), ruta);
}

// `ruta` is where the file is opened; `nombre` is what errors name and what ruta_ keeps. The
// version is taken once, at open.
bool LecturaCruda::abrirComo(const std::string& ruta, const std::string& nombre) {
    cerrar();
    ruta_ = nombre;
    fallo_ = false;
    error_.clear();
    posicion_ = 0;
    archivo_ = abrirSistema(ruta);
    if (archivo_ == kSinArchivo) {
        error_ = describir("cannot open", nombre, errno);
        return false;
    }
    version_ = versionSistema(archivo_);
    return true;
}

// posicion_ moves even when the seek fails; on Linux the seek does nothing, since every read uses
// posicion_.
void LecturaCruda::ubicar(uint64_t posicion) {
    if (archivo_ != kSinArchivo && !ubicarSistema(archivo_, posicion)) {
        fallo_ = true;
        error_ = describir("cannot read", ruta_, errno);
    }
    posicion_ = posicion;
}

void LecturaCruda::cerrar() {
    if (archivo_ != kSinArchivo) {
        cerrarSistema(archivo_);
        archivo_ = kSinArchivo;
    }
}

// The buffer is made once and reused, so each read overwrites the block the previous one returned.
// Reaching the end returns false and leaves fallo_ unset.
bool LecturaCruda::leer(std::string_view& bloque, uint64_t maximo) {
    bloque = {};
    if (archivo_ == kSinArchivo || fallo_ || maximo == 0) return false;
    // Not zeroed: clearing a fresh block costs a page fault per page before any byte is read.
    if (!buf_) buf_ = std::make_unique_for_overwrite<char[]>(bloque_);
    // The request is the smaller of the block and `maximo`: with a 1 MiB block and maximo 300, 300
    // bytes are asked for.
    const auto pedir = static_cast<size_t>(std::min<uint64_t>(bloque_, maximo));
    const long long leidos = leerSistema(archivo_, buf_.get(), pedir, posicion_);
    if (leidos < 0) {
        fallo_ = true;
        error_ = describir("cannot read", ruta_, errno);
        return false;
    }
    posicion_ += static_cast<uint64_t>(leidos);
    bloque = std::string_view(buf_.get(), static_cast<size_t>(leidos));
    return leidos > 0;
}

// Closing the handle here first makes the cerrar() below return at once, so the file apart is
// discarded and never handed to the call.
EscrituraCruda::~EscrituraCruda() {
    // An output written apart replaces a file only when closed on purpose: one left open is removed.
    if (salida_.apartada() && archivo_ != kSinArchivo) {
        cerrarSistema(archivo_);
        archivo_ = kSinArchivo;
        salida_.descartar();
    }
    cerrar();
}

// copiaDelSistema_ is reset, so the kernel's copy is tried again for each new output.
bool EscrituraCruda::crear(const std::string& ruta, ArchivosLlamada& llamada) {
    cerrar();
    ruta_ = ruta;
    fallo_ = false;
    error_.clear();
    copiaDelSistema_ = true;
    archivo_ = salida_.abrir(ruta, llamada, kSinArchivo, adoptarSistema);
    if (archivo_ != kSinArchivo) return true;
    fallo_ = true;
    error_ = salida_.error();
    return false;
}

// Each request asks for at most kPasoSistema bytes, and a short write leaves the rest for the next
// turn of the loop.
bool EscrituraCruda::escribir(std::string_view bytes) {
    if (archivo_ == kSinArchivo) {
        if (!fallo_) {
            fallo_ = true;
            error_ = "write to a file that is not open: " + ruta_;
        }
        return false;
    }
    while (!fallo_ && !bytes.empty()) {
        const long long escritos =
            escribirSistema(archivo_, bytes.data(),
                            static_cast<size_t>(std::min<uint64_t>(bytes.size(), uint64_t{kPasoSistema})));
        if (escritos < 0) {
            fallar("cannot write");
            break;
        }
        bytes.remove_prefix(static_cast<size_t>(escritos));
    }
    return !fallo_;
}

// archivo_ is cleared before the handle is handed over, so a second cerrar() or the destructor
// never closes it again. SalidaArchivo gets the writes' outcome, a sync and a close, and its error
// is kept only when nothing failed earlier.
bool EscrituraCruda::cerrar() {
    if (archivo_ == kSinArchivo) return !fallo_;
    const ManejadorArchivo archivo = archivo_;
    archivo_ = kSinArchivo;
    // A file apart replaces a file that holds data: its bytes reach the disk before it does.
    if (!salida_.cerrar(
            !fallo_, [archivo] { return sincronizarSistema(archivo); },
            [archivo] { return cerrarSistema(archivo) == 0; }) &&
        !fallo_) {
        fallo_ = true;
        error_ = salida_.error();
    }
    return !fallo_;
}

void EscrituraCruda::fallar(const char* que) {
    if (!fallo_) error_ = describir(que, ruta_, errno);
    fallo_ = true;
}

// Worked case: longitud 10 with 6 bytes left in the source. The kernel copies 6, then returns 0;
// the buffered read then finds the end, and the 4 bytes still owed give the "ended before" error.
bool EscrituraCruda::copiar(LecturaCruda& origen, uint64_t longitud) {
    if (!ok()) return false;
#if defined(__linux__)
    // The kernel copies from file to file: the bytes never pass through this process.
    while (copiaDelSistema_ && longitud > 0 && archivo_ >= 0 && origen.archivo_ >= 0 && !origen.fallo_) {
        // The kernel advances `desde`, a local copy; posicion_ is moved by hand from the count it
        // returns. The target uses its own file offset (nullptr).
        auto desde = static_cast<off_t>(origen.posicion_);
        const ssize_t copiados =
            ::copy_file_range(origen.archivo_, &desde, archivo_, nullptr,
                              static_cast<size_t>(std::min(longitud, uint64_t{kPasoSistema})), 0);
        if (copiados < 0 && errno == EINTR) continue;
        if (copiados < 0 && (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL ||
                             errno == EBADF || errno == EPERM)) {
            // The switch to the buffered path lasts until the next crear().
            copiaDelSistema_ = false;  // not between these files: through the buffer
            break;
        }
        if (copiados < 0) {
            fallar("cannot write");
            return false;
        }
        if (copiados == 0) break;  // the source ended first: the buffered path says so
        origen.posicion_ += static_cast<uint64_t>(copiados);
        longitud -= static_cast<uint64_t>(copiados);
    }
#endif
    std::string_view bloque;
    while (longitud > 0 && origen.leer(bloque, longitud)) {
        if (!escribir(bloque)) return false;
        longitud -= bloque.size();
    }
    // The read error stays in origen.error(); this writer's ok() is unchanged.
    if (origen.fallo()) return false;
    if (longitud > 0) {
        if (!fallo_) error_ = "cannot read " + origen.ruta_ + ": the file ended before the bytes to copy";
        fallo_ = true;
        return false;
    }
    return ok();
}

}  // namespace quarn
