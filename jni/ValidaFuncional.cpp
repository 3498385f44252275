#include "jni/ValidaFuncional.h"

#include "platform/CNumeros.h"
#include "rules/BusquedaLista.h"

namespace quarn::jni {

using quarn::Cantidad;

std::string validaFuncional_cod101(std::string_view tipoCP, const MontoLeido& biGravado,
                                   const MontoLeido& igvConsignado, const MontoLeido& dsctoBi,
                                   const MontoLeido& isc, const Cantidad& tasa) {
    // The check runs on the types outside the list: the listed ones never pass the document-type rule,
    // so checking only them would never report anything.
    if (quarn::posicionEnLista(kTiposSinControlIgv, tipoCP) >= 0) return {};
    const Cantidad mtoBiGrav = biGravado.cantidad() - dsctoBi.cantidad() + isc.cantidad();
    // Decimal amounts are not exact in binary (0.18 x 33.50 is 6.029999999999999): equal decimal values
    // are equal. Infinities and NaN compare as doubles do.
    const Cantidad igvCalculado = tasa * mtoBiGrav;
    const Cantidad igv = igvConsignado.cantidad();
    if (quarn::igual(igvCalculado, igv)) return {};
    const double diferencia = igvCalculado.valor() - igv.valor();
    return quarn::formatoF(diferencia > 0 ? diferencia : 0.0);
}

std::string validaFuncional_cod101(const std::string& tipoCP, const std::string& biGravado,
                                   const std::string& igvConsignado, const std::string& dsctoBi,
                                   const std::string& isc, const std::string& TASA_MONTO_IGV) {
    return validaFuncional_cod101(std::string_view(tipoCP), MontoLeido(biGravado), MontoLeido(igvConsignado),
                                  MontoLeido(dsctoBi), MontoLeido(isc), Cantidad::deTexto(TASA_MONTO_IGV));
}

}  // namespace quarn::jni
