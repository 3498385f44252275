// One validation run at a time per register: a run holds its register for its whole length, and a run
// that finds the register held by another stops before it writes anything. The hold has two keys: the
// register's name (its folder resolved to its canonical path, and the file's name in it), which the
// run's outputs are named after, and the file the name leads to. So a hard link, a symbolic link or
// another spelling of the path meets the same hold, and so does the same name after the register was
// replaced by a rename or a link to it was retargeted. Only these holds count: a lock that another
// program takes on the register is no run. A hold dies with its process, however that ends, and
// leaves no file behind.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace quarn {

// The hold of one run on one register. Each key is named after its SHA-256. Linux: an abstract unix
// socket bound to the key's name (the name is free again when the socket is closed, also by the end of
// its process; a second bind, from any thread or process of the same network namespace, fails). Windows: a
// named mutex in the global namespace (runs of every session and user see it), the name key taken without
// letter case, plus a table of the process's own holds, since a mutex lets the thread that owns it take it
// again. Thread-safe: holders in any threads and processes exclude each other. Windows: the object must be
// destroyed by the thread that made it (a mutex is released by its owner only).
class BloqueoRegistro {
  public:
    // Takes the hold on the register `ruta` (any spelling) at once: it never waits. The name key is
    // taken whether or not the register exists; the file key too when it exists. When another holder
    // has either, ocupado() is true and nothing is held. A system that gives no socket or mutex gives no
    // hold and is not busy: the run then goes on as without one.
    explicit BloqueoRegistro(const std::string& ruta);
    // Releases the hold, if any.
    ~BloqueoRegistro();
    BloqueoRegistro(const BloqueoRegistro&) = delete;
    BloqueoRegistro& operator=(const BloqueoRegistro&) = delete;

    // True when another holder had the register: this run must stop.
    bool ocupado() const { return ocupado_; }
    // True while this object holds the register.
    bool tomado() const { return !llaves_.empty(); }

    // "El registro <ruta> ya se esta validando en otra corrida": why a run on `ruta` stops when
    // ocupado(); each deliverable puts it in its own error form.
    static std::string motivoOcupado(const std::string& ruta);

  private:
    void liberar();

    bool ocupado_ = false;
#ifdef _WIN32
    std::vector<std::pair<void*, std::string>> llaves_;  // each mutex (owned, by the making thread), named
#else
    std::vector<int> llaves_;  // each bound socket, owned
#endif
};

}  // namespace quarn
