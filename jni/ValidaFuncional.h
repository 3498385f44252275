// The library's IGV-amount check (finding 101): the declared IGV against the rate times the taxable base.
#pragma once

#include <string>
#include <string_view>

#include "jni/MontoLeido.h"
#include "platform/CantidadDecimal.h"

namespace quarn::jni {

// The document types the IGV-amount check leaves alone, a code list searched as the others are.
inline constexpr const char* kTiposSinControlIgv = "50,52,53";

// For a record whose type `tipoCP` is not in kTiposSinControlIgv: the empty text when the IGV
// `igvConsignado` equals `TASA_MONTO_IGV` x (`biGravado` - `dsctoBi` + `isc`), by decimal value when all
// are plain decimals and in double precision otherwise (quarn::igual); otherwise the
// amount by which the computed IGV exceeds the declared one ("%f", 0.000000 when it does not). Every
// number is read as atof reads it in the "C" locale; an empty amount is 0. Other types: the empty text.
std::string validaFuncional_cod101(const std::string& tipoCP, const std::string& biGravado,
                                   const std::string& igvConsignado, const std::string& dsctoBi,
                                   const std::string& isc, const std::string& TASA_MONTO_IGV);

// The same check on amounts the row check has already read, with the rate read once for the run
// (Cantidad::deTexto of TASA_MONTO_IGV).
std::string validaFuncional_cod101(std::string_view tipoCP, const MontoLeido& biGravado,
                                   const MontoLeido& igvConsignado, const MontoLeido& dsctoBi,
                                   const MontoLeido& isc, const quarn::Cantidad& tasa);

}  // namespace quarn::jni
