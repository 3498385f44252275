// The library's line tools behind its native methods: cut a file into parts, count its lines, read a
// line list, and the difference, intersection and comparison of two line files. Every file goes
// through the platform's text mode. Messages go to standard output as the host expects them.
#pragma once

#include <string>
#include <vector>

namespace validadorquarn {

// Cuts rutaCarpeta + archivo into parts base + ".1", ".2" ... of cantCorte lines each (the last one
// may hold fewer, or none), copying every line with its line end, empty lines included. Returns the
// part paths, part 1 first. Returns no path when cantCorte is 0 or less (no part is created) or when
// the input cannot be read or a part cannot be written (reported; the parts made so far stay).
std::vector<std::string> cortarArchivo(const std::string& rutaCarpeta, const std::string& archivo,
                                       int cantCorte);

// The number of lines of `ruta` (a last line without a line end counts), also printed as
// "Numero de Lineas en <ruta>: <n>". -1 when the file cannot be opened or read (reported).
int contarFilas(const std::string& ruta);

// The lines of `ruta` that end with a line feed, in order, without it; prints their count. A file that
// cannot be opened prints the missing-file message and gives an empty list.
std::vector<std::string> llenarLista(const char* ruta);

}  // namespace validadorquarn
