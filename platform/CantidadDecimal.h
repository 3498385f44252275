// Amounts judged by their decimal value. A register writes amounts as decimals ("6.03", "33.50"), but
// double arithmetic rounds them: 6.03 / 33.50 is 0.18000000000000002, not 0.18. A Cantidad carries the
// double that the rules compute, unchanged, and beside it the exact decimal of the same computation when
// every input was a plain decimal and no step overflowed. The comparisons below answer as for equality
// when the exact values are equal, and otherwise exactly as the double comparison does.
#pragma once

#include <optional>
#include <string_view>

#include "platform/NumeroSimple.h"

namespace quarn {

// A decimal number held exactly: mantisa x 10^-escala (escala >= 0), or nothing when it does not fit.
class Decimal {
  public:
    // The value of `texto` when the whole of it, white space around it aside, is an optional sign, digits
    // and optionally "." and digits (at least one digit in all, at most 38); nullopt for any other form.
    static std::optional<Decimal> deTexto(std::string_view texto);
    // The decimal of at most 15 significant digits nearest to `valor` (the most digits a double keeps
    // faithfully), for amounts a database holds as floating numbers; nullopt for infinities and NaN.
    static std::optional<Decimal> deDouble(double valor);
    static Decimal entero(long long valor) { return Decimal(valor, 0); }
    // The value of a plain decimal from its pieces (leerDecimalSimple): what deTexto gives for its text.
    static Decimal dePartes(const PartesDecimal& partes);

    // Exact sum, difference and product; nullopt when the result does not fit.
    static std::optional<Decimal> suma(const Decimal& a, const Decimal& b);
    static std::optional<Decimal> resta(const Decimal& a, const Decimal& b);
    static std::optional<Decimal> producto(const Decimal& a, const Decimal& b);
    // True when both hold the same value; false when they differ or cannot be brought to one scale.
    static bool iguales(const Decimal& a, const Decimal& b);

  private:
    Decimal(__int128 mantisa, int escala) : mantisa_(mantisa), escala_(escala) {}
    // The decimal of at most 15 digits and 8 decimals that reads back as `valor`, found by scaling;
    // nullopt when there is none (or it is not found so).
    static std::optional<Decimal> decimalCorto(double valor);
    __int128 mantisa_;
    int escala_;
};

// A number computed twice: as the rules compute it in double precision, and exactly when possible.
class Cantidad {
  public:
    // A double with no decimal beside it: compared as it is.
    explicit Cantidad(double valor) : valor_(valor) {}
    Cantidad(double valor, std::optional<Decimal> exacto) : valor_(valor), exacto_(exacto) {}
    // `texto` read as atof reads it in the "C" locale, with its decimal when it is a plain decimal.
    static Cantidad deTexto(std::string_view texto);
    // As above; `partes` holds the pieces of `texto` when leerDecimalSimple accepts it, else nothing.
    static Cantidad deTexto(std::string_view texto, std::optional<PartesDecimal>& partes);
    // An amount a database holds as a double, with the decimal it stands for (Decimal::deDouble).
    static Cantidad deDouble(double valor) { return Cantidad(valor, Decimal::deDouble(valor)); }

    double valor() const { return valor_; }
    const std::optional<Decimal>& exacto() const { return exacto_; }

    // Each operator computes the double as before and the decimal when both sides have one.
    friend Cantidad operator+(const Cantidad& a, const Cantidad& b);
    friend Cantidad operator-(const Cantidad& a, const Cantidad& b);
    friend Cantidad operator*(const Cantidad& a, const Cantidad& b);

  private:
    double valor_;
    std::optional<Decimal> exacto_;
};

// The quotient num / den as a double, remembering both terms so that it can be compared exactly.
class Cociente {
  public:
    Cociente(const Cantidad& num, const Cantidad& den)
        : num_(num), den_(den), valor_(num.valor() / den.valor()) {}
    double valor() const { return valor_; }
    const Cantidad& num() const { return num_; }
    const Cantidad& den() const { return den_; }

  private:
    Cantidad num_;
    Cantidad den_;
    double valor_;
};

// True when both exact values are known and equal (for a quotient: num equals b x den exactly).
bool mismoValorDecimal(const Cantidad& a, const Cantidad& b);
bool mismoValorDecimal(const Cociente& a, const Cantidad& b);

// a == b, a > b, a >= b, a <= b: the answer for equality when the exact values are equal, otherwise
// the double comparison (infinities and NaN compare as doubles do).
template <typename A>
bool igual(const A& a, const Cantidad& b) {
    return a.valor() == b.valor() || mismoValorDecimal(a, b);
}
template <typename A>
bool mayor(const A& a, const Cantidad& b) {
    return a.valor() > b.valor() && !mismoValorDecimal(a, b);
}
template <typename A>
bool mayorOIgual(const A& a, const Cantidad& b) {
    return a.valor() >= b.valor() || mismoValorDecimal(a, b);
}
template <typename A>
bool menorOIgual(const A& a, const Cantidad& b) {
    return a.valor() <= b.valor() || mismoValorDecimal(a, b);
}

}  // namespace quarn
