// The written forms of numbers that the amount and rate rules accept, recognised by a plain scan: the
// same answers as their patterns, at a small part of a pattern match's cost on every amount of a row.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/NumeroSimple.h"

namespace quarn {

// Whether a number's form has no minus sign, may have one, or must have one.
enum class SignoForma { Sin, Opcional, Obligatorio };

// What one scan finds of a text: whether the whole of it has the form "-?\d+(\.\d+)?" (`decimal`), and
// then whether it starts with "-" and how many digits stand before and after the "." (0 without one).
struct PartesNumero {
    bool decimal = false;
    bool menos = false;
    size_t enteros = 0;
    size_t decimales = 0;
};
PartesNumero partesNumero(std::string_view texto);
// The same for a text leerDecimalSimple accepted, from its pieces, without a second scan.
inline PartesNumero partesNumero(const PartesDecimal& partes) {
    return {true, partes.negativo, static_cast<size_t>(partes.enteros),
            static_cast<size_t>(partes.decimales)};
}

// tieneFormaNumero's answer for a text whose scan gave `partes`.
inline bool cumpleForma(const PartesNumero& partes, SignoForma signo, size_t maxEnteros,
                        size_t maxDecimales) {
    const bool signoAdmitido = partes.menos ? signo != SignoForma::Sin : signo != SignoForma::Obligatorio;
    return partes.decimal && signoAdmitido && partes.enteros <= maxEnteros &&
           partes.decimales <= maxDecimales;
}

// True when the whole of `texto` is a "-" as `signo` allows, 1 to `maxEnteros` ASCII digits, then
// optionally a "." and 1 to `maxDecimales` ASCII digits: what the whole-text pattern
// "-?\d{1,E}([\.]\d{1,D})?" (with or without its "-?") matches.
bool tieneFormaNumero(std::string_view texto, SignoForma signo, size_t maxEnteros, size_t maxDecimales);

// The console program's fixed number-format test of `numero` as received: `tipoNumerico` 1
// POSNEG_NUMBER, 2 NEG_NUMBER, 3 POS_NUMBER, 4 NUMBER_TC; false for other selectors and for a text
// that is empty once trimmed.
bool tieneFormaFija(std::string_view numero, int tipoNumerico);

// True when `texto` has the form of REGEX_DECIMAL: an optional "-", digits, optionally "." and digits.
bool esNumeroDecimal(std::string_view texto);

}  // namespace quarn
