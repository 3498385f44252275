#include "jni/ValidaFuncional.h"

#include <string_view>

#include "platform/CNumeros.h"
#include "rules/Utilitario.h"

namespace validadorquarn {

namespace {
// An amount field read as a number: 0 when empty.
double monto(const std::string& texto) {
    return Utilitario::isNullorEmptyString(texto) ? 0.0 : quarn::cAtof(texto);
}
}  // namespace

std::string validaFuncional_cod101(const std::string& tipoCP, const std::string& biGravado,
                                   const std::string& igvConsignado, const std::string& dsctoBi,
                                   const std::string& isc, const std::string& TASA_MONTO_IGV) {
    // The check runs on the types outside the list: the listed ones never pass the document-type rule,
    // so checking only them would never report anything.
    if (std::string_view(kTiposSinControlIgv).find(tipoCP) != std::string_view::npos) return {};
    const double mtoBiGrav = monto(biGravado) - monto(dsctoBi) + monto(isc);
    const double igvCalculado = quarn::cAtof(TASA_MONTO_IGV) * mtoBiGrav;
    const double igv = monto(igvConsignado);
    if (igvCalculado == igv) return {};
    const double diferencia = igvCalculado - igv;
    return quarn::formatoF(diferencia > 0 ? diferencia : 0.0);
}

}  // namespace validadorquarn
