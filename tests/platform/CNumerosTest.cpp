/*
 * Tests cAtoi, cAtof and formatoF against how the C runtime reads and writes numbers. Fixed tables
 * cover each function, one test covers a comma-separator locale, and one covers hex, infinity,
 * NaN, signed zero, underflow and overflow. On platforms other than Windows, a final loop checks
 * every text against strtod and against strtoll clamped to int.
 */
#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>

#include "platform/CNumeros.h"

using quarn::cAtof;
using quarn::cAtoi;
using quarn::formatoF;

TEST(CNumeros, AtoiReadsLikeTheCRuntime) {
    struct {
        const char* in;
        int out;
    } cases[] = {
        {"42", 42},
        {"  \t-17x", -17},
        {"+8", 8},
        {"", 0},
        {"abc", 0},
        {"07", 7},
        {"- 5", 0},
        {"12.9", 12},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-99999999999999999999", INT_MIN},
        {"\n\v\f\r 3", 3},
    };
    for (const auto& c : cases) EXPECT_EQ(cAtoi(c.in), c.out) << c.in;
}

TEST(CNumeros, AtofReadsLikeTheCRuntime) {
    struct {
        const char* in;
        double out;
    } cases[] = {
        {"123.45", 123.45}, {" -0.5abc", -0.5}, {"", 0.0},    {"x1", 0.0},  {"1e3", 1000.0},
        {".5", 0.5},        {"+2.", 2.0},       {"1,5", 1.0}, {"--1", 0.0}, {"0x10", 16.0},
    };
    for (const auto& c : cases) EXPECT_EQ(cAtof(c.in), c.out) << c.in;
    EXPECT_TRUE(std::isinf(cAtof("1e999")));
}

TEST(CNumeros, IgnoresTheProcessLocale) {
    // A locale with "," as decimal separator must not change what we read or write.
    if (std::setlocale(LC_ALL, "es_ES.UTF-8") == nullptr &&
        std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "no locale with a comma separator installed";
    }
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    // Keeps the test from passing trivially when the locale loads but still writes a point.
    ASSERT_STREQ(probe, "1,5") << "the locale in force must really use a comma";
    EXPECT_EQ(cAtof("1.25"), 1.25);
    EXPECT_EQ(cAtoi(" 42"), 42);
    EXPECT_EQ(formatoF(1.25), "1.250000");
    // Puts the C locale back so later tests in the process see a point separator.
    std::setlocale(LC_ALL, "C");
}

TEST(CNumeros, FormatoFWritesLikePrintf) {
    struct {
        double in;
        const char* out;
    } cases[] = {
        {0.0, "0.000000"},       {3.0, "3.000000"},
        {-1.5, "-1.500000"},     {0.1 + 0.2, "0.300000"},
        {2.5e-7, "0.000000"},    {1234567.8912345, "1234567.891235"},
        {0.0000005, "0.000000"}, {1e20, "100000000000000000000.000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatoF(c.in), c.out);
        char buf[64];
        // The table must also match snprintf "%f": six decimals, rounded, so 1234567.8912345 gives
        // 1234567.891235.
        std::snprintf(buf, sizeof buf, "%f", c.in);
        EXPECT_EQ(formatoF(c.in), buf);
    }
}

TEST(CNumeros, ReadsHexInfinityNanAndSignedZero) {
    EXPECT_EQ(cAtof("0x1p-2"), 0.25);
    EXPECT_EQ(cAtof(" -0X.8"), -0.5);
    EXPECT_EQ(cAtof("0x"), 0.0);
    EXPECT_EQ(cAtof("0xg"), 0.0);
    EXPECT_TRUE(std::isinf(cAtof("INF")) && cAtof("INF") > 0);
    EXPECT_TRUE(std::isinf(cAtof("-infinity")) && cAtof("-infinity") < 0);
    EXPECT_TRUE(std::isnan(cAtof("nan")));
    EXPECT_TRUE(std::isnan(cAtof("+NaN(12)")));
    EXPECT_TRUE(std::signbit(cAtof("-0")));
    EXPECT_TRUE(std::signbit(cAtof("-0.0e5")));
    // A lone sign has no digits, so nothing is read and the result is +0.0, not -0.0.
    EXPECT_FALSE(std::signbit(cAtof("-")));
    EXPECT_FALSE(std::signbit(cAtof("-x")));
    // Values below the smallest subnormal underflow to 0, while 467 checks that the smallest
    // subnormal itself reads exactly.
    EXPECT_EQ(cAtof("1e-400"), 0.0);
    EXPECT_EQ(cAtof("0.000001e-399"), 0.0);
    EXPECT_EQ(cAtof("-1e999"), -HUGE_VAL);
    EXPECT_EQ(cAtof("123456789e310"), HUGE_VAL);
    EXPECT_EQ(cAtof("0x1p99999"), HUGE_VAL);
    EXPECT_EQ(cAtof("0x1p-99999"), 0.0);
    EXPECT_EQ(cAtof("4.9406564584124654e-324"), 4.9406564584124654e-324);
}

#ifndef _WIN32
// On this platform the C runtime's own conversions are the reference: ours must agree on every form.
TEST(CNumeros, AgreesWithTheCRuntime) {
    const char* textos[] = {
        "0",
        "-0",
        "+0.0",
        " \t12.5e3x",
        "1e",
        "1e+",
        ".e1",
        "0x1.8p1",
        "0X1P",
        "-0x.1p-3",
        "0x1g",
        "inf",
        "-Inf",
        "infin",
        "nanx",
        "nan(",
        "1e308",
        "1.8e308",
        "2e-308",
        "3e-320",
        "1e-330",
        "99999999999999999999999",
        "0.1000000000000000055511151231257827",
        "00000.00001e5",
        "2147483647.9",
        "-2147483649",
        "9223372036854775808",
        "  +",
        "-.",
        "1,5",
    };
    for (const char* t : textos) {
        double esperado = std::strtod(t, nullptr);
        double leido = cAtof(t);
        // NaN never equals itself, so only its kind is compared.
        if (std::isnan(esperado)) {
            EXPECT_TRUE(std::isnan(leido)) << t;
        } else {
            EXPECT_EQ(leido, esperado) << t;
            // EXPECT_EQ treats 0.0 and -0.0 as equal, so the sign is checked separately.
            EXPECT_EQ(std::signbit(leido), std::signbit(esperado)) << t;
        }
        long long entero = std::strtoll(t, nullptr, 10);
        // strtoll saturates at the long long range; clamping again to int gives, for example,
        // INT_MAX for "9223372036854775808" and INT_MIN for "-2147483649".
        int acotado = entero > INT_MAX ? INT_MAX : entero < INT_MIN ? INT_MIN : static_cast<int>(entero);
        EXPECT_EQ(cAtoi(t), acotado) << t;
    }
}
#endif
