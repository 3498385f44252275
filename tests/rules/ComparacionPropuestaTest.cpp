#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "rules/ValidacionDataArchivoPlano.h"

namespace quarn {

namespace {
const ValidacionDataArchivoPlano v;
}

// The taxable base: any shortfall is reported, however small.
TEST(ComparacionPropuesta, ValidaFuncionalCod114) {
    struct {
        const char* archivo;
        double propuesta;
        const char* out;
    } cases[] = {
        {"99.99", 100.00, "0.010000"},
        {"100.00", 100.00, ""},
        {"150.00", 100.00, ""},
        {"", 100.00, "100.000000"},
        {" \t", 0.5, "0.500000"},
        {"100", 100.0000001, "0.000000"},  // below the printed precision, still reported
        {"100", 100.000001, "0.000001"},
        {"", 0, ""},  // no proposal row
        {"50", 0, ""},
        {"-5", 0, "5.000000"},
        {"abc", 3, "3.000000"},
        {"1,5", 2, "1.000000"},
        {"nan", 100, ""},
        {"", 1e20, "100000000000000000000.000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(v.validaFuncional_cod114(c.archivo, c.propuesta), c.out)
            << c.archivo << " vs " << c.propuesta;
    }
    EXPECT_EQ(v.validaFuncional_cod114("", NAN), "");
}

// The sum of base, exempt and non-taxed amounts: only a shortfall above 5.0 is reported.
TEST(ComparacionPropuesta, ValidaFuncionalCod109) {
    struct {
        const char *base, *exonerado, *inafecto;
        double propuesta;
        const char* out;
    } cases[] = {
        {"80.00", "10.00", "", 100.00, "10.000000"},
        {"80.00", "15.00", "", 100.00, ""},  // exactly 5.0
        {"80.00", "14.99", "", 100.00, "5.010000"},
        {"", "", "", 100.00, "100.000000"},
        {"", "", "94.99", 100.00, "5.010000"},
        {"60", "20", "20", 100.00, ""},
        {"200", "", "", 100.00, ""},  // declaring more is never reported
        {"10", "10", "10", 0, ""},    // no proposal row
        {"-10", "", "", 0, "10.000000"},
        {"", "", "", 5.000001, "5.000001"},
        {"", "", "", 5.0000001, "5.000000"},  // above 5.0, printed as 5.000000
        // Added as (base + exempt) + non-taxed: 1e16 + 1 rounds back to 1e16 each time, so the file's sum
        // stays 1e16 and the shortfall is 6; added the other way round it would be 4 and unreported.
        {"10000000000000000", "1", "1", 1e16 + 6, "6.000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(v.validaFuncional_cod109(c.base, c.exonerado, c.inafecto, c.propuesta), c.out)
            << c.base << " + " << c.exonerado << " + " << c.inafecto << " vs " << c.propuesta;
    }
    EXPECT_EQ(v.validaFuncional_cod109(" ", "\r\n", "\t", 0), "");
    EXPECT_EQ(v.validaFuncional_cod109("", "", "", NAN), "");
}

// The document total: only a shortfall above 5.0 is reported.
TEST(ComparacionPropuesta, ValidaFuncionalCod110) {
    struct {
        const char* archivo;
        double propuesta;
        const char* out;
    } cases[] = {
        {"", 100.00, "100.000000"},
        {"95.00", 100.00, ""},  // exactly 5.0
        {"94.99", 100.00, "5.010000"},
        {"100.00", 100.00, ""},
        {"1000.00", 100.00, ""},
        {"250.00", 0, ""},  // no proposal row
        {"-118.00", -100.00, "18.000000"},
        {"-100.00", -118.00, ""},
        {"x", 5.5, "5.500000"},
        {"inf", 100, ""},
        {"-inf", 100, "inf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(v.validaFuncional_cod110(c.archivo, c.propuesta), c.out)
            << c.archivo << " vs " << c.propuesta;
    }
    EXPECT_EQ(v.validaFuncional_cod110(std::string(100000, ' ') + "90", 100), "10.000000");
}

// Amounts equal by their decimal value are equal: the proposal's doubles stand for the decimals stored,
// the file's plain decimals are exact, and a shortfall of exactly 5.0 is not above the tolerance.
TEST(ComparacionPropuesta, DecimalValuesDecide) {
    // 114: a base stored as 0.1 + 0.2 (0.30000000000000004) against a declared 0.30.
    EXPECT_EQ(v.validaFuncional_cod114("0.30", 0.1 + 0.2), "");
    EXPECT_EQ(v.validaFuncional_cod114("0.29", 0.1 + 0.2), "0.010000");
    EXPECT_EQ(v.validaFuncional_cod114("-0.30", -(0.1 + 0.2)), "");
    EXPECT_EQ(v.validaFuncional_cod114("3e-1", 0.1 + 0.2), "0.000000");  // not a plain decimal
    // 109: 7.73 - (2.03 + 0.70) is 5.000000000000001 in double precision.
    struct {
        const char *base, *exonerado, *inafecto;
        double propuesta;
        const char* out;
    } casos109[] = {
        {"2.03", "0.70", "", 7.73, ""},
        {"2.03", "0.70", "0.00", 7.73, ""},
        {"2.02", "0.70", "", 7.73, "5.010000"},
        {"2.04", "0.70", "", 7.73, ""},
        {"2.03", "", "0.70", 7.72 + 0.01, ""},  // the proposal's sum as the row check adds it
        {"-2.73", "", "", 2.27, ""},            // a credit note
        {"-2.74", "", "", 2.27, "5.010000"},
    };
    for (const auto& c : casos109) {
        EXPECT_EQ(v.validaFuncional_cod109(c.base, c.exonerado, c.inafecto, c.propuesta), c.out)
            << c.base << " + " << c.exonerado << " + " << c.inafecto << " vs " << c.propuesta;
    }
    // 110: 8.05 - 3.05 is 5.000000000000001 in double precision.
    struct {
        const char* archivo;
        double propuesta;
        const char* out;
    } casos110[] = {
        {"3.05", 8.05, ""},           {"3.04", 8.05, "5.010000"},   {"3.06", 8.05, ""}, {"-8.05", -3.05, ""},
        {"-8.06", -3.05, "5.010000"}, {"3.05e0", 8.05, "5.000000"},  // not a plain decimal: double precision
    };
    for (const auto& c : casos110) {
        EXPECT_EQ(v.validaFuncional_cod110(c.archivo, c.propuesta), c.out)
            << c.archivo << " vs " << c.propuesta;
    }
}

}  // namespace quarn
