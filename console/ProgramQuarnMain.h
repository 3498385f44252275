// The engine of a validation run: the run parameters of "prop.properties", the rule library, the
// per-piece worker, the row check, the proposal lookups and the writers of the result lines.
//
// Thread safety: one engine serves every worker of a run. Only the constructor and cargarParametros
// write it, before the first worker starts; every other operation is const and keeps its per-row
// state in locals, so any number of threads may call them at once.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/ConexionPropuesta.h"
#include "console/PROPCOMP.h"
#include "rules/Utilitario.h"
#include "rules/ValidacionDataArchivoPlano.h"

namespace quarn {

class ArchivosLlamada;
class Logger;
class TablaHilos;  // the dispatcher's table of five worker slots, defined with Hilo

class ProgramQuarnMain {
  private:
    // The rule library whose checks and record-key builder the row check and the writers call. Its
    // rule tables are process-wide and filled by the dispatcher, not through this member.
    ValidacionDataArchivoPlano validacionDataArchivoPlano;
    Utilitario utilitario;
    Logger* log;  // lent by main, not owned

    // Run parameters: empty after construction; all but CORRELATIVO are filled by cargarParametros.
    std::string NUM_RUC;
    std::string PER_PERI_TRIBUTA;
    std::string NOM_EMPL;
    std::string NUM_TICKET;
    std::string MONEDA_CONTA;
    std::string TASA_MONTO_IGV;
    std::string USUARIO_ZEL;
    std::string RUTA_SQLITE;
    std::string CORRELATIVO;  // no key fills it: always empty
    std::string CIIU;
    std::string ESTABTRIBU;

  public:
    // Keeps `log` (not owned; it must outlive the engine); every run parameter starts empty.
    explicit ProgramQuarnMain(Logger* log);

    // Loads the run parameters from the key=value file at `ruta`, logging a line before and after.
    // The first empty line ends the settings. A file that cannot be opened throws quarn::FinProceso with
    // status -1 (the line list's message on standard output). `llamada`, when given, is the run that
    // reads the file: it is opened where the run resolved it.
    void cargarParametros(const std::string& ruta, const ArchivosLlamada* llamada = nullptr);

    // The database path (RUTA_SQLITE) that cargarParametros would load from the parameter file `ruta`,
    // read ahead without a word on any output, where the run `llamada` resolved it; empty when the file
    // cannot be read or names none.
    static std::string rutaSqliteDe(const std::string& ruta, const ArchivosLlamada& llamada);

    // The database path the workers open (the run parameter RUTA_SQLITE), as loaded.
    const std::string& rutaSqlite() const { return RUTA_SQLITE; }

    // Worker of one piece, run on its own thread: validates the piece `rutaCarpeta` + `archivo` into
    // its eight result files (".PAR", ".FUN", ".PRO", ".PROM", ".LIB", ".LIBM", ".CMP", ".AJU"),
    // with its own read-only connection to RUTA_SQLITE, and frees slot `nHilo` of `arr` as its last step.
    // The piece, the database and the results are opened through the run's files `corrida` (which know
    // every file the run reads and writes): the piece is read where the cut wrote it, and a result that
    // is a file the run reads is written apart, to be placed by the run when it ends.
    void validaArchivoParametrico(TablaHilos& arr, int nHilo, const std::string& rutaCarpeta,
                                  const std::string& archivo, int origen, int tipoVal,
                                  ArchivosLlamada& corrida) const;

    // The findings of one row: its structural (".PAR") and functional (".FUN") inconsistency lines,
    // each ending in "\n" (empty when none), and how many functional findings there are.
    struct HallazgosFila {
        std::string estructurales;
        std::string funcionales;
        int totalFuncionales = 0;
    };

    // Row check: runs the checks that `tipoVal` and `origen` call for over the row `*fila` (number
    // `numFila`) and returns its findings. Overwrites `*porTasaIgv` with the IGV rate found when
    // the IGV-rate check runs. Lookups go through `_db`, the calling worker's own connection.
    HallazgosFila validaFila(const std::vector<std::string_view>* fila, int numFila, int origen,
                             ConexionPropuesta& _db, std::string* porTasaIgv, int tipoVal) const;

    // The row of PROPCOMP (`incluido` true) or NOINCLCOMP (false) whose COD_CAR is `codCar`; the last
    // one read when several match; an empty record when none does. A statement that cannot be prepared
    // prints "OCURRIO UN ERROR AL obtenerPropuesta......" on standard output and gives the empty record.
    PROPCOMP obtenerPropuesta(std::string_view codCar, bool incluido, ConexionPropuesta& _db) const;

