// The seven functionalities of appQuarnC's command line, one function each. main dispatches to them by
// exact name; adding a functionality means adding a function here and a row to main's table.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/ArchivoUtil.h"
#include "console/Logger.h"

namespace quarn {

// What a functionality works with: main's log and file tools, and the positional arguments that follow
// the functionality name on the command line.
struct Contexto {
    Logger& log;
    ArchivoUtil& archivoUtil;
    const std::vector<std::string>& argumentos;
};

// A functionality's outcome: the status to end with at once (no closing line), or, when there is none,
// main writes its closing log line and then ends with alCerrar() (0 unless a run completed with a
// failure of its own to report).
class Resultado {
  public:
    // Closing line, then status 0.
    Resultado(std::nullopt_t) {}  // implicit: `return std::nullopt;`
    // Status `estado` at once, no closing line.
    Resultado(int estado) : inmediato_(estado) {}  // implicit: `return -1;`
    // Closing line, then status `estado`.
    static Resultado completoCon(int estado) {
        Resultado r(std::nullopt);
        r.alCerrar_ = estado;
        return r;
    }

    // The status to end with at once, or none.
    const std::optional<int>& inmediato() const { return inmediato_; }
    // The status to end with after the closing line.
    int alCerrar() const { return alCerrar_; }

  private:
    std::optional<int> inmediato_;
    int alCerrar_ = 0;
};

// Ends a command whose register `ruta` another run holds (BloqueoRegistro), before it writes anything:
// "ERROR:" and the reason on standard output (with a line end) and in the log; -1 at once.
Resultado rechazarRegistroOcupado(const Contexto& ctx, const std::string& ruta);

// "wc" path: prints the line count, bare.
Resultado ejecutarWc(const Contexto& ctx);
// "split" path size [s]: cuts into pieces path1..pathn and prints n, bare; -1 at once, nothing
// written, when a run holds the register `path` (BloqueoRegistro), which the cut holds while it lasts.
Resultado ejecutarSplit(const Contexto& ctx);
// "join" output pattern count: joins the pieces the pattern names with "[N]" = 1..count.
Resultado ejecutarJoin(const Contexto& ctx);
// "enum" path: numbers the register into path + ".enu"; always ends with the tool's result. -1, nothing
// written, when a run holds the register path + ".enu" (BloqueoRegistro), which enum holds while it lasts.
Resultado ejecutarEnum(const Contexto& ctx);
// "diff" first second output: the lines of first that second lacks.
Resultado ejecutarDiff(const Contexto& ctx);
// "intersec" first second output ticket: the common lines, at output and output + ".txt".
Resultado ejecutarIntersec(const Contexto& ctx);
// "valida-parametrico" folder file origin type [pieces]: the validation run; -1 at once, nothing
// written, when another run holds the register (BloqueoRegistro).
Resultado ejecutarValidaParametrico(const Contexto& ctx);

}  // namespace quarn
