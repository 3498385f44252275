// Routines shared by the console program and the JNI library: the sorted multiset difference and
// intersection of two line lists held in memory, and the plain record key. The tools that compare two
// line files without sorting both are in ConteoLineas.h and ListaArchivo.h.
//
//   std::vector<std::string> quarn::diff(std::vector<std::string>& A, std::vector<std::string>& B);
//   std::vector<std::string> quarn::intersection(std::vector<std::string>& A, std::vector<std::string>& B);
//   std::string quarn::getCodCar(std::string_view ruc, std::string_view tipDoc, std::string_view serie,
//                                std::string_view cod);
//
// Thread-safe: no state; distinct lists may be handled by distinct threads at the same time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quarn {

// Sorts `A` and `B` in place in ascending byte order (bytes compared as unsigned values, a prefix
// first) and returns A minus B as multisets: a line held m times in A and n times in B appears
// m - n times when m > n, else not at all. The result is sorted and its texts are copies from A.
std::vector<std::string> diff(std::vector<std::string>& A, std::vector<std::string>& B);

// Sorts `A` and `B` in place as diff does and returns their multiset intersection: a line held m
// times in A and n times in B appears min(m, n) times. The result is sorted; its texts are copies from A.
std::vector<std::string> intersection(std::vector<std::string>& A, std::vector<std::string>& B);

// Width of the document number in the plain record key.
inline constexpr size_t kAnchoNumeroClave = 10;

// The document number as the plain record key holds it, before its left padding: the last
// kAnchoNumeroClave characters of `cod`, or all of it when shorter (then padded with "0" to that width).
constexpr std::string_view numeroEnClave(std::string_view cod) {
    return cod.size() >= kAnchoNumeroClave ? cod.substr(cod.size() - kAnchoNumeroClave) : cod;
}

// The plain record key: `ruc` + `tipDoc` + `serie` taken unchanged, then the last 10 characters of
// "0000000000" + `cod`. 27 characters only when the first three parts have 11, 2 and 4.
std::string getCodCar(std::string_view ruc, std::string_view tipDoc, std::string_view serie,
                      std::string_view cod);

}  // namespace quarn