    // True when COMPTXT holds `car` in COD_CAR more than once; false also when the lookup fails.
    bool validaDuplicidadPropuestaTXT(std::string_view car, ConexionPropuesta& _db) const;

    // True when PROPCOMP has a row of taxpayer `numRuc`, period `periodo` and key `codCar`; false
    // also when the lookup fails.
    bool validaExistenciaComprobantePropuestaBD(std::string_view numRuc, std::string_view periodo,
                                                std::string_view codCar, ConexionPropuesta& _db) const;

    // The eleven run parameters in declaration order, NUM_RUC to ESTABTRIBU (CORRELATIVO, always
    // empty, ninth), as the constructor and cargarParametros left them.
    std::vector<std::string> parametros() const;

    // The 21-field inconsistency line of one finding, without a line end: run parameters, the key of
    // NUM_RUC with `tipdoc`, `serie` and `numDoc`, the code, the row number `fila`, the column, the
    // kind (replaced by "4"/"5" in origin 5), the value, the class and the origin (2 written as "3").
    std::string txtInc(std::string_view tipdoc, std::string_view serie, std::string_view numDoc,
                       int cod_error, int fila, std::string_view columna, std::string_view tipoInconsistencia,
                       std::string_view valorMontoInc, std::string_view codClase, int origen) const;

    // Writers of the result records, each one line without a line end. A row field beyond the end of
    // `fila` reads as empty, as if the row were padded with empty fields to 50.

    // The 66-field proposal record (".PRO") of row `fila`, number `nfila`, with `totErr` functional
    // findings and IGV rate `porTasaIgv`.
    std::string txtProp(const std::vector<std::string_view>& fila, int nfila, int totErr,
                        std::string_view porTasaIgv) const;
    // As txtProp, appending the record to `destino` (a buffer the caller reuses across rows).
    void txtProp(std::string& destino, const std::vector<std::string_view>& fila, int nfila, int totErr,
                 std::string_view porTasaIgv) const;
    // The 12-field line (".PROM") of one document modified by a proposal row of key `codCar`.
    std::string txtPropMod(std::string_view codCar, std::string_view fecEmisionMod,
                           std::string_view codTipoCdpMod, std::string_view numSerieCdpMod,
                           std::string_view numCdpMod) const;
    // The 69-field book record (".LIB"); arguments as for txtProp.
    std::string txtLibro(const std::vector<std::string_view>& fila, int nfila, int totErr,
                         std::string_view porTasaIgv) const;
    // As txtLibro, appending the record to `destino` (a buffer the caller reuses across rows).
    void txtLibro(std::string& destino, const std::vector<std::string_view>& fila, int nfila, int totErr,
                  std::string_view porTasaIgv) const;
    // The 15-field line (".LIBM") of one document modified by a book row of key `codCar`.
    std::string txtLibroMod(std::string_view codCar, std::string_view fecEmisionMod,
                            std::string_view codTipoCdpMod, std::string_view numSerieCdpMod,
                            std::string_view numCdpMod) const;
    // The 63-field comparison record (".CMP"); `nfila` is not written.
    std::string txtComp(const std::vector<std::string_view>& fila, int nfila) const;
    // The 71-field adjustment record (".AJU"); arguments as for txtProp, `porTasaIgv` not written.
    std::string txtAjus(const std::vector<std::string_view>& fila, int nfila, int totErr,
                        std::string_view porTasaIgv) const;

    // Releases the texts; the log is left alone.
    ~ProgramQuarnMain() = default;

  private:
    // The worker's steps. Pieza holds a piece's register, result files and row scratch; it is
    // defined with the worker.
    struct Pieza;
    // Validates the piece rutaCarpeta + archivo with its own connection, which is closed (and its
    // read transaction ended) on return, also when a row check throws. Failures are reported and
    // marked in `arr`.
    void validarPieza(TablaHilos& arr, const std::string& rutaCarpeta, const std::string& archivo, int origen,
                      int tipoVal, ArchivosLlamada& corrida) const;
    // Checks every row of the piece's register and writes its findings and records.
    void validarFilas(Pieza& pieza, ConexionPropuesta& conexion, int origen, int tipoVal) const;
    // Writes the record that `origen` calls for of the current row (free of structural findings, with
    // `totErr` functional findings) and, for proposal and book records, its modified documents.
    void escribirRegistro(Pieza& pieza, int numFila, int origen, int totErr) const;
    // Writes one ".PROM" (`propuesta`) or ".LIBM" line per document the current row modifies.
    void escribirModificados(Pieza& pieza, bool propuesta) const;
    // Writes `mensaje` as one line on standard error and in the log, and marks the run as failed.
    void reportarFalloPieza(TablaHilos& arr, const std::string& mensaje) const;
};

}  // namespace quarn
