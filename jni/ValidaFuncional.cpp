#include "jni/ValidaFuncional.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string_view>

#include "platform/CNumeros.h"
#include "rules/LecturaMonto.h"

namespace validadorquarn {

namespace {
using quarn::leerMonto;

// Decimal amounts are not exact in binary: 0.18 x 33.50 gives 6.029999999999999, not 6.03. Two
// amounts count as equal when they differ by less than half a unit of the printed precision (six
// decimals) or by no more than the rounding error that amounts of their size carry.
bool mismoMonto(double a, double b) {
    const double escala = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) <= std::max(5e-7, 16 * DBL_EPSILON * escala);
}
}  // namespace

std::string validaFuncional_cod101(const std::string& tipoCP, const std::string& biGravado,
                                   const std::string& igvConsignado, const std::string& dsctoBi,
                                   const std::string& isc, const std::string& TASA_MONTO_IGV) {
    // The check runs on the types outside the list: the listed ones never pass the document-type rule,
    // so checking only them would never report anything.
    if (std::string_view(kTiposSinControlIgv).find(tipoCP) != std::string_view::npos) return {};
    const double mtoBiGrav = leerMonto(biGravado) - leerMonto(dsctoBi) + leerMonto(isc);
    const double igvCalculado = quarn::cAtof(TASA_MONTO_IGV) * mtoBiGrav;
    const double igv = leerMonto(igvConsignado);
    if (mismoMonto(igvCalculado, igv)) return {};
    const double diferencia = igvCalculado - igv;
    return quarn::formatoF(diferencia > 0 ? diferencia : 0.0);
}

}  // namespace validadorquarn
