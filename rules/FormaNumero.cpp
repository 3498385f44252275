/*
 * Recognises number forms with one left-to-right scan instead of a pattern match: partesNumero
 * splits a text into sign, integer digits and decimal digits, and tieneFormaNumero checks those
 * counts against a sign rule and limits. tieneFormaFija maps the console's numeric selectors onto
 * such limits, and esNumeroDecimal drops the limits.
 */
#include "rules/FormaNumero.h"

#include <cstdint>

#include "rules/Utilitario.h"

namespace quarn {

namespace {
// The length of the run of ASCII digits of `texto` from `i` on.
size_t digitosDesde(std::string_view texto, size_t i) {
    size_t n = 0;
    while (i + n < texto.size() && texto[i + n] >= '0' && texto[i + n] <= '9') ++n;
    return n;
}
}  // namespace

PartesNumero partesNumero(std::string_view texto) {
    PartesNumero partes;
    size_t i = 0;
    partes.menos = !texto.empty() && texto[0] == '-';
    if (partes.menos) ++i;
    partes.enteros = digitosDesde(texto, i);
    // No digit after the optional "-" (as in "", "-" or ".5") leaves decimal false.
    if (partes.enteros == 0) return partes;
    i += partes.enteros;
    // Digits reaching the end make a whole number: decimal true, decimales 0.
    if (i == texto.size()) {
        partes.decimal = true;
        return partes;
    }
    if (texto[i] != '.') return partes;
    partes.decimales = digitosDesde(texto, ++i);
    // "12." fails (no decimals), and so does "1.5x" (text left after the decimals).
    partes.decimal = partes.decimales > 0 && i + partes.decimales == texto.size();
    return partes;
}

bool tieneFormaNumero(std::string_view texto, SignoForma signo, size_t maxEnteros, size_t maxDecimales) {
    return cumpleForma(partesNumero(texto), signo, maxEnteros, maxDecimales);
}

bool tieneFormaFija(std::string_view numero, int tipoNumerico) {
    if (Utilitario::isNullorEmptyString(numero)) return false;
    switch (tipoNumerico) {
        case 1:
            return tieneFormaNumero(numero, SignoForma::Opcional, 12, 2);
        case 2:
            return tieneFormaNumero(numero, SignoForma::Obligatorio, 12, 2);
        case 3:
            return tieneFormaNumero(numero, SignoForma::Sin, 12, 2);
        case 4:
            return tieneFormaNumero(numero, SignoForma::Sin, 1, 3);
        default:
            return false;
    }
}

bool esNumeroDecimal(std::string_view texto) {
    // SIZE_MAX removes both digit-count limits, leaving only the form and an optional sign.
    return tieneFormaNumero(texto, SignoForma::Opcional, SIZE_MAX, SIZE_MAX);
}

}  // namespace quarn
