#include "platform/CantidadDecimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/CNumeros.h"
#include "platform/NumeroSimple.h"

namespace quarn {

namespace {

constexpr int kMaxDigitos = 38;  // 10^38 - 1 < 2^127: every such mantissa fits
constexpr int kMaxEscala = 2 * kMaxDigitos;

// White space as atof skips it in the "C" locale.
bool esBlanco(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool esDigito(char c) {
    return c >= '0' && c <= '9';
}

constexpr __int128 kMaxMantisa = ~static_cast<unsigned __int128>(0) >> 1;

// 10^k, and the largest magnitude that can be multiplied by it, for k = 0..kMaxDigitos: a scale is
// aligned with one multiplication, without a call per step.
struct Potencias {
    __int128 pot[kMaxDigitos + 1];
    __int128 limite[kMaxDigitos + 1];
    constexpr Potencias() : pot(), limite() {
        __int128 p = 1;
        for (int k = 0; k <= kMaxDigitos; ++k) {
            pot[k] = p;
            limite[k] = kMaxMantisa / p;
            if (k < kMaxDigitos) p *= 10;
        }
    }
};
constexpr Potencias kPotencias;

// `m` x 10^`veces`, or false when it overflows.
bool escalar(__int128 m, int veces, __int128& out) {
    if (veces == 0) {
        out = m;
        return true;
    }
    if (veces > kMaxDigitos || m > kPotencias.limite[veces] || m < -kPotencias.limite[veces]) return false;
    out = m * kPotencias.pot[veces];
    return true;
}

// Magnitudes below 2^63 multiply into an __int128 without overflow.
bool cabeEn64(__int128 m) {
    constexpr __int128 k63 = static_cast<__int128>(1) << 63;
    return m < k63 && m > -k63;
}

// Both mantissas brought to the larger scale; false when one of them overflows.
bool alinear(const __int128 ma, int ea, const __int128 mb, int eb, __int128& a, __int128& b, int& escala) {
    escala = ea > eb ? ea : eb;
    return escalar(ma, escala - ea, a) && escalar(mb, escala - eb, b);
}

constexpr int kEscalaCorta = 8;
constexpr double kPotenciasCortas[kEscalaCorta + 1] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};

}  // namespace

std::optional<Decimal> Decimal::decimalCorto(double valor) {
    for (int escala = 0; escala <= kEscalaCorta; ++escala) {
        const double potencia = kPotenciasCortas[escala];
        const double m = valor * potencia;
        // m, an integer below 10^15, and the power are exact doubles, and the division rounds correctly:
        // m / potencia == valor says that the decimal m x 10^-escala reads as `valor`.
        if (std::fabs(m) < 1e15 && m == std::trunc(m) && m / potencia == valor) {
            auto mantisa = static_cast<long long>(m);
            int e = escala;
            // The form the digits give: no zero ends the mantissa of a fraction.
            while (e > 0 && mantisa % 10 == 0) {
                mantisa /= 10;
                --e;
            }
            return Decimal(mantisa, e);
        }
    }
    return std::nullopt;
}

std::optional<Decimal> Decimal::deTexto(std::string_view texto) {
    size_t i = 0;
    const size_t n = texto.size();
    while (i < n && esBlanco(texto[i])) ++i;
    bool negativo = false;
    if (i < n && (texto[i] == '-' || texto[i] == '+')) negativo = texto[i++] == '-';
    __int128 mantisa = 0;
    int digitos = 0;  // significant digits: leading zeros add none
    bool algunDigito = false;
    int escala = -1;  // digits after the ".", -1 while no "." has been seen
    for (; i < n; ++i) {
        const char c = texto[i];
        if (esDigito(c)) {
            algunDigito = true;
            if ((mantisa != 0 || c != '0') && ++digitos > kMaxDigitos) return std::nullopt;
            mantisa = mantisa * 10 + (c - '0');
            // A scale no sum could align: the value is left to double arithmetic.
            if (escala >= 0 && ++escala > kMaxEscala) return std::nullopt;
        } else if (c == '.' && escala < 0) {
            escala = 0;
        } else {
            break;
        }
    }
    while (i < n && esBlanco(texto[i])) ++i;
    if (i != n || !algunDigito) return std::nullopt;
    return Decimal(negativo ? -mantisa : mantisa, escala < 0 ? 0 : escala);
}

Decimal Decimal::dePartes(const PartesDecimal& partes) {
    const auto mantisa = static_cast<__int128>(partes.mantisa);
    return Decimal(partes.negativo ? -mantisa : mantisa, partes.decimales);
}

std::optional<Decimal> Decimal::deDouble(double valor) {
    if (!std::isfinite(valor)) return std::nullopt;
    // What the digits below make of a zero of either sign.
    if (valor == 0) return Decimal(0, 0);
    // Doubles lie so much closer together than decimals of 15 digits that the double a decimal of 15
    // digits reads as rounds back to that decimal (for normal doubles, whose precision is whole). So a
    // decimal of at most 15 digits that reads back as `valor` is its 15-digit rounding.
    if (std::fpclassify(valor) == FP_NORMAL) {
        if (std::optional<Decimal> corto = decimalCorto(valor)) return corto;
    }
    char buf[40];
    auto res = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::scientific);
    // The shortest digits that read back as `valor`, when there are at most 15 of them, are such a
    // decimal too; they cost a fraction of a conversion with a given precision.
    if (res.ec != std::errc() || std::fpclassify(valor) != FP_NORMAL ||
        std::count_if(buf, std::find(buf, res.ptr, 'e'), esDigito) > 15) {
        // "d.dddddddddddddde+XX": 15 significant digits, correctly rounded and locale-free.
        res = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::scientific, 14);
    }
    if (res.ec != std::errc()) return std::nullopt;
    const std::string_view texto(buf, static_cast<size_t>(res.ptr - buf));
    const size_t e = texto.find('e');
    int exponente = 0;
    const char* inicioExp = buf + e + 1;
    if (*inicioExp == '+') ++inicioExp;
    std::from_chars(inicioExp, res.ptr, exponente);
    // The digits "d.ddd" without the zeros that end them, so that the mantissa stays small.
    std::string_view digitos = texto.substr(0, e);
    while (digitos.back() == '0') digitos.remove_suffix(1);
    std::optional<Decimal> mantisa = deTexto(digitos);
    if (!mantisa) return std::nullopt;
    __int128 m = mantisa->mantisa_;
    int escala = mantisa->escala_ - exponente;
    if (escala < 0) {
        if (!escalar(m, -escala, m)) return std::nullopt;
        escala = 0;
    }
    if (escala > kMaxEscala) return std::nullopt;
    return Decimal(m, escala);
}

