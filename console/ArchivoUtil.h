// The console program's line-file tools: count, cut into numbered pieces, join pieces, number a
// register file, line lists and their sorted multiset difference and intersection.
#pragma once

#include <string>
#include <vector>

#include "console/Logger.h"
#include "platform/ConteoLineas.h"
#include "platform/MapaLineas.h"

namespace quarn {

class ArchivosLlamada;
class TextReader;
class TextWriter;

// Stateless between calls; every tool runs on the calling thread. The Logger is borrowed (may be
// null: such an instance writes no log line) and must outlive the object.
//
// Files go through the text-mode layer: a CR before an LF is not part of a line read, and every line
// written ends with CR LF. An output that cannot be created or written is reported on standard error
// and in the log; the tool then throws quarn::FinProceso(-1) (cut), or answers the failure to its
// caller (number, join, difference, intersection), who must end with a non-zero status.
class ArchivoUtil {
  public:
    ArchivoUtil() = default;
    explicit ArchivoUtil(Logger* logg) : log(logg) {}

    // The number of lines of `ruta`: every line end counts one, a last line without one counts one
    // more. When the file cannot be opened or read: a log line and quarn::FinProceso(-1) is thrown.
    // `mapa`, when given, receives what the count found (its `paso` as the caller set it) for a
    // cut of the same file.
    // `llamada`, when given, is the call that reads the file: it is opened where the call resolved it.
    int contarFilas(const std::string& ruta, quarn::MapaLineas* mapa = nullptr,
                    const quarn::ArchivosLlamada* llamada = nullptr);

    // Cuts the non-empty lines of `rutaTxt` into the pieces `rutaTxt` + 1..n and returns n, counting
    // empty pieces. A new piece starts at line number 1 and at every multiple of |`cantCorte`|;
    // with `serie` each line is written as its number, "<", the line.
    // REQUIRES: cantCorte != 0 (refused with quarn::FinProceso(-1)). A missing input throws it too.
    // A piece that is the input itself (a link to it) or a file of `corrida` (the validation run's
    // files, when given) is written apart; a piece that is another piece is refused (FinProceso(-1)).
    // On its own the cut places its pieces written apart at its end; within a run, the run does.
    // `mapa`, the count's map of the same file, lets the pieces be copied as raw bytes when the file
    // is still as counted and text mode would write it back unchanged; the pieces are the same.
    int cortarFilas(const std::string& rutaTxt, int cantCorte, bool serie,
                    const quarn::MapaLineas* mapa = nullptr, quarn::ArchivosLlamada* corrida = nullptr);

    // How many pieces the cut makes of `lineas` lines (empty lines counted) at `cantCorte` > 0 lines
    // per piece when no empty line falls on a boundary: a piece opens at line 1 and at every multiple
    // of cantCorte up to one past the last line, so the last may be empty.
    static long long piezasDeCorte(long long lineas, long long cantCorte);

    // Writes to `ficheroUnir` the non-empty lines of the pieces that `fichPrefijo` names with its first
    // "[N]" replaced by 1..`cantCorte`, in order; a piece that cannot be opened is reported on standard
    // output and skipped; within a run (`corrida` given) each is read where the run wrote it. An output
    // that is one of the pieces (same file, whatever the spelling), or a file the run reads, is written
    // beside it and put in its place at the end (on its own: at this join's end, and only when it
    // succeeded; within a run: when the run ends), so it holds the join of the pieces as they were.
    // Returns false, after reporting it, when the pattern has no "[N]" (nothing is written), or when the
    // output or a piece could not be written or read.
    [[nodiscard]] bool unirArchivos(const std::string& ficheroUnir, std::string fichPrefijo, int cantCorte,
                                    quarn::ArchivosLlamada* corrida = nullptr);

    // Numbers the non-empty lines of `ruta` into `ruta` + ".enu" as "<row>|<line>", field 4 replaced by
    // the record key above 30 separators and padded to 49 separators. Returns 0 when done, 1 when `ruta`
    // cannot be opened (the ".enu" is left empty), -1 when the ".enu" could not be written (reported).
    // A ".enu" that is the input itself (a link to it) is written apart and put in place at the end,
    // when the numbering succeeded.
    int enumerarArchivoTxt(const std::string& ruta);

    // Every line of `ruta` in order without its line end, empty lines kept; a final line end adds one
    // empty text, an empty file gives one empty text. A missing file: "Error: No se encontro el
    // archivo." on standard output and quarn::FinProceso(-1) is thrown. `llamada`, when given, is the
    // call that reads the file: it is opened where the call resolved it.
    std::vector<std::string> llenarLista(const char* ruta, const quarn::ArchivosLlamada* llamada = nullptr);

    // Writes the lines of `s1` that `s2` lacks (multisets, byte order) to `s3`, with progress lines on
    // standard output. Returns false when `s3` could not be written (reported).
    [[nodiscard]] bool diferencia(const std::string& s1, const std::string& s2, const std::string& s3);

    // Writes the lines common to `s11` and `s12` (multisets, byte order) to `s13` and to `s13` + ".txt".
    // `ticket` is not used. Returns false when an output could not be written (reported).
    [[nodiscard]] bool interseccion(const std::string& s11, const std::string& s12, const std::string& s13,
                                    const std::string& ticket);

    // The one decision over the outputs of `llamada` written apart (ArchivosLlamada::colocar), once the
    // call has read everything: placed when the call succeeded (`exito`), else discarded. Reports
    // ("ERROR:No se pudo escribir el archivo <output> (<reason>)") the one that cannot be placed.
    // Returns true when the call succeeded and every output was placed.
    bool colocarSalidas(quarn::ArchivosLlamada& llamada, bool exito);

    // Declares `rutas` as outputs of `llamada` before anything is written, `releidas` when the call reads
    // them back (ArchivosLlamada::agregarSalida). Two that are one file (or one that is the file of an
    // output declared before, or the log) are reported in the form above, naming both, and false is
    // returned.
    [[nodiscard]] bool declararSalidas(quarn::ArchivosLlamada& llamada, const std::vector<std::string>& rutas,
                                       bool releidas = false);

    // Notes the monthly log as the log of `llamada`: an output that is the log is refused.
    void notarLog(quarn::ArchivosLlamada& llamada) const;

  private:
    int generarCarSecuencia(std::string* text);
    // The cut of a file that `mapa` shows clean, by raw copies; -1 when it does not apply.
    int cortarCopiando(const std::string& rutaTxt, int cantCorte, const quarn::MapaLineas& mapa,
                       quarn::ArchivosLlamada& llamada);

    void registrar(const std::string& texto);
    bool cerrarSalida(quarn::TextWriter& salida, const std::string& ruta);
    bool escribirLineas(const quarn::LineasRepetidas& lineas, const std::string& ruta,
                        quarn::ArchivosLlamada& llamada);
    void reportarFallo(const std::string& mensaje, const std::string& detalle);
    [[noreturn]] void falloLectura(const quarn::TextReader& entrada, const std::string& ruta);

    Logger* log = nullptr;
};

}  // namespace quarn
