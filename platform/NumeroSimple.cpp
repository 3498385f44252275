#include "platform/NumeroSimple.h"

#include <cstdint>
#include <cstring>

namespace quarn {

namespace {

constexpr int kDigitosExactos = 15;  // 10^15 - 1 < 2^53: every such mantissa is an exact double
constexpr double kPotencias[kDigitosExactos + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

inline bool esDigito(char c) {
    return c >= '0' && c <= '9';
}

// Reads the run of digits at [p, fin) into `mantisa` (wrapping past 2^64, which only a run too long to
// be accepted reaches) and returns where it ends.
const char* leerDigitos(const char* p, const char* fin, uint64_t& mantisa) {
    for (; p != fin && esDigito(*p); ++p) mantisa = mantisa * 10 + static_cast<uint64_t>(*p - '0');
    return p;
}

}  // namespace

bool leerDecimalSimple(std::string_view texto, double& valor, PartesDecimal& partes) {
    // "0.00", by far the most frequent amount of a register, is recognised without the scan.
    if (texto.size() == 4 && std::memcmp(texto.data(), "0.00", 4) == 0) {
        valor = 0.0;
        partes = {0, 1, 2, false};
        return true;
    }
    const char* p = texto.data();
    const char* const fin = p + texto.size();
    const bool negativo = p != fin && *p == '-';
    if (negativo) ++p;
    uint64_t mantisa = 0;
    const char* const inicioEnteros = p;
    p = leerDigitos(p, fin, mantisa);
    const auto enteros = static_cast<int>(p - inicioEnteros);
    // No digit before the "." (or none at all): left to strtod.
    if (enteros == 0) return false;
    int decimales = 0;
    if (p != fin) {
        if (*p != '.') return false;
        const char* const inicioDecimales = ++p;
        p = leerDigitos(p, fin, mantisa);
        decimales = static_cast<int>(p - inicioDecimales);
        // Anything after the decimals, or a "." with no digit after it: left to strtod.
        if (p != fin || decimales == 0) return false;
    }
    if (enteros + decimales > kDigitosExactos) return false;
    double v = static_cast<double>(mantisa);
    if (decimales > 0) v /= kPotencias[decimales];
    valor = negativo ? -v : v;
    partes = {mantisa, enteros, decimales, negativo};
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
