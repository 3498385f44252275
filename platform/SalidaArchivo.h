// The one way every output file of both programs is opened. The output's name is followed through its
// symbolic links to the file they lead to (created when missing, not yet emptied), and that opened file
// is compared with the files of the call (ArchivosLlamada): when it is one the call reads, or another
// output's, the output is written apart, to a new file of its own beside it, which replaces it only at
// ArchivosLlamada::colocar(); otherwise the opened file is emptied and written where it stands. A link
// stays a link: the file it leads to gets the output. Failures name the output as the caller gave it.
#pragma once

#include <cstdio>
#include <string>

namespace quarn {

class ArchivosLlamada;

// One output being written. Not thread-safe: one per output and thread.
class SalidaArchivo {
  public:
    SalidaArchivo() = default;
    // A file apart that was not handed over (entregar) is removed.
    ~SalidaArchivo() { descartar(); }
    SalidaArchivo(const SalidaArchivo&) = delete;
    SalidaArchivo& operator=(const SalidaArchivo&) = delete;

    // Opens the output `destino` for writing as described above, checked against `llamada` (none:
    // always where it stands). Returns a descriptor (a C runtime one on Windows) that the caller owns
    // and closes; -1 with error() set when the output cannot be opened (a destination that cannot be
    // written, a read-only one included, is refused).
    int abrir(const std::string& destino, ArchivosLlamada* llamada);
    // True when the output is being written apart: the caller must put its bytes on disk
    // (sincronizarDescriptor) before it closes the descriptor and calls entregar().
    bool apartada() const { return !aparte_.empty(); }
    // The output has been written whole and its descriptor closed: a file apart is handed to the call,
    // to be put in place by ArchivosLlamada::colocar().
    void entregar();
    // The output failed: its file apart, when it has one, is removed (its place stays as it was).
    void descartar();
    // The output's descriptor is closed: entregar() when it was written whole, else descartar().
    void terminar(bool escrita) { escrita ? entregar() : descartar(); }

    const std::string& error() const { return error_; }

  private:
    int abrirAparte(const std::string& objetivo, int permisos);

    std::string destino_;   // as the caller named it
    std::string objetivo_;  // the file that the name leads to, links followed
    std::string aparte_;    // the file apart, while there is one
    ArchivosLlamada* llamada_ = nullptr;
    std::string error_;
};

// Flushes what was written through descriptor `fd` to the disk. False, errno set, when it fails.
bool sincronizarDescriptor(int fd);

// Wraps the descriptor `fd` that SalidaArchivo::abrir returned in an unbuffered binary stdio stream,
// which then owns it. Null when it cannot be made, `fd` closed and errno set.
std::FILE* flujoDeSalida(int fd);

// Pushes the stream's buffered bytes to the system, then flushes them to the disk. False when either
// fails, errno set.
bool sincronizarFlujo(std::FILE* flujo);

}  // namespace quarn
