// The files apart (see SalidaArchivo) that exist right now in this process, so that what ends the
// process without its usual clean-up (a signal, a console control event, the log's fatal exit) can
// still remove them: no file apart is left beside its target, and every input keeps its bytes. While
// files are placed, or a file apart is created and listed, SIGINT and SIGTERM wait (SenalesRetenidas):
// a signal then leaves every file of a placement placed or none.
#pragma once

#include <string>

namespace quarn {

// The list has no fixed limit: its slots come in blocks allocated in normal context, linked once and
// never freed while the process runs, and each slot's text is allocated in normal context too, so any
// number of files, with paths of any length, are listed. Thread-safe and lock-free throughout.

// Lists `ruta`, a file apart this process has just created. Throws std::bad_alloc, nothing listed,
// when no memory is left for it.
void anotarApartado(const std::string& ruta);

// Takes `ruta` off the list. Call it once the file is gone from that name (removed, or renamed onto
// its target), never before: until then a signal must still find it. A path not listed is ignored.
void olvidarApartado(const std::string& ruta);

// Removes the file apart `ruta`, then takes it off the list.
void borrarApartado(const std::string& ruta);

// Removes every file listed and empties the list. Async-signal-safe on Linux (atomics and unlink()
// only: no lock, no allocation), so a signal handler and a fatal exit may call it. A file being listed
// or taken off at that very moment by an interrupted thread may be skipped.
void eliminarApartados();

// For the console program, once at its start: SIGINT and SIGTERM (on Windows the console's Ctrl-C,
// Ctrl-Break and close events) remove the files apart, then end the process as they would have without
// it; while a section is held (SenalesRetenidas) they wait for the last one to end. A signal ignored
// when the program started stays ignored. The library never calls it: its host (the JVM) owns the
// process's signals.
void instalarEliminacionApartados();

// A section during which SIGINT and SIGTERM wait, process-wide (a signal may come on any thread): the
// handler notes a signal that comes meanwhile and returns, and the end of the last section held in the
// process acts on it (removes the files apart, then ends the process by that signal). On Windows the
// console control handler, which runs on a thread of its own, waits for the sections to end, for some
// seconds at most. Sections nest and may be held by several threads at once; once a noted signal is
// being acted on, a new section waits for the end of the process. Keep them short and free of waits on
// other processes.
class SenalesRetenidas {
  public:
    SenalesRetenidas();
    ~SenalesRetenidas();
    SenalesRetenidas(const SenalesRetenidas&) = delete;
    SenalesRetenidas& operator=(const SenalesRetenidas&) = delete;
};

}  // namespace quarn
