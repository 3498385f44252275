// The library's rules for the document that a credit or debit note modifies (fields 29 to 32, one
// value each), the project identifier (field 33) and the free fields (34 and on). Free functions
// without state: 0 when the field is acceptable, otherwise the inconsistency code of the one finding.
#pragma once

#include <string_view>

namespace quarn::jni {

// Field 29: a note's modified document is dated YYYY-MM-DD, not after the period and not after the
// note's own issue date `fechaEmision` (field 5); other types leave it empty. Codes 201, 202, 206, 208, 234.
int validaFechaEmisionMod(std::string_view fechaEmisionMod, std::string_view fechaEmision,
                          std::string_view tipoCP, std::string_view PER_PERI_TRIBUTA);
// Field 30: a note's modified type is a listed two-digit type or the fee receipt "02", which a credit
// note cannot modify; other types leave it empty. Codes 201, 202, 203, 228.
int validaTipoCpMod(std::string_view tipoCpMod, std::string_view tipoCp);
// Field 31: a note's modified series follows the series rule of the modified type `tipoCPMod`; other
// types leave it empty. Codes 201, 202, 213.
int validaNumSerieMod(std::string_view numSerie, std::string_view tipoCP, std::string_view tipoCPMod);
// Field 32: a note's modified number follows the number rule of the modified type, whose series is
// `numSerieMod`; other types leave it empty. Codes 201, 202, 203.
int validaNumCPMod(std::string_view numCP, std::string_view tipoCP, std::string_view tipoCPMod,
                   std::string_view numSerieMod);
// Field 33: up to 50 letters and digits, or empty. Codes 202, 203.
int validaIdProyecto(std::string_view idProyecto);
// A free field: up to 200 letters, or empty. Code 202.
int validaCLU(std::string_view clu);

}  // namespace quarn::jni
