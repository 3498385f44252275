/*
 * Checks that the number scans of rules/FormaNumero.h answer as the reference patterns do.
 * tieneFormaNumero runs with each pattern's sign rule and digit limits, first over a fixed table
 * and then over 300000 random texts. validaCLU is compared with a rule rebuilt from REGEX_TODOS
 * over every one- and two-byte text. The form partesNumero builds from the pieces
 * leerDecimalSimple returns must equal the form it builds from the text itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "rules/Catalogo.h"
#include "rules/FormaNumero.h"
#include "rules/ValidacionDataArchivoPlano.h"
#include "tests/rules/PatronesReferencia.h"
#include "tests/rules/TextosAleatorios.h"

namespace quarn {

namespace {

using quarn::SignoForma;

// Each number pattern with the form that must give its answers.
struct Forma {
    // A reference: the entries of kFormas bind to the inline patterns of PatronesReferencia.h,
    // which live for the whole program.
    const quarn::Regex& patron;
    SignoForma signo;
    // Largest counts of integer and decimal digits. REGEX_DECIMAL gets SIZE_MAX for both because
    // its + repeats have no upper bound.
    size_t enteros, decimales;
};
const Forma kFormas[] = {
    {POSNEG_NUMBER, SignoForma::Opcional, 12, 2},
    {NEG_NUMBER, SignoForma::Obligatorio, 12, 2},
    {POS_NUMBER, SignoForma::Sin, 12, 2},
    {NUMBER_TC, SignoForma::Sin, 1, 3},
    {REGEX_DECIMAL, SignoForma::Opcional, SIZE_MAX, SIZE_MAX},
};

void comparar(const std::string& texto) {
    for (const Forma& f : kFormas) {
        // A fatal assertion here returns only from comparar, so callers that loop must check
        // HasFatalFailure themselves.
        ASSERT_EQ(quarn::tieneFormaNumero(texto, f.signo, f.enteros, f.decimales), f.patron.matches(texto))
            << f.patron.pattern() << " / " << testing::PrintToString(texto);
    }
}

}  // namespace

TEST(FormaNumero, AnswersAsThePatternsOnATable) {
    // Edge cases for each pattern: 12 against 13 integer digits, 2 against 3 decimals, a bare sign
    // or point, a plus sign, blanks and newlines on either side, and hexadecimal or exponent
    // notation.
    const char* casos[] = {"0",
                           "-0",
                           "12.34",
                           "12.345",
                           "-12.3",
                           "1.234",
                           "1.2345",
                           "",
                           "-",
                           ".",
                           "1.",
                           ".5",
                           "-.5",
                           "+1",
                           "1 ",
                           " 1",
                           "1\n",
                           "1.2\n",
                           "--1",
                           "1.2.3",
                           "1-",
                           "0x1",
                           "1e3",
                           "123456789012",
                           "1234567890123",
                           "123456789012.99",
                           "-123456789012.99",
                           "1234567890123.9",
                           "99999999999999999999.99999"};
    for (const char* c : casos) comparar(c);
}

TEST(FormaNumero, AnswersAsThePatternsOnRandomTexts) {
    // A fixed seed makes every run draw the same texts.
    std::mt19937_64 gen(3);
    // Each digit appears four times, so most drawn characters are digits and many texts come close
    // to a valid number.
    static constexpr std::string_view kAlfabeto = "0123456789012345678901234567890123456789.-+ a\n\r";
    for (int k = 0; k < 300000; ++k) {
        // Lengths run from 0 to 19, so the empty text is among them.
        std::string t(gen() % 20, ' ');
        for (char& c : t) c = kAlfabeto[gen() % kAlfabeto.size()];
        comparar(t);
        // Stops at the first mismatch instead of reporting it up to 300000 times.
        if (HasFatalFailure()) return;
    }
}

TEST(FormaNumero, FreeFieldsAnswerAsTheirPattern) {
    // validaCLU tests REGEX_TODOS by a scan: every one- and two-byte text, and long ones.
    ValidacionDataArchivoPlano v;
    // Rebuilds validaCLU's expected answer: 0 for an empty text, 202 for one over 200 bytes, and
    // otherwise 0 or 203 by REGEX_TODOS.
    auto porPatron = [&v](const std::string& t) {
        if (Utilitario::isNullorEmptyString(t)) return 0;
        if (t.size() > 200) return 202;
        return REGEX_TODOS.matches(t) ? 0 : 203;
    };
    // The 65536 two-byte texts, each also tried as its first byte alone, put every byte value at
    // both positions.
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            const std::string t = {static_cast<char>(a), static_cast<char>(b)};
            ASSERT_EQ(v.validaCLU(t), porPatron(t)) << a << "," << b;
            ASSERT_EQ(v.validaCLU(t.substr(0, 1)), porPatron(t.substr(0, 1))) << a;
        }
    }
    for (const std::string& t : {std::string(200, 'x'), std::string(199, 'x') + "/", std::string(201, 'x')})
        EXPECT_EQ(v.validaCLU(t), porPatron(t));
}

}  // namespace quarn

// The form taken from the pieces of a plain decimal is the form the scan finds in its text.
TEST(FormaNumero, PartesDeUnDecimalSimpleComoElEscaneo) {
    int aceptados = 0;
    for (const std::string& texto : quarn::textosAleatorios("0123456789.-", 20, 100000, 7)) {
        double valor;
        quarn::PartesDecimal partes;
        if (!quarn::leerDecimalSimple(texto, valor, partes)) continue;
        ++aceptados;
        // Two overloads of partesNumero: one scans the text, the other takes the pieces; each
        // field must agree.
        const quarn::PartesNumero esperadas = quarn::partesNumero(std::string_view(texto));
        const quarn::PartesNumero dadas = quarn::partesNumero(partes);
        ASSERT_EQ(dadas.decimal, esperadas.decimal) << texto;
        ASSERT_EQ(dadas.menos, esperadas.menos) << texto;
        ASSERT_EQ(dadas.enteros, esperadas.enteros) << texto;
        ASSERT_EQ(dadas.decimales, esperadas.decimales) << texto;
    }
    // Fails when almost every text is rejected, because the comparison above would then test
    // nearly nothing.
    EXPECT_GT(aceptados, 1000);
}
