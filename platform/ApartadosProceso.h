// The files apart (see SalidaArchivo) that exist right now in this process, so that what ends the
// process without its usual clean-up (a signal, a console control event, the log's fatal exit) can
// still remove them: no file apart is left beside its target, and every input keeps its bytes.
#pragma once

#include <cstddef>
#include <string>

namespace quarn {

// The list is a fixed table: it holds at most kCapacidadApartados files at once, each path shorter
// than kLargoRutaApartado bytes (every path Linux can create is). A file beyond either is not listed:
// the call's own clean-up still removes it, a signal or a fatal exit does not. Thread-safe and
// lock-free throughout.
inline constexpr int kCapacidadApartados = 128;
inline constexpr size_t kLargoRutaApartado = 4096;

// Lists `ruta`, a file apart this process has just created. False, nothing listed, when the table is
// full or the path too long (see above).
bool anotarApartado(const std::string& ruta);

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
// it. A signal ignored when the program started stays ignored. The library never calls it: its host
// (the JVM) owns the process's signals.
void instalarEliminacionApartados();

}  // namespace quarn
