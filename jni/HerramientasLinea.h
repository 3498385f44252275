// The library's line tools behind its native methods: cut a file into parts, count its lines, read a
// line list, and the difference, intersection and comparison of two line files. Every file goes
// through the platform's text mode. Messages go to standard output as the host expects them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarn::jni {

// Cuts rutaCarpeta + archivo into parts base + ".1", ".2" ... of cantCorte lines each (the last one
// may hold fewer, or none), copying every line with its line end, empty lines included. Returns the
// part paths, part 1 first. Returns no path when cantCorte is 0 or less (no part is created) or when
// the input cannot be read or a part cannot be written (reported; the parts made so far stay). A part
// that is the input itself (a link to it) is written apart and put in place once the input is read.
std::vector<std::string> cortarArchivo(const std::string& rutaCarpeta, const std::string& archivo,
                                       int cantCorte);

// The number of lines of `ruta` (a last line without a line end counts), also printed as
// "Numero de Lineas en <ruta>: <n>". -1 when the file cannot be opened or read (reported).
int contarFilas(const std::string& ruta);

// The lines of `ruta`, in order, without their line ends (a last line without one included; a final
// line end adds no empty line); prints their count. A file that cannot be opened prints the
// missing-file message and gives an empty list.
std::vector<std::string> llenarLista(const char* ruta);

// Writes to s3 the lines of s1's line list that s2's lacks, as multisets, sorted by byte value; a
// missing file is an empty list. An s3 that is s1 or s2 is written apart and put in place only when
// neither input was left unread (one that exists but could not be read whole).
void diff(const std::string& s1, const std::string& s2, const std::string& s3);

// Sets NUM_TICKET to `ticket` first; then writes the common lines of the line lists of s11 and s12
// (multiset intersection, sorted) to s13 + ".txt" as they are, and their short comparison lines,
// numbered from 1, to s13.
void interseccion(const std::string& s11, const std::string& s12, const std::string& s13,
                  const std::string& ticket);

// The short comparison line of the common line `linea` with running number `numero`, without a line
// end: 39 "|"-separated fields taken from the line's own fields (a field the line lacks is empty) and
// the current NUM_TICKET, ending with "|".
std::string lineaComparacionCorta(std::string_view linea, long long numero);

// Prints the four paths; writes to s3 "-" + each line of s1 minus s2, then "+" + each line of s2 minus
// s1, and to s4 the common lines, each sorted, with the progress texts of the comparison.
void compararArchivos(const std::string& s1, const std::string& s2, const std::string& s3,
                      const std::string& s4);

}  // namespace quarn::jni
