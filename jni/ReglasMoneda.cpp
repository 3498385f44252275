/*
 * Checks a row's currency code and exchange rate against the currency list, returning 0 when
 * acceptable, else one finding code.
 */
#include "jni/ReglasMoneda.h"

#include "jni/TablasReglas.h"
#include "platform/CNumeros.h"
#include "rules/Utilitario.h"

namespace validadorquarn {

int validaMoneda(const std::string& moneda) {
    if (Utilitario::isNullorEmptyString(moneda)) return 201;
    if (moneda.size() != 3) return 202;
    if (!enLista(LISTA_COD_MONEDAS, moneda)) return 203;
    return 0;
}

int validaTipoCambio(const std::string& tipoCambio, const std::string& moneda,
                     const std::string& modenaContabilidad) {
    const bool sinTipo = Utilitario::isNullorEmptyString(tipoCambio);
    // With no currency, only an empty rate is accepted.
    if (Utilitario::isNullorEmptyString(moneda)) return sinTipo ? 0 : 202;
    // An unlisted currency leaves the rate unexamined, whatever it holds.
    if (!enLista(LISTA_COD_MONEDAS, moneda)) return 0;
    if (moneda == modenaContabilidad) return sinTipo ? 0 : 229;
    if (sinTipo) return 201;
    // A rate that reads as negative gets one more byte for its sign: "1.234" needs 5, "-1.234"
    // needs 6.
    const size_t longitud = quarn::cAtof(tipoCambio) < 0 ? 6 : 5;
    if (tipoCambio.size() != longitud) return 202;
    if (!Utilitario().validarDecimales(1, 3, tipoCambio, NUM_POSITIVO)) return 217;
    return 0;
}

}  // namespace validadorquarn
