// One validation run at a time per register: a run holds its register for its whole length, and a run
// that finds the register held by another stops before it writes anything. The hold belongs to the
// file, not to the path: a hard link, a symbolic link or another spelling of the path meets the same
// hold. It dies with its process, however that ends, and leaves no file behind.
#pragma once

#include <string>

#include "platform/MismoArchivo.h"

namespace quarn {

// The hold of one run on one register. Linux: an flock on a descriptor of the register opened for
// reading (per open file description, so two holders in one process exclude each other too). Windows:
// a named mutex of the session, named after the file's identity (volume and file index), plus a table
// of the process's own holds, since a mutex lets the thread that owns it take it again.
// Thread-safe: holders in any threads and processes exclude each other. Windows: the object must be
// destroyed by the thread that made it (a mutex is released by its owner only).
class BloqueoRegistro {
  public:
    // Takes the hold on the file `ruta` leads to, at once: it never waits. When another holder has it,
    // ocupado() is true and nothing is held. A path that leads to no file that can be opened (or a file
    // system that takes no locks) gives no hold and is not busy: the run then goes on as without one.
    explicit BloqueoRegistro(const std::string& ruta);
    // Releases the hold, if any.
    ~BloqueoRegistro();
    BloqueoRegistro(const BloqueoRegistro&) = delete;
    BloqueoRegistro& operator=(const BloqueoRegistro&) = delete;

    // True when another holder had the register: this run must stop.
    bool ocupado() const { return ocupado_; }
    // True while this object holds the register.
    bool tomado() const;

    // "El registro <ruta> ya se esta validando en otra corrida": why a run on `ruta` stops when
    // ocupado(); each deliverable puts it in its own error form.
    static std::string motivoOcupado(const std::string& ruta);

  private:
    bool ocupado_ = false;
#ifdef _WIN32
    void* mutex_ = nullptr;  // owned, and owned by the thread that made the object
    IdentidadEnDisco identidad_;
#else
    int descriptor_ = -1;  // owned
#endif
};

}  // namespace quarn
