// Reads the parts of README.md that the README tests check: the fenced blocks and the tables marked with
// a line "<!-- tested: NAME -->" right above them.
#pragma once

#include <string>
#include <vector>

namespace readme {

// The whole of README.md (its path is given by the build as QUARN_README).
std::string leer();

// The text of the fenced block right after the marker of `nombre`, without its fence lines; empty, with
// a test failure recorded, when the README has no such block.
std::string bloqueMarcado(const std::string& texto, const std::string& nombre);

// The body rows of the table right after the marker of `nombre` (its header and rule left out), each as
// its cells trimmed of blanks and of the backticks of code spans; a test failure is recorded when the
// README has no such table, or a row whose cell count differs from the header's.
std::vector<std::vector<std::string>> tablaMarcada(const std::string& texto, const std::string& nombre);

// `celda` cut at each ", " (an empty cell gives no piece).
std::vector<std::string> lista(const std::string& celda);

}  // namespace readme
