/*
 * Decides emptiness and the signed form once, when built; the number itself is parsed on first
 * demand and kept, so each later question reuses it.
 */
#include "jni/MontoLeido.h"

#include "jni/UtilitariosJni.h"
#include "platform/CNumeros.h"
#include "rules/FormaNumero.h"

namespace quarn::jni {

MontoLeido::MontoLeido(std::string_view texto)
    : texto_(texto),
      vacio_(esVacio(texto)),
      // validarDecimales(12, 2, texto, NUM_POSNEG) without its second emptiness test.
      formaConSigno_(!vacio_ && quarn::tieneFormaNumero(texto, quarn::SignoForma::Opcional, 12, 2)) {}

double MontoLeido::valor() const {
    if (!valor_) valor_ = quarn::cAtof(texto_);
    return *valor_;
}

bool MontoLeido::negativo() const {
    // The cheap search for a "-" runs first, so a text without one is never parsed here.
    return texto_.find('-') != std::string_view::npos && valor() < 0;
}

quarn::Cantidad MontoLeido::cantidad() const {
    if (vacio_) return quarn::Cantidad(0.0, quarn::Decimal::entero(0));
    return quarn::Cantidad(valor(), quarn::Decimal::deTexto(texto_));
}

}  // namespace quarn::jni
