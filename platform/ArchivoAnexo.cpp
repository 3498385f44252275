#include "platform/ArchivoAnexo.h"

#include <cerrno>
#include <cstring>

#include "platform/Plataforma.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace quarn {

namespace {

// The system calls, one set per platform; razonSistema() tells why the last one failed.
#ifdef _WIN32

std::string razonSistema() {
    return "Windows error " + std::to_string(GetLastError());
}

// FILE_APPEND_DATA without FILE_WRITE_DATA: every WriteFile goes to the file's end as it stands then,
// in one step, whatever other processes have appended meanwhile. Null on failure.
void* abrirSistema(const std::string& ruta) {
    const HANDLE h = CreateFileA(ruta.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    return h == INVALID_HANDLE_VALUE ? nullptr : h;
}

// The bytes the system took, at least one; 0 on failure.
size_t escribirSistema(void* h, const char* datos, size_t n) {
    DWORD escritos = 0;
    if (!WriteFile(h, datos, static_cast<DWORD>(n), &escritos, nullptr)) return 0;
    if (escritos == 0) SetLastError(ERROR_WRITE_FAULT);
    return escritos;
}

bool cerrarSistema(void* h) {
    return CloseHandle(h) != 0;
}

#else

std::string razonSistema() {
    return std::strerror(errno);
}

// O_APPEND: the kernel moves to the end and writes in one step, so each write lands whole after
// whatever other processes have appended. -1 on failure.
int abrirSistema(const std::string& ruta) {
    return ::open(ruta.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
}

// The bytes the system took, at least one; 0 on failure.
size_t escribirSistema(int fd, const char* datos, size_t n) {
    ssize_t escritos;
    do {
        escritos = ::write(fd, datos, n);
    } while (escritos < 0 && errno == EINTR);
    if (escritos == 0) errno = EIO;  // nothing taken and no reason given: do not spin on it
    return escritos > 0 ? static_cast<size_t>(escritos) : 0;
}

bool cerrarSistema(int fd) {
    return ::close(fd) == 0;
}

#endif

}  // namespace

ArchivoAnexo::~ArchivoAnexo() {
    cerrar();
}

void ArchivoAnexo::fallar(const char* que) {
    if (!fallo_) error_ = std::string(que) + " " + ruta_ + ": " + razonSistema();
    fallo_ = true;
}

bool ArchivoAnexo::abierto() const {
    return manejador_ != kCerrado;
}

bool ArchivoAnexo::abrir(const std::string& ruta) {
    cerrar();
    ruta_ = ruta;
    fallo_ = false;
    error_.clear();
    manejador_ = abrirSistema(ruta);
    if (manejador_ == kCerrado) fallar("cannot open");
    return !fallo_;
}

bool ArchivoAnexo::anexar(std::string_view registro) {
    if (manejador_ == kCerrado && !fallo_) {
        error_ = "write to a file that is not open: " + ruta_;
        fallo_ = true;
    }
    // One request for the whole record; a further one only for what a short write left.
    while (!fallo_ && !registro.empty()) {
        const size_t pedido = registro.size() < kPasoSistema ? registro.size() : kPasoSistema;
        const size_t escritos = escribirSistema(manejador_, registro.data(), pedido);
        if (escritos == 0) fallar("cannot write");
        registro.remove_prefix(escritos);
    }
    return !fallo_;
}

bool ArchivoAnexo::cerrar() {
    if (manejador_ == kCerrado) return !fallo_;
    if (!cerrarSistema(manejador_)) fallar("cannot close");
    manejador_ = kCerrado;
    return !fallo_;
}

}  // namespace quarn
