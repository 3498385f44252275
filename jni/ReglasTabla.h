// Applying a row of the library's document-type rule tables to a value: the mandatory and length
// tests shared with the console program (quarn::validaObligatorioLongitud), then the row's own
// pattern, written out in the row. The series and number rules of the voucher and of the modified document
// all read their rows this way and differ only in the codes they report.
#pragma once

#include <string>
#include <string_view>

namespace quarn::jni {

// The codes a row check reports besides 0 and 201 (an empty value on a mandatory row).
struct CodigosRegla {
    int longitud;  // the length is not `longitud` (fixed) or exceeds it
    int patron;    // the value does not match the row's pattern
};

// Checks `numSerie` against the series row of `tipo` (LISTA_COMPROBANTES_SERIE), whose fifth column is
// the pattern. A row of fewer than five columns (the empty rows of unlisted types) gives 0.
int aplicarReglaSerie(std::string_view numSerie, std::string_view tipo, CodigosRegla codigos);

// Checks `numCP` against the number row of `tipo` (LISTA_COMPROBANTES_NUMCP), whose fourth column is
// the pattern; for type "04" both "[MAXIMO]" in it become "8" when `numSerie` is exactly "E001", else
// "7". A row of fewer than four columns gives 0.
int aplicarReglaNumero(std::string_view numCP, std::string_view numSerie, std::string_view tipo,
                       CodigosRegla codigos);

}  // namespace quarn::jni
