#include "platform/NumeroSimple.h"

#include <cstdint>

namespace quarn {

namespace {

constexpr int kDigitosExactos = 15;  // 10^15 - 1 < 2^53: every such mantissa is an exact double
constexpr double kPotencias[kDigitosExactos + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

inline bool esDigito(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool leerDecimalSimple(std::string_view texto, double& valor, PartesDecimal& partes) {
    size_t i = 0;
    const bool negativo = !texto.empty() && texto[0] == '-';
    if (negativo) ++i;
    uint64_t mantisa = 0;
    int digitos = 0;
    int decimales = -1;  // digits after the ".", -1 while no "." has been seen
    for (; i < texto.size(); ++i) {
        const char c = texto[i];
        if (esDigito(c)) {
            if (++digitos > kDigitosExactos) return false;
            mantisa = mantisa * 10 + static_cast<uint64_t>(c - '0');
            if (decimales >= 0) ++decimales;
        } else if (c == '.' && decimales < 0 && digitos > 0) {
            decimales = 0;
        } else {
            return false;
        }
    }
    // No digit at all, or a "." with no digit after it: left to strtod.
    if (digitos == 0 || decimales == 0) return false;
    double v = static_cast<double>(mantisa);
    if (decimales > 0) v /= kPotencias[decimales];
    valor = negativo ? -v : v;
    partes = {mantisa, decimales < 0 ? 0 : decimales, negativo};
    return true;
}

bool leerDecimalSimple(std::string_view texto, double& valor) {
    PartesDecimal partes;
    return leerDecimalSimple(texto, valor, partes);
}

bool leerEnteroSimple(std::string_view texto, int& valor) {
    size_t i = 0;
    const bool negativo = !texto.empty() && texto[0] == '-';
    if (negativo) ++i;
    const size_t digitos = texto.size() - i;
    if (digitos == 0 || digitos > 9) return false;
    int v = 0;
    for (; i < texto.size(); ++i) {
        if (!esDigito(texto[i])) return false;
        v = v * 10 + (texto[i] - '0');
    }
    valor = negativo ? -v : v;
    return true;
}

}  // namespace quarn
