// The thread dispatcher of a validation run: one worker thread per piece of the register, at most five at
// a time, all on one engine whose run parameters and rule tables are complete before the first starts.
#pragma once

#include <functional>
#include <string>
#include <thread>
#include <utility>

namespace quarn {

class ArchivosLlamada;
class Logger;

// Used from the main thread only; the workers it starts share its slot table and engine.
class Hilo {
  public:
    // Starts a thread running `cuerpo`; throws std::system_error when the system refuses one.
    using Lanzador = std::function<std::thread(std::function<void()> cuerpo)>;

    // `log` is lent by main and must outlive the object.
    explicit Hilo(Logger* log);
    // As above, with the routine that starts worker threads replaced (for tests of a refused start).
    Hilo(Logger* log, Lanzador lanzador);

    // Loads carpeta + "prop.properties" (a missing file throws quarn::FinProceso(-1)), fills the rule
    // tables, validates the pieces carpeta + archivo + 1 .. nProc on worker threads and returns when all
    // are joined. Returns false when a worker could not be started or a piece's outputs were not all
    // written (each reported on standard error and in the log); true otherwise. Lookups in the database
    // that could not be made do not count here: see reportarFalloBaseDatos.
    // `corrida` is the run's files: it knows every file the run reads (the register, prop.properties,
    // the database, the pieces) and its outputs before this is called; the workers open their pieces
    // and results through it, and a result written apart waits there to be put in place by the caller.
    bool gestorValidadorParametricoHilo(int nProc, const std::string& carpeta, const std::string& archivo,
                                        int origen, int tipoVal, ArchivosLlamada& corrida);

    // After a run whose workers could not make some of their lookups in the proposal database (a failed
    // open, a statement that failed to prepare, a step that ended in an error): writes one line naming
    // the database and every distinct reason on standard error and in the log, and returns true.
    // Returns false, writing nothing, when every lookup could be made.
    bool reportarFalloBaseDatos() const;

    // `aviso` is called with a piece's number on the worker's thread once its worker has ended (its
    // files closed, its slot freed), before the dispatcher joins it. Set before the run starts.
    void alTerminarPieza(std::function<void(int)> aviso) { avisoPieza_ = std::move(aviso); }

  private:
    // Writes `mensaje` as one line on standard error and in the log.
    void reportarFallo(const std::string& mensaje) const;

    Logger* log;
    Lanzador lanzador_;
    std::string falloBaseDatos_;  // the last run's database failure line, empty when none
    std::function<void(int)> avisoPieza_;
};

}  // namespace quarn
