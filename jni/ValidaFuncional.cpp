#include "jni/ValidaFuncional.h"

#include <string_view>

#include "platform/CNumeros.h"
#include "rules/LecturaMonto.h"

namespace quarn::jni {

namespace {
using quarn::Cantidad;
using quarn::leerCantidad;
}  // namespace

std::string validaFuncional_cod101(const std::string& tipoCP, const std::string& biGravado,
                                   const std::string& igvConsignado, const std::string& dsctoBi,
                                   const std::string& isc, const std::string& TASA_MONTO_IGV) {
    // The check runs on the types outside the list: the listed ones never pass the document-type rule,
    // so checking only them would never report anything.
    if (std::string_view(kTiposSinControlIgv).find(tipoCP) != std::string_view::npos) return {};
    const Cantidad mtoBiGrav = leerCantidad(biGravado) - leerCantidad(dsctoBi) + leerCantidad(isc);
    // Decimal amounts are not exact in binary (0.18 x 33.50 is 6.029999999999999): equal decimal values
    // are equal. Infinities and NaN compare as doubles do.
    const Cantidad igvCalculado = Cantidad::deTexto(TASA_MONTO_IGV) * mtoBiGrav;
    const Cantidad igv = leerCantidad(igvConsignado);
    if (quarn::igual(igvCalculado, igv)) return {};
    const double diferencia = igvCalculado.valor() - igv.valor();
    return quarn::formatoF(diferencia > 0 ? diferencia : 0.0);
}

}  // namespace quarn::jni
