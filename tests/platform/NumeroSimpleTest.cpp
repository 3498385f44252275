#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "platform/CNumeros.h"
#include "platform/NumeroSimple.h"

namespace {

// The C runtime's reading of `texto` (the process runs in the "C" locale here).
double porStrtod(const std::string& texto) {
    return std::strtod(texto.c_str(), nullptr);
}

// Bit for bit, so that -0.0 and 0.0 differ.
bool mismosBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Random texts over an alphabet of digits, signs, points, blanks and exponent letters: most are not
// plain forms, many are, and every one must read exactly as the C runtime reads it.
std::string textoAleatorio(std::mt19937_64& gen) {
    static constexpr std::string_view kAlfabeto = "0123456789012345678901234567890123456789.-+ eE";
    std::uniform_int_distribution<size_t> largo(0, 20);
    std::uniform_int_distribution<size_t> letra(0, kAlfabeto.size() - 1);
    std::string t(largo(gen), ' ');
    for (char& c : t) c = kAlfabeto[letra(gen)];
    return t;
}

}  // namespace

TEST(NumeroSimple, DecimalReadsPlainFormsAsStrtod) {
    const char* casos[] = {"0",
                           "-0",
                           "0.00",
                           "-0.00",
                           "1",
                           "0.1",
                           "0.3",
                           "17212.05",
                           "-3098.16",
                           "3.752",
                           "999999999999.99",
                           "123456789012345",
                           "-12345678901234.5",
                           "0.00000000000001",
                           "00000000012.5",
                           "900719925474.099",
                           "2.675",
                           "1.005"};
    for (const char* c : casos) {
        double v = 42;
        ASSERT_TRUE(quarn::leerDecimalSimple(c, v)) << c;
        EXPECT_TRUE(mismosBits(v, porStrtod(c))) << c;
    }
}

TEST(NumeroSimple, DecimalLeavesEveryOtherFormToStrtod) {
    const char* casos[] = {"",
                           "-",
                           ".",
                           "-.5",
                           ".5",
                           "5.",
                           "1.2.3",
                           "+1",
                           " 1",
                           "1 ",
                           "1e3",
                           "0x10",
                           "1,5",
                           "--1",
                           "inf",
                           "nan",
                           "1-2",
                           "12a",
                           "1234567890123456",
                           "0.1234567890123456",
                           "-1234567890123456"};
    for (const char* c : casos) {
        double v = 42;
        EXPECT_FALSE(quarn::leerDecimalSimple(c, v)) << c;
        EXPECT_EQ(v, 42) << c;
    }
}

TEST(NumeroSimple, EnteroReadsPlainFormsAsAtoi) {
    const char* si[] = {"0", "-0", "7", "07", "-17", "202611", "999999999", "-999999999"};
    for (const char* c : si) {
        int v = 42;
        ASSERT_TRUE(quarn::leerEnteroSimple(c, v)) << c;
        EXPECT_EQ(v, std::atoi(c)) << c;
    }
    const char* no[] = {"", "-", "+1", " 1", "1 ", "1.5", "1234567890", "-1234567890", "x"};
    for (const char* c : no) {
        int v = 42;
        EXPECT_FALSE(quarn::leerEnteroSimple(c, v)) << c;
        EXPECT_EQ(v, 42) << c;
    }
}

TEST(NumeroSimple, RandomTextsReadAsTheCRuntime) {
    std::mt19937_64 gen(20261114);
    int simples = 0;
    for (int k = 0; k < 200000; ++k) {
        const std::string t = textoAleatorio(gen);
        double d;
        if (quarn::leerDecimalSimple(t, d)) {
            ++simples;
            ASSERT_TRUE(mismosBits(d, porStrtod(t))) << t;
        }
#ifndef _WIN32
        // The conversions reproduce the C runtime of glibc; the Windows runtime reads some malformed
        // texts otherwise ("-+071" as -0), and our reader must not follow it there.
        ASSERT_TRUE(mismosBits(quarn::cAtof(t), porStrtod(t))) << t;
        const long long entero = std::strtoll(t.c_str(), nullptr, 10);
        ASSERT_EQ(quarn::cAtoi(t), static_cast<int>(std::clamp<long long>(entero, INT_MIN, INT_MAX))) << t;
#endif
    }
    EXPECT_GT(simples, 1000);  // the plain forms were really exercised
}

TEST(NumeroSimple, RandomAmountsReadAsStrtod) {
    // Amounts of up to twelve digits and three decimals, the forms the register's fields hold.
    std::mt19937_64 gen(7);
    for (int k = 0; k < 500000; ++k) {
        const int enteros = 1 + static_cast<int>(gen() % 12);
        const int decimales = static_cast<int>(gen() % 4);
        std::string t = gen() % 5 == 0 ? "-" : "";
        for (int i = 0; i < enteros; ++i) t.push_back(static_cast<char>('0' + gen() % 10));
        if (decimales > 0) t.push_back('.');
        for (int i = 0; i < decimales; ++i) t.push_back(static_cast<char>('0' + gen() % 10));
        double d;
        ASSERT_TRUE(quarn::leerDecimalSimple(t, d)) << t;
        ASSERT_TRUE(mismosBits(d, porStrtod(t))) << t;
    }
}