std::optional<Decimal> Decimal::suma(const Decimal& a, const Decimal& b) {
    __int128 x, y, r;
    int escala;
    if (!alinear(a.mantisa_, a.escala_, b.mantisa_, b.escala_, x, y, escala)) return std::nullopt;
    if (__builtin_add_overflow(x, y, &r)) return std::nullopt;
    return Decimal(r, escala);
}

std::optional<Decimal> Decimal::resta(const Decimal& a, const Decimal& b) {
    __int128 x, y, r;
    int escala;
    if (!alinear(a.mantisa_, a.escala_, b.mantisa_, b.escala_, x, y, escala)) return std::nullopt;
    if (__builtin_sub_overflow(x, y, &r)) return std::nullopt;
    return Decimal(r, escala);
}

std::optional<Decimal> Decimal::producto(const Decimal& a, const Decimal& b) {
    __int128 r;
    if (cabeEn64(a.mantisa_) && cabeEn64(b.mantisa_)) {
        r = a.mantisa_ * b.mantisa_;
    } else if (__builtin_mul_overflow(a.mantisa_, b.mantisa_, &r)) {
        return std::nullopt;
    }
    return Decimal(r, a.escala_ + b.escala_);
}

bool Decimal::iguales(const Decimal& a, const Decimal& b) {
    __int128 x, y;
    int escala;
    return alinear(a.mantisa_, a.escala_, b.mantisa_, b.escala_, x, y, escala) && x == y;
}

Cantidad Cantidad::deTexto(std::string_view texto) {
    std::optional<PartesDecimal> partes;
    return deTexto(texto, partes);
}

Cantidad Cantidad::deTexto(std::string_view texto, std::optional<PartesDecimal>& partes) {
    // A plain decimal (the usual amount) is read in one scan: cAtof's own fast path, whose pieces are
    // the decimal that Decimal::deTexto reads from the same text.
    double valor;
    PartesDecimal leidas;
    if (leerDecimalSimple(texto, valor, leidas)) {
        partes = leidas;
        return Cantidad(valor, Decimal::dePartes(leidas));
    }
    partes.reset();
    return Cantidad(cAtof(texto), Decimal::deTexto(texto));
}

namespace {
// The exact result of `op` when both sides have a decimal.
template <typename Op>
std::optional<Decimal> exactoDe(const Cantidad& a, const Cantidad& b, Op op) {
    if (!a.exacto() || !b.exacto()) return std::nullopt;
    return op(*a.exacto(), *b.exacto());
}
}  // namespace

Cantidad operator+(const Cantidad& a, const Cantidad& b) {
    return Cantidad(a.valor() + b.valor(), exactoDe(a, b, Decimal::suma));
}

Cantidad operator-(const Cantidad& a, const Cantidad& b) {
    return Cantidad(a.valor() - b.valor(), exactoDe(a, b, Decimal::resta));
}

Cantidad operator*(const Cantidad& a, const Cantidad& b) {
    return Cantidad(a.valor() * b.valor(), exactoDe(a, b, Decimal::producto));
}

bool mismoValorDecimal(const Cantidad& a, const Cantidad& b) {
    return a.exacto() && b.exacto() && Decimal::iguales(*a.exacto(), *b.exacto());
}

bool mismoValorDecimal(const Cociente& a, const Cantidad& b) {
    // num / den == b exactly when num == b x den, den not being 0.
    const std::optional<Decimal>& den = a.den().exacto();
    if (!den || Decimal::iguales(*den, Decimal::entero(0))) return false;
    return mismoValorDecimal(a.num(), b * a.den());
}

}  // namespace quarn
