// The console program's monthly log: one line per call, "%m-%d-%Y %X" local time, "|", the text.
#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "platform/ArchivoAnexo.h"

namespace quarn {

// One Logger per process, shared by every thread: each debug call writes its whole line under the
// Logger's mutex, in one write on a file opened for appending, so lines never interleave, neither with
// the other threads' lines nor with those of other runs that share the monthly log.
class Logger {
  public:
    // Opens `archivo` for appending (created when missing); lines end in CR LF, as in text mode. A
    // failed open is not reported here: it ends the process at the first debug call.
    explicit Logger(const std::string& archivo);
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    // Writes the time stamp, "|", `texto` and a line end, in one write. Every CR and LF of `texto` is
    // written as the two characters "\r" or "\n": a path, argument or value read from outside cannot
    // start a log line of its own. When the file could not be opened or an earlier write failed,
    // prints "Error al abrir " + the path on standard error and ends the process with status 1.
    void debug(std::string_view texto);

    // As debug, followed by one more line end of the program's own, which leaves an empty line: the
    // dispatcher's line for a started piece.
    void debugSeguidoDeLineaVacia(std::string_view texto);

    // The log file's path, as given.
    const std::string& ruta() const { return nomArchLog; }

  private:
    // Writes one log line under the lock (see debug); `lineaVacia` adds the empty line after it.
    void escribirLinea(std::string_view texto, bool lineaVacia);

    std::string nomArchLog;
    bool estado;
    quarn::ArchivoAnexo descriptor;
    std::mutex mutex_;
};

// `texto` with every CR written as "\r" and every LF as "\n"; every other byte unchanged.
std::string sinSaltosDeLinea(std::string_view texto);

// The current local year and month as "%Y%m" (six digits, e.g. 202612).
std::string getPeriodoCalendar();

// The log path: "../../logs/appQuarnC_" + period + ".log" with the native separator, after creating
// that folder (one level) and probing the file for appending; when the probe fails, a warning on
// standard error and "./appQuarnC_" + period + ".log" (not probed).
std::string getLogFilePath();

}  // namespace quarn
