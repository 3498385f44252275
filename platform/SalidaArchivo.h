// The one way every output file of both programs is opened and closed. Within a call the output is
// opened at the path the call resolved for its name (ArchivosLlamada::resuelta); that path is followed
// through its symbolic links to the file they lead to (created when missing, not yet emptied), and that
// opened file is compared with the files of the call (ArchivosLlamada): when it is one the call reads,
// the output is written apart, to a new file of its own beside it that takes the file's metadata
// (MetadatosArchivo), which replaces it only at ArchivosLlamada::colocar(); when it is another output's, the
// output is refused; otherwise the opened file is emptied and written where it stands. A link stays a link:
// the file it leads to gets the output. Failures name the output as the caller gave it.
#pragma once

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/MismoArchivo.h"

namespace quarn {

class ArchivosLlamada;

// One output being written. Not thread-safe: one per output and thread.
class SalidaArchivo {
  public:
    SalidaArchivo() = default;
    // A file apart that was not handed over is removed.
    ~SalidaArchivo() { descartar(); }
    SalidaArchivo(const SalidaArchivo&) = delete;
    SalidaArchivo& operator=(const SalidaArchivo&) = delete;

    // Opens the output `destino` of the call `llamada` for writing as described above, and hands its
    // descriptor (a C runtime one on Windows) to `envolver`, which owns it from then on and returns the
    // writer's handle, or `nulo` with errno set. Returns `nulo` with error() set when the output cannot
    // be opened (a destination that cannot be written, a read-only one included, is refused).
    template <class Manejador, class Envolver>
    Manejador abrir(const std::string& destino, ArchivosLlamada& llamada, Manejador nulo,
                    Envolver&& envolver) {
        const int fd = abrirDescriptor(destino, llamada);
        if (fd < 0) return nulo;
        Manejador manejador = envolver(fd);
        if (manejador == nulo) {
            fallar("cannot open", errno);
            descartar();
        }
        return manejador;
    }
    // Ends the output: when it was written whole (`escrita`) a file apart is first put on disk through
    // `sincronizar`; then the handle is closed through `cerrar`, and the output handed over when whole,
    // else discarded. Both return true on success (errno set otherwise). False, error() set, when a
    // step failed.
    template <class Sincronizar, class Cerrar>
    bool cerrar(bool escrita, Sincronizar&& sincronizar, Cerrar&& cerrarManejador) {
        if (escrita && apartada() && !sincronizar()) escrita = fallar("cannot write", errno);
        if (!cerrarManejador() && escrita) escrita = fallar("cannot close", errno);
        terminar(escrita);
        return escrita;
    }
    // True when the output is being written apart.
    bool apartada() const { return !aparte_.empty(); }
    // The output failed or was dropped, its handle closed: its file apart, when it has one, is removed
    // (its place stays as it was).
    void descartar();

    const std::string& error() const { return error_; }

  private:
    // The output's handle is closed: when it was written whole a file apart is handed to the call, to
    // be put in place by ArchivosLlamada::colocar(); else it is removed.
    void terminar(bool escrita);
    int abrirDescriptor(const std::string& destino, ArchivosLlamada& llamada);
    int abrirAparte(int original);
    bool fallar(const char* que, int err);  // sets error() naming the output; returns false

    std::string destino_;                 // as the caller named it
    std::string objetivo_;                // the file that the name leads to, links followed
    IdentidadEnDisco id_;                 // that file's identity, as checked when it was opened
    std::string aparte_;                  // the file apart, while there is one
    ArchivosLlamada* llamada_ = nullptr;  // the call of the open output
    std::string error_;
};

// Flushes what was written through descriptor `fd` to the disk. False, errno set, when it fails.
bool sincronizarDescriptor(int fd);

// Wraps the descriptor `fd` that SalidaArchivo::abrir hands over in an unbuffered binary stdio stream,
// which then owns it. Null when it cannot be made, `fd` closed and errno set.
std::FILE* flujoDeSalida(int fd);

// Pushes the stream's buffered bytes to the system, then flushes them to the disk. False when either
// fails, errno set.
bool sincronizarFlujo(std::FILE* flujo);

}  // namespace quarn
