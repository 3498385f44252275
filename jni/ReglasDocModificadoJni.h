// The library's rules for the document that a credit or debit note modifies (fields 29 to 32, one
// value each), the project identifier (field 33) and the free fields (34 and on). Free functions
// without state: 0 when the field is acceptable, otherwise the inconsistency code of the one finding.
#pragma once

#include <string>

namespace quarn::jni {

// Field 29: a note's modified document is dated YYYY-MM-DD, not after the period and not after the
// note's own issue date `fechaEmision` (field 5); other types leave it empty. Codes 201, 202, 206, 208, 234.
int validaFechaEmisionMod(const std::string& fechaEmisionMod, const std::string& fechaEmision,
                          const std::string& tipoCP, const std::string& PER_PERI_TRIBUTA);
// Field 30: a note's modified type is a listed two-digit type or the fee receipt "02", which a credit
// note cannot modify; other types leave it empty. Codes 201, 202, 203, 228.
int validaTipoCpMod(const std::string& tipoCpMod, const std::string& tipoCp);
// Field 31: a note's modified series follows the series rule of the modified type `tipoCPMod`; other
// types leave it empty. Codes 201, 202, 213.
int validaNumSerieMod(const char* numSerie, const std::string& tipoCP, const std::string& tipoCPMod);
// Field 32: a note's modified number follows the number rule of the modified type, whose series is
// `numSerieMod`; other types leave it empty. Codes 201, 202, 203.
int validaNumCPMod(const char* numCP, const std::string& tipoCP, const std::string& tipoCPMod,
                   const std::string& numSerieMod);
// Field 33: up to 50 letters and digits, or empty. Codes 202, 203.
int validaIdProyecto(const std::string& idProyecto);
// A free field: up to 200 letters, or empty. Code 202.
int validaCLU(const std::string& clu);

}  // namespace quarn::jni
