// The library's rules for the currency (field 27) and the exchange rate (field 28) of a register row.
// Free functions without state: 0 when the field is acceptable, otherwise the inconsistency code.
#pragma once

#include <string>

namespace quarn::jni {

// Field 27: a three-character code of the currency list. Codes 201, 202, 203.
int validaMoneda(const std::string& moneda);
// Field 28: no rate for an empty currency or the accounting currency `modenaContabilidad`, a rate
// written as one digit, a point and three decimals for any other listed currency; an unlisted currency
// is not looked at. Codes 201, 202, 217, 229.
int validaTipoCambio(const std::string& tipoCambio, const std::string& moneda,
                     const std::string& modenaContabilidad);

}  // namespace quarn::jni
