// Currency and exchange-rate rules (fields 27 and 28) and the written form of an exchange rate.
#include "platform/CNumeros.h"
#include "rules/Catalogo.h"
#include "rules/CodigosHallazgo.h"
#include "rules/ValidacionDataArchivoPlano.h"
#include "rules/VentanasLista.h"

namespace quarn {

namespace {
// The validarDecimales mode of the exchange-rate form NUMBER_TC (one digit, "." and up to three).
constexpr int kNumeroTipoCambio = 4;

bool esMonedaConocida(std::string_view moneda) {
    // Three characters, the usual width, are looked up in the list's windows instead of its 1,099 bytes.
    static const quarn::VentanasLista<3> monedas(quarn::LISTA_COD_MONEDAS);
    if (moneda.size() == 3) return monedas.posicion(moneda) >= 0;
    return quarn::posicionEnLista(quarn::LISTA_COD_MONEDAS, moneda) >= 0;
}
}  // namespace

int ValidacionDataArchivoPlano::validaMoneda(std::string_view moneda) const {
    if (utilitario.isNullorEmptyString(moneda)) return kCodigoVacio;
    if (moneda.size() != 3) return kCodigoLongitud;
    if (!esMonedaConocida(moneda)) return kCodigoForma;
    return 0;
}

int ValidacionDataArchivoPlano::validaTipoCambio(std::string_view tipoCambio, std::string_view moneda,
                                                 std::string_view modenaContabilidad) const {
    if (utilitario.isNullorEmptyString(moneda)) return kCodigoVacio;
    // An unknown currency is reported by the currency check alone.
    if (!esMonedaConocida(moneda)) return 0;
    bool tasaVacia = utilitario.isNullorEmptyString(tipoCambio);
    if (moneda == modenaContabilidad) return tasaVacia ? 0 : kCodigoTipoCambioMonedaContable;
    if (tasaVacia) return kCodigoVacio;
    double tasa = quarn::cAtof(tipoCambio);
    if ((tasa >= 0 && tipoCambio.size() != 5) || (tasa < 0 && tipoCambio.size() != 6)) return kCodigoLongitud;
    if (validarFormatoTipoCambio(tipoCambio) != 0) return kCodigoForma;
    if (!validarDecimales(1, 3, tipoCambio, kNumeroTipoCambio)) return kCodigoTipoCambio;
    return 0;
}

int ValidacionDataArchivoPlano::validarFormatoTipoCambio(std::string_view valor) const {
    if (!isNumericDecimal(valor)) return kCodigoForma;
    size_t punto = valor.find('.');
    // REGEX_DECIMAL allows at most one ".", so the value splits into two pieces exactly when it has one.
    if (punto == std::string_view::npos) return kCodigoForma;
    size_t enteros = valor.front() == '-' ? punto - 1 : punto;
    size_t decimales = valor.size() - punto - 1;
    return enteros == 1 && decimales == 3 ? 0 : kCodigoForma;
}

}  // namespace quarn
