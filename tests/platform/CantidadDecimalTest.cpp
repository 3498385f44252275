#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/CantidadDecimal.h"

using quarn::Cantidad;
using quarn::Cociente;
using quarn::Decimal;

namespace {

// Whether `a` and `b` read as plain decimals and hold the same value.
bool mismoDecimal(const char* a, const char* b) {
    auto x = Decimal::deTexto(a);
    auto y = Decimal::deTexto(b);
    return x && y && Decimal::iguales(*x, *y);
}

}  // namespace

// The plain written forms have a decimal; every other form that atof reads has none.
TEST(CantidadDecimal, PlainDecimalForms) {
    struct {
        const char* texto;
        const char* igualA;  // a plain form of the same value, or nullptr when `texto` has no decimal
    } casos[] = {
        {"6.03", "6.030"},
        {"-6.03", "-6.0300"},
        {"+6.03", "6.03"},
        {"0", "-0.00"},
        {"000100.500", "100.5"},
        {".5", "0.5"},
        {"5.", "5"},
        {" \t100.00", "100"},
        {"100.00 \r\n", "100"},
        {"12345678901234567890123456789012345678", "+012345678901234567890123456789012345678"},
        {"0.0000000000000000000000000000000000001", "0.00000000000000000000000000000000000010"},
        {"", nullptr},
        {" ", nullptr},
        {".", nullptr},
        {"-", nullptr},
        {"-.", nullptr},
        {"1e2", nullptr},
        {"0x10", nullptr},
        {"inf", nullptr},
        {"nan", nullptr},
        {"1,5", nullptr},
        {"15x", nullptr},
        {"1.2.3", nullptr},
        {"- 1", nullptr},
        {"123456789012345678901234567890123456789", nullptr},  // 39 digits: more than are kept
    };
    for (const auto& c : casos) {
        if (c.igualA == nullptr) {
            EXPECT_FALSE(Decimal::deTexto(c.texto).has_value()) << c.texto;
        } else {
            EXPECT_TRUE(mismoDecimal(c.texto, c.igualA)) << c.texto << " vs " << c.igualA;
        }
    }
    EXPECT_FALSE(mismoDecimal("6.03", "6.031"));
    EXPECT_FALSE(mismoDecimal("-6.03", "6.03"));
    EXPECT_FALSE(Decimal::deTexto("0." + std::string(200, '0') + "1").has_value());
}

// A double from the database stands for the decimal of 15 significant digits nearest to it.
TEST(CantidadDecimal, DoublesTakeFifteenSignificantDigits) {
    struct {
        double valor;
        const char* decimal;
    } casos[] = {
        {0.1 + 0.2, "0.3"},
        {100.0, "100"},
        {-118.0, "-118.00"},
        {7.73, "7.73"},
        {1e16 + 6, "1e16"},
        {1e-5, "0.00001"},
        {123456789012.5, "123456789012.5"},
        {100.0000001, "100.0000001"},
    };
    for (const auto& c : casos) {
        auto d = Decimal::deDouble(c.valor);
        ASSERT_TRUE(d.has_value()) << c.valor;
        auto esperado = std::string(c.decimal) == "1e16" ? Decimal::deTexto("10000000000000000")
                                                         : Decimal::deTexto(c.decimal);
        EXPECT_TRUE(Decimal::iguales(*d, *esperado)) << c.valor << " vs " << c.decimal;
    }
    EXPECT_FALSE(Decimal::iguales(*Decimal::deDouble(100.0000001), *Decimal::deTexto("100")));
    EXPECT_FALSE(Decimal::deDouble(HUGE_VAL).has_value());
    EXPECT_FALSE(Decimal::deDouble(-HUGE_VAL).has_value());
    EXPECT_FALSE(Decimal::deDouble(NAN).has_value());
    EXPECT_FALSE(Decimal::deDouble(1e-300).has_value());  // a scale no sum could align
}

// The decimal a double stands for, written plainly from its correctly rounded 15 significant digits
// ("d.dddddddddddddde+XX" shifted by its exponent): what deDouble must hold, by value.
std::string quinceDigitos(double valor) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::scientific, 14);
    const std::string texto(buf, res.ptr);
    const size_t e = texto.find('e');
    const int exponente = std::stoi(texto.substr(e + 1));
    std::string signo = texto[0] == '-' ? "-" : "";
    std::string digitos = texto.substr(signo.size(), e - signo.size());
    digitos.erase(1, 1);  // the "."
    // The point stands after digit 1 + exponente.
    const int punto = 1 + exponente;
    if (punto <= 0) return signo + "0." + std::string(static_cast<size_t>(-punto), '0') + digitos;
    if (static_cast<size_t>(punto) >= digitos.size())
        return signo + digitos + std::string(static_cast<size_t>(punto) - digitos.size(), '0');
    return signo + digitos.substr(0, static_cast<size_t>(punto)) + "." +
           digitos.substr(static_cast<size_t>(punto));
}

