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

bool tieneFormaNumero(std::string_view texto, SignoForma signo, size_t maxEnteros, size_t maxDecimales) {
    size_t i = 0;
    const bool menos = !texto.empty() && texto[0] == '-';
    if (menos) {
        if (signo == SignoForma::Sin) return false;
        ++i;
    } else if (signo == SignoForma::Obligatorio) {
        return false;
    }
    const size_t enteros = digitosDesde(texto, i);
    if (enteros == 0 || enteros > maxEnteros) return false;
    i += enteros;
    if (i == texto.size()) return true;
    if (texto[i] != '.') return false;
    const size_t decimales = digitosDesde(texto, ++i);
    return decimales > 0 && decimales <= maxDecimales && i + decimales == texto.size();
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
    return tieneFormaNumero(texto, SignoForma::Opcional, SIZE_MAX, SIZE_MAX);
}

}  // namespace quarn
