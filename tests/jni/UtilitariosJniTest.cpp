/*
 * Checks the helper functions the rules share: splitting text, validating dates and tax numbers,
 * turning dates into numbers, and reading amounts. The cases pin down edge inputs: empty text,
 * unpadded or oversized date pieces, and a process locale with a decimal comma.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "jni/NumerosFecha.h"
#include "jni/UtilitariosJni.h"

using namespace quarn::jni;

TEST(JniUtilitarios, Split) {
    using Lista = std::vector<std::string>;
    struct {
        std::string in;
        char sep;
        Lista out;
    } cases[] = {
        {"", '|', {""}},
        {"|", '|', {"", ""}},
        {"abc", '|', {"abc"}},
        {"a||b", '|', {"a", "", "b"}},
        {"a|", '|', {"a", ""}},
        {"|a", '|', {"", "a"}},
        {"2023-01-05", '-', {"2023", "01", "05"}},
    };
    // Empty input gives one empty piece, and n separators give n + 1 pieces, keeping empty ones at
    // either end.
    for (const auto& c : cases) EXPECT_EQ(split(c.in, c.sep), c.out) << c.in;
}

TEST(JniUtilitarios, EsFechaValida) {
    struct {
        const char* in;
        bool ok;
    } cases[] = {
        {"2024-02-29", true},  {"2000-02-29", true},  {"2023-02-29", false}, {"1900-02-29", false},
        {"2023-04-31", false}, {"2023-13-01", false}, {"2023-00-10", false}, {"2023-01-00", false},
        {"0000-01-01", false}, {"15/01/2023", false}, {"2023-1-5", true},    {"2023-01-05-", false},
        {"2023-01", false},    {"", false},           {"2023-12-31", true},  {"2023-01-32", false},
        {"2023-02-28", true},  {"2023-01--5", false},
    };
    // Leap years follow the century rule (2000 accepted, 1900 refused), and year 0000 is refused.
    // Unpadded pieces like "2023-1-5" pass, but an extra separator or a missing day fails.
    for (const auto& c : cases) EXPECT_EQ(esFechaValida(c.in), c.ok) << c.in;
}

TEST(JniUtilitarios, EsDocumentoValido) {
    struct {
        const char* in;
        bool ok;
    } cases[] = {
        {"20100070970", true},  {"20100070971", false}, {"20601234565", true},
        {"10456789124", true},  {"00000000001", true},  {"20000000001", true},
        {"20000000000", false}, {"20A00070972", true},  // a letter counts 0 instead of failing the number
        {"2010007097X", true},                          // a non-digit check character counts 0: right here
        {"2060123456X", false}, {"2010007097", false},  // too short to hold a check digit
    };
    // An eleven-character tax number with its check digit. Ten characters are refused.
    for (const auto& c : cases) EXPECT_EQ(esDocumentoValido(c.in), c.ok) << c.in;
}

TEST(JniUtilitarios, AnioMes) {
    // The result is year * 100 + month: "2023" with no month gives 202300, and empty text gives 0.
    EXPECT_EQ(anioMes("2023-03-15"), 202303);
    EXPECT_EQ(anioMes("2023-1-5"), 202301);
    EXPECT_EQ(anioMes("2023"), 202300);
    EXPECT_EQ(anioMes(""), 0);
}

// Each piece is read as a number of its own, so padding does not change where a date falls, and no
// piece that atoi can read overflows the numbers.
TEST(JniUtilitarios, NumerosDeFechaSinRelleno) {
    struct {
        const char* fecha;
        long long anioMes;
        long long numeroDia;
    } cases[] = {
        {"2023-4-010", 202304, 20230410},
        {"02023-4-10", 202304, 20230410},
        {"2022-010-1", 202210, 20221001},
        {"2023-3-5", 202303, 20230305},
        {"999999-1-1", 99999901, 9999990101},
        {"99999999999-1-1", 214748364701, 21474836470101},  // atoi's largest year
    };
    // The day number is year * 10000 + month * 100 + day, so "2023-4-010" gives 20230410. The year
    // "99999999999" is read as 2147483647, giving 214748364701 and 21474836470101.
    for (const auto& c : cases) {
        EXPECT_EQ(anioMes(c.fecha), c.anioMes) << c.fecha;
        EXPECT_EQ(numeroDia(c.fecha), c.numeroDia) << c.fecha;
    }
}

TEST(JniUtilitarios, LeerMonto) {
    struct {
        const char* in;
        float valor;
    } cases[] = {
        {"700", 700.0f}, {"699.99", 699.99f},     {"-12.5", -12.5f},
        {"1,5", 0.0f},   {"12.", 0.0f},           {"abc", 0.0f},
        {"", 0.0f},      {"1234567890123", 0.0f}, {"123456789012", 123456789012.0f},
        {" 5", 0.0f},
    };
    // Anything outside the accepted form reads as 0: a comma, a trailing dot, a leading space,
    // text, empty, or thirteen integer digits. Twelve integer digits still read.
    for (const auto& c : cases) EXPECT_EQ(leerMontoConSigno(c.in), c.valor) << c.in;
}

TEST(JniUtilitarios, NumbersIgnoreTheProcessLocale) {
    const char* locales[] = {"es_ES.UTF-8", "es_PE.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"};
    const char* aplicado = nullptr;
    for (const char* l : locales) {
        if ((aplicado = std::setlocale(LC_ALL, l)) != nullptr) break;
    }
    // The test skips rather than fails when no locale with a decimal comma is available.
    if (aplicado == nullptr) GTEST_SKIP() << "no locale with a decimal comma is installed";
    EXPECT_EQ(leerMontoConSigno("1.5"), 1.5f);
    EXPECT_EQ(anioMes("2023-03-15"), 202303);
    // `EXPECT` rather than `ASSERT` above lets this reset to "C" run even when a check fails, so
    // later tests do not inherit the locale.
    std::setlocale(LC_ALL, "C");
}
