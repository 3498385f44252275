#include "platform/BloqueoRegistro.h"

#ifdef _WIN32
#include <windows.h>

#include <mutex>
#include <optional>
#include <unordered_set>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace quarn {

#ifdef _WIN32

namespace {

// The registers this process holds. A named mutex already owned by a thread is granted to it again,
// so two holds in one thread would not exclude each other without this table; it makes the holds of
// one process exclude each other as flock's do on Linux.
struct TomadosEnProceso {
    std::mutex mutex;
    std::unordered_set<IdentidadEnDisco, HashIdentidadEnDisco> identidades;
};

TomadosEnProceso& tomadosEnProceso() {
    static TomadosEnProceso tomados;
    return tomados;
}

bool anotar(const IdentidadEnDisco& id) {
    TomadosEnProceso& t = tomadosEnProceso();
    const std::lock_guard<std::mutex> guardia(t.mutex);
    return t.identidades.insert(id).second;
}

void quitar(const IdentidadEnDisco& id) {
    TomadosEnProceso& t = tomadosEnProceso();
    const std::lock_guard<std::mutex> guardia(t.mutex);
    t.identidades.erase(id);
}

}  // namespace

BloqueoRegistro::BloqueoRegistro(const std::string& ruta) {
    // Not a lock on the register itself: an open handle or a byte-range lock would stop the run from
    // replacing the register's name with an output written apart, or block reads of it. The identity
    // is read through a handle that shares everything and is closed at once.
    const std::optional<IdentidadEnDisco> id = identidadEnDisco(ruta);
    if (!id) return;
    if (!anotar(*id)) {
        ocupado_ = true;
        return;
    }
    // The session's namespace: runs of one user see each other's mutex without any privilege.
    const std::string nombre =
        "Local\\quarn-registro-" + std::to_string(id->volumen) + "-" + std::to_string(id->indice);
    const HANDLE m = CreateMutexA(nullptr, FALSE, nombre.c_str());
    if (m == nullptr) {
        quitar(*id);
        return;
    }
    // WAIT_ABANDONED: the last owner ended without releasing it (a killed run); the mutex is ours.
    const DWORD r = WaitForSingleObject(m, 0);
    if (r == WAIT_OBJECT_0 || r == WAIT_ABANDONED) {
        mutex_ = m;
        identidad_ = *id;
        return;
    }
    CloseHandle(m);
    quitar(*id);
    ocupado_ = r == WAIT_TIMEOUT;
}

BloqueoRegistro::~BloqueoRegistro() {
    if (mutex_ == nullptr) return;
    ReleaseMutex(mutex_);
    CloseHandle(mutex_);
    quitar(identidad_);
}

bool BloqueoRegistro::tomado() const {
    return mutex_ != nullptr;
}

#else

BloqueoRegistro::BloqueoRegistro(const std::string& ruta) {
    // Read-only and non-blocking: any register that can be read can be held, and a FIFO's open does
    // not wait for a writer. The descriptor is never read; it carries the lock.
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return;
    int r;
    do {
        r = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    if (r == 0) {
        descriptor_ = fd;
        return;
    }
    ocupado_ = errno == EWOULDBLOCK;
    ::close(fd);
}

BloqueoRegistro::~BloqueoRegistro() {
    // Closing the only descriptor of its open file description releases the lock.
    if (descriptor_ >= 0) ::close(descriptor_);
}

bool BloqueoRegistro::tomado() const {
    return descriptor_ >= 0;
}

#endif

std::string BloqueoRegistro::motivoOcupado(const std::string& ruta) {
    return "El registro " + ruta + " ya se esta validando en otra corrida";
}

}  // namespace quarn
