// What the console program needs of the operating system beyond text files: the native path
// separator, one-level directory creation, the C library's memory settings and an immediate exit with a
// status.
#pragma once

#include <cstddef>
#include <string>

namespace quarn {

// The largest single request handed to the system: reads, writes and copies of any size go in steps
// of it, which keeps each count within what every system call takes.
inline constexpr size_t kPasoSistema = size_t{1} << 30;

// The separator of native paths ("\" on Windows, "/" elsewhere).
#ifdef _WIN32
inline constexpr char kSeparadorRuta = '\\';
#else
inline constexpr char kSeparadorRuta = '/';
#endif

// Creates the directory `ruta` (one level). The result is not reported: an existing directory is fine
// and any other failure shows when a file inside it is opened.
void crearDirectorio(const std::string& ruta);

// Keeps the large buffers that workers free for the next workers instead of handing them back to the
// system, so that each new piece does not fault its buffers in page by page again. A no-op where the C
// library offers no such setting.
void conservarMemoriaLiberada();

// Removes the files apart (eliminarApartados), flushes standard output and standard error and ends the
// process at once with `estado`; -1 is what the platform makes of it (255 on Linux). Destructors do not
// run, so objects other threads still use are left alone: callers flush their own files first. Only for the
// log that cannot be written; every other failure is returned to main, which ends the process.
[[noreturn]] void terminarProceso(int estado);

}  // namespace quarn
