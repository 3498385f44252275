#include "jni/ReglasMonedaJni.h"

#include <string_view>

#include "jni/TablasReglasJni.h"
#include "jni/UtilitariosJni.h"
#include "rules/CodigosHallazgo.h"
#include "rules/Utilitario.h"
#include "rules/VentanasLista.h"

namespace quarn::jni {

namespace {

// Every three-character window of the currency list, commas included: the same answer as searching
// the list text, without scanning its 1,099 characters for every row.
const quarn::VentanasLista<3>& tripletesMonedas() {
    static const quarn::VentanasLista<3> tripletes(LISTA_COD_MONEDAS);
    return tripletes;
}

// True when `moneda` occurs in the currency list text.
bool monedaListada(std::string_view moneda) {
    if (moneda.size() == 3) return tripletesMonedas().posicion(moneda) >= 0;
    return enLista(LISTA_COD_MONEDAS, moneda);
}

}  // namespace

int validaMoneda(std::string_view moneda) {
    if (esVacio(moneda)) return kCodigoVacio;
    if (moneda.size() != 3) return kCodigoLongitud;
    if (!monedaListada(moneda)) return kCodigoForma;
    return 0;
}

int validaTipoCambio(std::string_view tipoCambio, std::string_view moneda,
                     std::string_view modenaContabilidad) {
    const bool sinTipo = esVacio(tipoCambio);
    if (esVacio(moneda)) return sinTipo ? 0 : kCodigoLongitud;
    if (!monedaListada(moneda)) return 0;
    if (moneda == modenaContabilidad) return sinTipo ? 0 : kCodigoTipoCambioMonedaContable;
    if (sinTipo) return kCodigoVacio;
    const size_t longitud = leeNegativo(tipoCambio) ? 6 : 5;
    if (tipoCambio.size() != longitud) return kCodigoLongitud;
    if (!Utilitario::validarDecimales(1, 3, tipoCambio, NUM_POSITIVO)) return kCodigoTipoCambio;
    return 0;
}

}  // namespace quarn::jni
