// How the functional checks read an amount field of the register.
#pragma once

#include <string_view>

#include "platform/CNumeros.h"
#include "platform/CantidadDecimal.h"
#include "rules/Utilitario.h"

namespace quarn {

// 0 when nothing is left of `texto` once trimmed, else the number atof reads from it in the "C" locale
// (0 when the text has no leading number).
inline double leerMonto(std::string_view texto) {
    return Utilitario::isNullorEmptyString(texto) ? 0.0 : cAtof(texto);
}

// The amount leerMonto reads, with its exact decimal when `texto` is a plain decimal (an empty text is
// exactly 0): for the checks that compare amounts by their decimal value.
inline Cantidad leerCantidad(std::string_view texto) {
    return Utilitario::isNullorEmptyString(texto) ? Cantidad(0.0, Decimal::entero(0))
                                                  : Cantidad::deTexto(texto);
}

// As leerCantidad; `partes` holds the pieces of `texto` when it is a plain decimal that was read (see
// Cantidad::deTexto), else nothing.
inline Cantidad leerCantidad(std::string_view texto, std::optional<PartesDecimal>& partes) {
    if (!Utilitario::isNullorEmptyString(texto)) return Cantidad::deTexto(texto, partes);
    partes.reset();
    return Cantidad(0.0, Decimal::entero(0));
}

}  // namespace quarn