// Every kind of double the database may hold gives the decimal of its 15-digit rounding: amounts of two
// decimals and their neighbours, sums that binary rounding leaves with 16 or 17 digits, integers, tiny
// and large magnitudes.
TEST(CantidadDecimal, DoublesTakeTheirFifteenDigitRounding) {
    std::vector<double> valores = {0.1 + 0.2,
                                   1e15 + 0.3,
                                   999999999999999.9,
                                   9.999999999999999e22,
                                   5e-324,
                                   2.2250738585072014e-308,
                                   1e-20,
                                   123.456,
                                   -0.0,
                                   1e21,
                                   4503599627370497.0};
    uint64_t semilla = 42;
    auto siguiente = [&semilla] {
        semilla = semilla * 6364136223846793005ULL + 1442695040888963407ULL;
        return semilla >> 11;
    };
    for (int i = 0; i < 200000; ++i) {
        const double centimos = static_cast<double>(siguiente() % 100000000000ULL);
        const double monto = (i % 2 ? -1 : 1) * centimos / 100.0;
        valores.push_back(monto);
        valores.push_back(std::nextafter(monto, 1e300));
        valores.push_back(monto * 0.18 + 0.07);
        const double aleatorio = static_cast<double>(siguiente()) / 1e6 * std::pow(10.0, i % 41 - 20);
        valores.push_back(aleatorio);
    }
    for (double v : valores) {
        const auto d = Decimal::deDouble(v);
        const auto esperado = Decimal::deTexto(quinceDigitos(v));
        ASSERT_EQ(d.has_value(), esperado.has_value()) << v;
        if (d) {
            ASSERT_TRUE(Decimal::iguales(*d, *esperado)) << v << " vs " << quinceDigitos(v);
        }
    }
}

// Sums, differences and products are exact, or have no decimal when they overflow.
TEST(CantidadDecimal, Arithmetic) {
    const Cantidad a = Cantidad::deTexto("0.1");
    const Cantidad b = Cantidad::deTexto("0.2");
    EXPECT_NE((a + b).valor(), 0.3);  // binary rounding
    EXPECT_TRUE(quarn::mismoValorDecimal(a + b, Cantidad::deTexto("0.30")));
    EXPECT_TRUE(quarn::mismoValorDecimal(Cantidad::deTexto("0.18") * Cantidad::deTexto("33.50"),
                                         Cantidad::deTexto("6.03")));
    EXPECT_TRUE(quarn::mismoValorDecimal(Cantidad::deTexto("7.73") - Cantidad::deTexto("2.73"),
                                         Cantidad::deTexto("5")));
    // The double is computed as before, whatever the decimal.
    EXPECT_EQ((Cantidad::deTexto("0.18") * Cantidad::deTexto("33.50")).valor(), 0.18 * 33.5);
    const Cantidad grande = Cantidad::deTexto("99999999999999999999999999999999999999");
    EXPECT_FALSE((grande * grande).exacto().has_value());
    EXPECT_FALSE((grande + grande).exacto().has_value());
    EXPECT_FALSE(
        (Cantidad::deTexto("-99999999999999999999999999999999999999") - grande).exacto().has_value());
    EXPECT_FALSE((grande + Cantidad::deTexto("0.1")).exacto().has_value());  // cannot be aligned
    EXPECT_FALSE((a + Cantidad(0.2)).exacto().has_value());                  // a double without decimal
    EXPECT_FALSE((a + Cantidad::deTexto("2e-1")).exacto().has_value());
}

// Equal decimal values answer as for equality; otherwise the double comparison answers.
TEST(CantidadDecimal, Comparisons) {
    const Cociente r(Cantidad::deTexto("6.03"), Cantidad::deTexto("33.50"));
    const Cantidad k = Cantidad::deTexto("0.18");
    ASSERT_GT(r.valor(), k.valor());  // 0.18000000000000002 in double precision
    EXPECT_TRUE(quarn::igual(r, k));
    EXPECT_FALSE(quarn::mayor(r, k));
    EXPECT_TRUE(quarn::mayorOIgual(r, k));
    EXPECT_TRUE(quarn::menorOIgual(r, k));
    // The same quotient given as a double: compared as that double.
    const Cociente doble(Cantidad(r.valor()), Cantidad::deTexto("1"));
    EXPECT_FALSE(quarn::igual(doble, k));
    EXPECT_TRUE(quarn::mayor(doble, k));
    EXPECT_FALSE(quarn::menorOIgual(doble, k));
    // Different decimals keep the double answer, even where it is not the decimal one.
    const Cociente cerca(Cantidad::deTexto("18000000000000001"), Cantidad::deTexto("100000000000000000"));
    EXPECT_FALSE(quarn::mismoValorDecimal(cerca, k));
    EXPECT_EQ(quarn::igual(cerca, k), cerca.valor() == k.valor());
    // A zero divisor has no quotient to compare.
    EXPECT_FALSE(quarn::mismoValorDecimal(Cociente(Cantidad::deTexto("0"), Cantidad::deTexto("0.00")),
                                          Cantidad::deTexto("0")));
    // Infinities and NaN compare as doubles.
    const Cantidad inf = Cantidad::deTexto("inf");
    const Cantidad nan = Cantidad::deTexto("nan");
    EXPECT_TRUE(quarn::igual(inf, Cantidad::deTexto("1e999")));
    EXPECT_TRUE(quarn::mayor(inf, Cantidad::deTexto("1e308")));
    EXPECT_FALSE(quarn::igual(nan, nan));
    EXPECT_FALSE(quarn::mayorOIgual(nan, Cantidad::deTexto("0")));
    EXPECT_FALSE(quarn::menorOIgual(nan, Cantidad::deTexto("0")));
}
