// The library's rules for the currency (field 27) and the exchange rate (field 28) of a register row.
// Free functions without state: 0 when the field is acceptable, otherwise the inconsistency code.
#pragma once

#include <string_view>

namespace quarn::jni {

// Field 27: a three-character code of the currency list. Codes 201, 202, 203.
int validaMoneda(std::string_view moneda);
// Field 28: no rate for an empty currency or the accounting currency `modenaContabilidad`, a rate
// written as one digit, a point and three decimals for any other listed currency; an unlisted currency
// is not looked at. Codes 201, 202, 217, 229.
int validaTipoCambio(std::string_view tipoCambio, std::string_view moneda,
                     std::string_view modenaContabilidad);

}  // namespace quarn::jni
