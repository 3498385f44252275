#include "console/Hilo.h"

#include <sqlite3.h>

#include <atomic>
#include <cstdio>
#include <deque>
#include <exception>
#include <memory>
#include <utility>

#include "console/Logger.h"
#include "console/ProgramQuarnMain.h"
#include "console/TablaHilos.h"
#include "platform/ArchivosLlamada.h"
#include "platform/Regex.h"
#include "rules/ValidacionDataArchivoPlano.h"

namespace quarn {

namespace {
std::thread lanzarHilo(std::function<void()> cuerpo) {
    return std::thread(std::move(cuerpo));
}
}  // namespace

Hilo::Hilo(Logger* logger) : log(logger), lanzador_(lanzarHilo) {}

Hilo::Hilo(Logger* logger, Lanzador lanzador) : log(logger), lanzador_(std::move(lanzador)) {}

void Hilo::reportarFallo(const std::string& mensaje) const {
    std::string linea = mensaje + "\n";
    std::fwrite(linea.data(), 1, linea.size(), stderr);
    log->debug(mensaje);
}

bool Hilo::reportarFalloBaseDatos() const {
    if (falloBaseDatos_.empty()) return false;
    reportarFallo(falloBaseDatos_);
    return true;
}

bool Hilo::gestorValidadorParametricoHilo(int nProc, const std::string& carpeta, const std::string& archivo,
                                          int origen, int tipoVal, ArchivosLlamada& corrida) {
    log->debug("Inicia gestorValidadorParametricoHilo ");
    falloBaseDatos_.clear();
    // Memory statistics take a global lock on every allocation, which stops five connections from
    // scaling; the setting only takes effect before SQLite initialises, that is before any worker opens
    // its connection (afterwards the call is refused and changes nothing).
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    ValidacionDataArchivoPlano vp;
    ProgramQuarnMain pm(log);
    pm.cargarParametros(carpeta + "prop.properties", &corrida);
    vp.asignarParametros();

    TablaHilos hilos;
    if (nProc <= 0) {
        log->debug("No existe archivo para procesar.");
        return true;
    }
    log->debug("Se procesara " + std::to_string(nProc));

    // The workers started and not yet joined, in piece order. Those at the front that have ended are
    // joined as later pieces start, which is the join in piece order done early (it writes nothing):
    // a count of pieces far beyond those present keeps only the few threads still running.
    struct Trabajador {
        std::thread hilo;
        std::shared_ptr<std::atomic<bool>> terminado;
    };
    std::deque<Trabajador> threads;
    auto unirTerminados = [&threads] {
        while (!threads.empty() && threads.front().terminado->load(std::memory_order_acquire)) {
            threads.front().hilo.join();
            threads.pop_front();
        }
    };
    // A wider counter: with a count of INT_MAX an int would overflow on its last step.
    for (long long proceso = 1; proceso <= nProc; ++proceso) {
        int slot = hilos.tomar();
        unirTerminados();
        std::string nomFile = archivo + std::to_string(proceso);
        auto terminado = std::make_shared<std::atomic<bool>>(false);
        try {
            threads.push_back(
                {lanzador_([this, &pm, &hilos, &corrida, slot, carpeta, nomFile, origen, tipoVal, proceso,
                            terminado] {
                     try {
                         quarn::AmbitoCoincidencia ambito;  // the worker's pattern-matching scratch
                         pm.validaArchivoParametrico(hilos, slot, carpeta, nomFile, origen, tipoVal, corrida);
                     } catch (const std::exception& e) {
                         // Out of memory on a monstrous line, say: the piece fails, not the process, and
                         // its slot is freed so that the remaining pieces still run.
                         reportarFallo("ERROR: fallo la validacion de " + carpeta + nomFile + ": " +
                                       e.what());
                         hilos.marcarFallo();
                         hilos.liberar(slot);  // the worker frees it only as its very last step
                     }
                     if (avisoPieza_) avisoPieza_(static_cast<int>(proceso));  // proceso <= nProc
                     terminado->store(true, std::memory_order_release);
                 }),
                 terminado});
        } catch (const std::exception& e) {
            hilos.liberar(slot);
            hilos.marcarFallo();
            reportarFallo("ERROR: no se pudo iniciar el hilo de " + carpeta + nomFile + ": " + e.what());
            continue;
        }
        log->debugSeguidoDeLineaVacia("envio a procesar..." + std::to_string(proceso));
    }
    log->debug("Se iniciaron todos los procesos...");
    log->debug("Comienza la espera...");
    for (Trabajador& t : threads) t.hilo.join();
    log->debug("<<<< culmino procesar hilos -  " + std::to_string(nProc));
    const std::string motivos = hilos.fallosBaseDatos();
    if (!motivos.empty())
        falloBaseDatos_ =
            "ERROR: no se pudo consultar la base de datos " + pm.rutaSqlite() + " (" + motivos + ")";
    return !hilos.huboFallo();
}

}  // namespace quarn
