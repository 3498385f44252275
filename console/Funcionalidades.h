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

// A functionality's outcome: empty when main is to write its closing log line and end with status 0,
// else the status to end with at once (no closing line).
using Resultado = std::optional<int>;

// "wc" path: prints the line count, bare.
Resultado ejecutarWc(const Contexto& ctx);
// "split" path size [s]: cuts into pieces path1..pathn and prints n, bare.
Resultado ejecutarSplit(const Contexto& ctx);
// "join" output pattern count: joins the pieces the pattern names with "[N]" = 1..count.
Resultado ejecutarJoin(const Contexto& ctx);
// "enum" path: numbers the register into path + ".enu"; always ends with the tool's result.
Resultado ejecutarEnum(const Contexto& ctx);
// "diff" first second output: the lines of first that second lacks.
Resultado ejecutarDiff(const Contexto& ctx);
// "intersec" first second output ticket: the common lines, at output and output + ".txt".
Resultado ejecutarIntersec(const Contexto& ctx);
// "valida-parametrico" folder file origin type [pieces]: the validation run.
Resultado ejecutarValidaParametrico(const Contexto& ctx);

}  // namespace quarn
