#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "rules/ValidacionDataArchivoPlano.h"

namespace quarn {

namespace {
const ValidacionDataArchivoPlano v;

// One call of the row's IGV-rate check: fields 15, 16, 17, 18, 21 and the two run parameters.
struct Fila {
    const char *base, *dsctoBase, *igv, *dsctoIgv, *isc, *ciiu, *estab;
};

std::string cod112(const Fila& f) {
    return v.validaFuncional_cod112(f.base, f.dsctoBase, f.igv, f.dsctoIgv, f.isc, f.ciiu, f.estab);
}

std::string describe(const Fila& f) {
    return std::string("base=") + f.base + " dsctoBase=" + f.dsctoBase + " igv=" + f.igv +
           " dsctoIgv=" + f.dsctoIgv + " isc=" + f.isc + " ciiu=" + f.ciiu + " estab=" + f.estab;
}

const char* const kCiius[] = {"4711", "5510", "5610", ""};
const char* const kFlags[] = {"true", "false", "", "TRUE"};
}  // namespace

// Amounts that stand for an accepted rate, or for no rate at all, give the same answer for every activity
// code and stability flag.
TEST(TasaIgv, AnswersThatDependOnNeitherActivityNorFlag) {
    struct {
        const char *base, *dsctoBase, *igv, *dsctoIgv, *isc, *out;
    } cases[] = {
        {"100.00", "", "18.00", "", "", "0.18;-"},
        {"100.00", "0", "18.00", "0", "0", "0.18;-"},
        {"100.00", "", "10.00", "", "", "0.10;-"},
        {"100.00", "", "25.00", "", "", "0;-"},
        {"-100.00", "", "-18.00", "", "", "0.18;-"},  // a credit note
        {"", "-100.00", "", "-18.00", "", "0.18;-"},  // a credit note on the discount pair
        {"", "100.00", "", "10.00", "", "0.10;-"},
        {"80.00", "", "18.00", "", "20.00", "0.18;-"},  // the ISC joins the base
        {"", "", "", "", "", "0;-"},
        {"0", "0.00", " ", "\t", "", "0;-"},
        {"", "", "", "", "50.00", "0;-"},         // only ISC: no rate, nothing to record
        {"100.00", "", "-18.00", "", "", "0;-"},  // a negative rate is in no band
        {"100.00", "", "nan", "", "", "0;-"},
        {"nan", "", "18.00", "", "", "0;-"},
    };
    for (const auto& c : cases) {
        for (const char* ciiu : kCiius) {
            for (const char* estab : kFlags) {
                Fila f{c.base, c.dsctoBase, c.igv, c.dsctoIgv, c.isc, ciiu, estab};
                EXPECT_EQ(cod112(f), c.out) << describe(f);
            }
        }
    }
}

TEST(TasaIgv, ValidaFuncionalCod112) {
    struct {
        Fila f;
        const char* out;
    } cases[] = {
        // Bands of the general rate with the stability flag "false".
        {{"100.00", "", "15.00", "", "", "4711", "false"}, "0.18;3.000000"},
        {{"100.00", "", "18.70", "", "", "4711", "false"}, "0.18;-18.700000"},
        {{"100.00", "", "17.90", "", "", "4711", "false"}, "0.18;-"},
        {{"100.00", "", "19.00", "", "", "4711", "false"}, "0;-"},
        {{"100.00", "", "16.00", "", "", "4711", "false"}, "0.18;2.000000"},
        {{"100.00", "", "8.00", "", "", "4711", "false"}, "0.18;10.000000"},
        {{"100.00", "", "15.1234567", "", "", "4711", "false"}, "0.18;2.876543"},  // six decimals, rounded
        {{"100.00", "", "15.00", "", "20.00", "4711", "false"}, "0.18;6.600000"},  // rate 0.125, IGV due 21.6
        {{"100.00", "", "18.00", "", "20.00", "4711", "false"}, "0.18;3.600000"},  // rate 0.15, IGV due 21.6
        // Reduced-rate activities with the flag "false" take caso1.
        {{"100.00", "", "8.00", "", "", "5510", "false"}, "0.10;2.000000"},
        {{"100.00", "", "8.00", "", "", "5610", "false"}, "0.10;2.000000"},
        {{"100.00", "", "15.00", "", "", "5510", "false"}, "0.18;3.000000"},
        {{"100.00", "", "17.90", "", "", "5610", "false"}, "0.18;-"},
        {{"100.00", "", "18.70", "", "", "5510", "false"}, "0.18;-18.700000"},
        // Reduced-rate activities with any other flag: only their own bands apply.
        {{"100.00", "", "17.90", "", "", "5610", "true"}, "0.18;-17.900000"},
        {{"100.00", "", "15.00", "", "", "5510", "true"}, "0.18;3.000000"},
        {{"100.00", "", "15.00", "", "", "5510", ""}, "0.18;3.000000"},
        {{"100.00", "", "10.20", "", "", "5510", "true"}, "0.10;-"},
        {{"100.00", "", "8.00", "", "", "5510", "true"}, "0;-"},
        {{"100.00", "", "25.00", "", "", "5510", "true"}, "0;-"},
        // Stability rates, written with six decimals, only under the flag "true".
        {{"100.00", "", "19.00", "", "", "4711", "true"}, "0.190000;-"},
        {{"100.00", "", "16.00", "", "", "4711", "true"}, "0.160000;-"},
        {{"100.00", "", "19.00", "", "", "5510", "true"}, "0.190000;-"},
        {{"", "100.00", "", "16.00", "", "4711", "true"}, "0.160000;-"},
        {{"100.00", "", "19.00", "", "", "4711", ""}, "0;-"},
        {{"100.00", "", "19.00", "", "", "4711", "True"}, "0;-"},
        // Neither "true" nor "false", general activity: nothing but 0.1 and 0.18 is accepted or reported.
        {{"100.00", "", "15.00", "", "", "4711", ""}, "0;-"},
        {{"100.00", "", "15.00", "", "", "4711", "true"}, "0;-"},
        {{"100.00", "", "15.00", "", "", " 5510", "false"}, "0.18;3.000000"},  // codes compare exactly
        // Rate 0 with a base: the IGV due at the activity's rate.
        {{"100.00", "", "", "", "", "4711", "false"}, "0.18;18.000000"},
        {{"100.00", "", "", "", "", "5510", "false"}, "0.10;10.000000"},
        {{"100.00", "", "0", "", "", "5610", ""}, "0.10;10.000000"},
        {{"100.00", "", "", "", "", "", "true"}, "0.18;18.000000"},
        {{"100.00", "", "", "", "20.00", "4711", "true"}, "0.18;18.000000"},  // ISC plays no part here
        {{"", "50.00", "", "", "", "4711", "false"}, "0.18;9.000000"},
        {{"", "50.00", "", "", "", "5510", "false"}, "0.10;5.000000"},
        {{"0", "50.00", "0", "0", "", "5610", "true"}, "0.10;5.000000"},
        // Both pairs hold amounts: no rate, neither base is 0, nothing to record.
        {{"100.00", "10.00", "18.00", "1.80", "", "4711", "false"}, "0.18;-"},
        {{"100.00", "10.00", "18.00", "1.80", "", "5510", "false"}, "0.10;-"},
        {{"100.00", "10.00", "", "", "", "4711", "false"}, "0.18;-"},
        // No rate and no base to price it: finding 112 with the amount "0".
        {{"0", "", "5.00", "1.00", "", "4711", "false"}, "0;0"},
        {{"", "", "5.00", "1.00", "", "5510", "true"}, "0;0"},
        // The discount pair: the IGV due is priced on the discount and compared with the discount on
        // the IGV; with no discount on the base the IGV itself is compared.
        {{"", "100.00", "", "15.00", "", "4711", "false"}, "0.18;3.000000"},
        {{"", "100.00", "", "8.00", "", "5510", "false"}, "0.10;2.000000"},
        {{"", "", "", "15.00", "100.00", "4711", "false"}, "0.18;18.000000"},
        // A zero divisor counts 1, so the amount itself is the rate.
        {{"-5.00", "", "0.15", "", "5.00", "4711", "false"}, "0.18;-0.150000"},
        {{"", "", "", "0.18", "", "4711", "false"}, "0.18;-"},
        {{"", "", "", "5.00", "", "4711", "false"}, "0;-"},
        // Text that is not a number reads as its leading number, or 0.
        {{"100abc", "", "15x", "", "", "4711", "false"}, "0.18;3.000000"},
        {{"abc", "", "15.00", "", "", "4711", "false"}, "0;-"},               // base 0, rate 15: in no band
        {{"100,00", "", "15,00", "", "", "4711", "false"}, "0.18;3.000000"},  // read as 100 and 15
        {{"1e2", "", "1.5e1", "", "", "4711", "false"}, "0.18;3.000000"},
        {{"\x01\xff", "", "\x7f", "", "", "4711", "false"}, "0;-"},
        // Amounts at the end of the range of doubles.
        {{"inf", "", "18.00", "", "", "4711", "false"}, "0.18;inf"},
        {{"1e300", "", "1.5e299", "", "", "4711", "false"},
         "0.18;"
         "299999999999999941400582652672172934708215666837419739911746151683817784608079492938878554"
         "503915681954695608342047633963146567460959476649964175378190726705312987105158241451972807"
         "047765442729883490194255604396471564546594118431960634960478940038340518830619213112902249"
         "17942813446327487137037942784.000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(cod112(c.f), c.out) << describe(c.f);
}

// Bands include their bounds; a rate in a gap between two bands is in none.
TEST(TasaIgv, BandsOfCaso1AndCaso2) {
    const double antes = -1, despues = 1;  // directions for std::nextafter
    struct {
        double r;
        const char *caso1, *caso2;
    } cases[] = {
        {0.0, "0;-", "0;-"},
        {0.0099, "0;-", "0;-"},
        {std::nextafter(0.01, antes), "0;-", "0;-"},
        {0.01, "0.10;112", "0.18;112"},
        {0.05, "0.10;112", "0.18;112"},
        {0.095, "0.10;112", "0.18;112"},
        {std::nextafter(0.095, despues), "0;-", "0.18;112"},
        {0.0955, "0;-", "0.18;112"},
        {std::nextafter(0.096, antes), "0;-", "0.18;112"},
        {0.096, "0.10;-", "0.18;112"},
        {0.1, "0.10;-", "0.18;112"},
        {0.104, "0.10;-", "0.18;112"},
        {std::nextafter(0.104, despues), "0;-", "0.18;112"},
        {0.1045, "0;-", "0.18;112"},
        {std::nextafter(0.105, antes), "0;-", "0.18;112"},
        {0.105, "0.18;112", "0.18;112"},
        {0.15, "0.18;112", "0.18;112"},
        {0.175, "0.18;112", "0.18;112"},
        {std::nextafter(0.175, despues), "0;-", "0;-"},
        {0.1755, "0;-", "0;-"},
        {std::nextafter(0.176, antes), "0;-", "0;-"},
        {0.176, "0.18;-", "0.18;-"},
        {0.18, "0.18;-", "0.18;-"},
        {0.184, "0.18;-", "0.18;-"},
        {std::nextafter(0.184, despues), "0;-", "0;-"},
        {0.1845, "0;-", "0;-"},
        {std::nextafter(0.185, antes), "0;-", "0;-"},
        {0.185, "0.18;112", "0.18;112"},
        {0.189, "0.18;112", "0.18;112"},
        {std::nextafter(0.189, despues), "0;-", "0;-"},
        {0.1895, "0;-", "0;-"},
        {0.19, "0;-", "0;-"},
        {0.16, "0.18;112", "0.18;112"},
        {-0.18, "0;-", "0;-"},
        {1.0, "0;-", "0;-"},
        {HUGE_VAL, "0;-", "0;-"},
        {NAN, "0;-", "0;-"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(v.caso1(c.r), c.caso1) << c.r;
        EXPECT_EQ(v.caso2(c.r), c.caso2) << c.r;
    }
}

// Whole amounts over a base of 1000.00 land exactly on each band edge (the quotient of two exact
// amounts is the double nearest to the decimal), so the edges hold end to end as well.
TEST(TasaIgv, BandEdgesThroughTheRowCheck) {
    struct {
        const char *igv, *general, *reducida, *reducidaSinFlag;
    } cases[] = {
        // IGV, then the answer for 4711 with "false", 5510 with "false", 5510 with "true".
        {"9.90", "0;-", "0;-", "0;-"},
        {"10.00", "0.18;170.000000", "0.10;90.000000", "0;-"},
        {"95.00", "0.18;85.000000", "0.10;5.000000", "0;-"},
        {"95.50", "0.18;84.500000", "0;-", "0;-"},
        {"96.00", "0.18;84.000000", "0.10;-", "0;-"},
        {"100.00", "0.10;-", "0.10;-", "0.10;-"},
        {"104.00", "0.18;76.000000", "0.10;-", "0.10;-"},
        {"104.50", "0.18;75.500000", "0;-", "0;-"},
        // At exactly 0.105 caso1 reports, but the expected IGV of the reduced-rate activities only
        // starts above 0.105, so the whole declared IGV is recorded; step by step the activity's own
        // band starts above 0.105 too.
        {"105.00", "0.18;75.000000", "0.18;-105.000000", "0;-"},
        {"105.10", "0.18;74.900000", "0.18;74.900000", "0.18;74.900000"},
        {"175.00", "0.18;5.000000", "0.18;5.000000", "0.18;5.000000"},
        {"175.50", "0;-", "0;-", "0.18;-175.500000"},
        {"176.00", "0.18;-", "0.18;-", "0.18;-176.000000"},
        {"184.00", "0.18;-", "0.18;-", "0.18;-184.000000"},
        {"184.50", "0;-", "0;-", "0.18;-184.500000"},
        {"185.00", "0.18;-185.000000", "0.18;-185.000000", "0.18;-185.000000"},
        {"189.00", "0.18;-189.000000", "0.18;-189.000000", "0.18;-189.000000"},
        {"189.50", "0;-", "0;-", "0;-"},
        {"190.00", "0;-", "0;-", "0.190000;-"},
    };
    for (const auto& c : cases) {
        Fila general{"1000.00", "", c.igv, "", "", "4711", "false"};
        Fila reducida{"1000.00", "", c.igv, "", "", "5510", "false"};
        Fila reducidaSinFlag{"1000.00", "", c.igv, "", "", "5510", "true"};
        EXPECT_EQ(cod112(general), c.general) << describe(general);
        EXPECT_EQ(cod112(reducida), c.reducida) << describe(reducida);
        EXPECT_EQ(cod112(reducidaSinFlag), c.reducidaSinFlag) << describe(reducidaSinFlag);
    }
    // 10.40 is not exact in binary: over 100.00 its double lands just above 0.104, but its decimal value
    // is 0.104, on the bound.
    EXPECT_EQ(cod112({"100.00", "", "10.40", "", "", "5510", "false"}), "0.10;-");
    EXPECT_EQ(cod112({"100.00", "", "10.40", "", "", "5510", "true"}), "0.10;-");
}

TEST(TasaIgv, ObtieneTasa) {
    struct {
        double c17, c18, c15, c16, c21, tasa;
    } cases[] = {
        {18, 0, 100, 0, 0, 0.18},    // a sale
        {18, 0, 80, 0, 20, 0.18},    // the ISC joins the base
        {0, 18, 0, 100, 0, 0.18},    // a discount
        {0, 15, 0, 0, 100, 0.15},    // a discount over the ISC alone
        {-18, 0, -100, 0, 0, 0.18},  // a credit note
        {18, 1.8, 100, 10, 0, 0},    // both pairs: no rate
        {0, 1, 100, 10, 0, 0},       // base and discount on the base: no rate
        {5, 1, 0, 0, 0, 0},          // IGV and discount on the IGV without bases: no rate
        {0, 0, 0, 0, 0, 0},          // nothing: 0 over a divisor of 1
        {0, 7, 0, 0, 0, 7},          // zero divisor counts 1
        {0, 7, 0, 5, -5, 7},         // a sum of 0 counts 1 as well
        {0.15, 0, -5, 0, 5, 0.15},  {18, 0, 0, 0, 0, 18}, {0, 0, 100, 0, 0, 0},  // a base without IGV
    };
    for (const auto& c : cases) {
        EXPECT_EQ(v.obtieneTasa(c.c17, c.c18, c.c15, c.c16, c.c21), c.tasa)
            << c.c17 << " " << c.c18 << " " << c.c15 << " " << c.c16 << " " << c.c21;
    }
    EXPECT_EQ(v.obtieneTasa(19, 0, 100, 0, 0), 0.19);  // correctly rounded: the nearest double to 0.19
    EXPECT_TRUE(std::isnan(v.obtieneTasa(18, 0, NAN, 0, 0)));
    EXPECT_EQ(v.obtieneTasa(18, 0, HUGE_VAL, 0, 0), 0.0);
}

// The three parts of the internal answer, including an amount worked out under the code "-".
TEST(TasaIgv, ValidaIncIGV) {
    struct {
        double c17, c18, c15, c16, c21;
        const char *ciiu, *estab, *out;
    } cases[] = {
        {18, 0, 100, 0, 0, "4711", "false", "0.18;-;0"},
        {15, 0, 100, 0, 0, "4711", "false", "0.18;112;3.000000"},
        {0, 0, 100, 0, 0, "4711", "", "0.18;112;18.000000"},
        {0, 0, 100, 0, 0, "5610", "", "0.10;112;10.000000"},
        {0, 0, 0, 50, 0, "4711", "", "0.18;112;9.000000"},
        {18, 1.8, 100, 10, 0, "4711", "false", "0.18;-;18.000000"},
        {18, 1.8, 100, 10, 0, "5510", "false", "0.10;-;10.000000"},
        {5, 1, 0, 0, 0, "4711", "false", "0;112;0"},
        {0, 0, 0, 0, 0, "4711", "false", "0;-;0"},
        {0, 0, 0, 0, 30, "5510", "false", "0;-;0"},
        {25, 0, 100, 0, 0, "4711", "false", "0;-;0"},
        {19, 0, 100, 0, 0, "4711", "true", "0.190000;-;0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(v.validaIncIGV(c.c17, c.c18, c.c15, c.c16, c.c21, c.ciiu, c.estab), c.out)
            << c.c17 << " " << c.c18 << " " << c.c15 << " " << c.c16 << " " << c.c21 << " " << c.ciiu << " "
            << c.estab;
    }
}

TEST(TasaIgv, ValidadestabilidadyCIUU) {
    struct {
        double r, c17, c18, c15, c16, c21;
        const char *ciiu, *estab, *out;
    } cases[] = {
        {0.1, 10, 0, 100, 0, 0, "4711", "false", "0.10;-;0"},
        {0.18, 18, 0, 100, 0, 0, "", "", "0.18;-;0"},
        {0.16, 16, 0, 100, 0, 0, "5510", "true", "0.160000;-;0"},
        {0.102, 10.2, 0, 100, 0, 0, "5610", "false", "0.10;-;0"},  // returns before caso1
        {0.15, 15, 0, 100, 0, 0, "5510", "true", "0.18;112;3.000000"},
        {0.15, 15, 0, 100, 0, 0, "4711", "false", "0.18;112;3.000000"},
        // Priced on the discount, compared with the discount on the IGV.
        {0.15, 0, 15, 0, 100, 0, "4711", "false", "0.18;112;3.000000"},
        {0.08, 0, 8, 0, 100, 0, "5510", "false", "0.10;112;2.000000"},
        // A discount on the base that is not the rate's source still picks the declared amount.
        {0.15, 15, 12, 100, 50, 0, "4711", "false", "0.18;112;-12.000000"},
        // No base and no discount on it: both assignments apply; the IGV itself is the declared one.
        {0.15, 0, 15, 0, 0, 100, "4711", "false", "0.18;112;18.000000"},
        {0.08, 0, 8, 0, 0, 100, "5610", "false", "0.10;112;10.000000"},
        // The later assignment wins: with a base of -0 the first would give -0 and the answer "-0.000000".
        {0.08, 0, 0.08, -0.0, 0, -0.0, "5510", "false", "0.10;112;0.000000"},
        {0.15, 0, 0.15, -0.0, 0, -0.0, "4711", "false", "0.18;112;0.000000"},
        {0.187, 18.7, 0, 100, 0, 0, "4711", "false", "0.18;112;-18.700000"},
        {0.25, 25, 0, 100, 0, 0, "5510", "false", "0;-;0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(v.validadestabilidadyCIUU(c.r, c.c17, c.c18, c.c15, c.c16, c.c21, c.ciiu, c.estab), c.out)
            << c.r << " " << c.c17 << " " << c.c18 << " " << c.c15 << " " << c.c16 << " " << c.c21 << " "
            << c.ciiu << " " << c.estab;
    }
}

TEST(TasaIgv, HugeFieldsAreReadWhole) {
    std::string base = std::string(100000, ' ') + "100.00";
    std::string igv = "15" + std::string(100000, '0');  // 1.5e100001: infinite
    EXPECT_EQ(v.validaFuncional_cod112(base, "", "18.00", "", "", "4711", "false"), "0.18;-");
    EXPECT_EQ(v.validaFuncional_cod112(base, "", igv, "", "", "4711", "false"), "0;-");
    EXPECT_EQ(v.validaFuncional_cod112(igv, "", "", "", "", "4711", "false"), "0.18;inf");
}

// Amounts written as decimals are judged by their decimal value: a quotient that is exactly an accepted
// rate or a band bound counts as that rate or on that bound, though binary rounding moves its double to
// one side (the comment of each case says where the double lands).
TEST(TasaIgv, DecimalValuesDecide) {
    struct {
        Fila f;
        const char* out;
    } cases[] = {
        // 6.03 / 33.50 is 0.18 (double above it).
        {{"33.50", "", "6.03", "", "", "4711", "true"}, "0.18;-"},
        {{"33.50", "", "6.03", "", "", "4711", ""}, "0.18;-"},
        {{"30.00", "", "6.03", "", "3.50", "4711", ""}, "0.18;-"},  // the ISC joins the base
        {{"", "33.50", "", "6.03", "", "4711", ""}, "0.18;-"},      // the discount pair
        {{"-33.50", "", "-6.03", "", "", "4711", ""}, "0.18;-"},    // a credit note
        {{"", "-33.50", "", "-6.03", "", "4711", ""}, "0.18;-"},
        {{"33.50", "", "-6.03", "", "", "4711", "false"}, "0;-"},  // a negative rate is in no band
        {{"1.50", "", "0.27", "", "", "4711", ""}, "0.18;-"},      // above
        // 12.34 / 123.40 and 0.11 / 1.10 are 0.1 (double below it).
        {{"123.40", "", "12.34", "", "", "5510", "true"}, "0.10;-"},
        {{"1.10", "", "0.11", "", "", "4711", ""}, "0.10;-"},
        // The stability rates (doubles below them), written with six decimals.
        {{"3.00", "", "0.57", "", "", "4711", "true"}, "0.190000;-"},
        {{"7.25", "", "1.16", "", "", "4711", "true"}, "0.160000;-"},
        // 0.01 (below): the first band of caso2 and caso1; one cent beside it.
        {{"29.00", "", "0.29", "", "", "4711", "false"}, "0.18;4.930000"},
        {{"29.00", "", "0.29", "", "", "5510", "false"}, "0.10;2.610000"},
        {{"29.00", "", "0.28", "", "", "4711", "false"}, "0;-"},
        {{"29.00", "", "0.30", "", "", "4711", "false"}, "0.18;4.920000"},
        {{"29.00", "", "0.30", "", "", "5510", "false"}, "0.10;2.600000"},
        // 0.096 (below): caso1's accepted band; one cent beside it.
        {{"23.75", "", "2.28", "", "", "5510", "false"}, "0.10;-"},
        {{"23.75", "", "2.27", "", "", "5510", "false"}, "0;-"},
        {{"23.75", "", "2.29", "", "", "5510", "false"}, "0.10;-"},
        // 0.104 (above): the reduced rate's own band, then caso1's; one cent beside it.
        {{"5.00", "", "0.52", "", "", "5510", "false"}, "0.10;-"},
        {{"5.00", "", "0.52", "", "", "5510", "true"}, "0.10;-"},
        {{"5.00", "", "0.51", "", "", "5510", "true"}, "0.10;-"},
        {{"5.00", "", "0.53", "", "", "5510", "false"}, "0.18;0.370000"},
        // 0.105 (above): not above 0.105, so neither the reduced rate's band nor its expected IGV applies.
        {{"10.00", "", "1.05", "", "", "5510", "false"}, "0.18;-1.050000"},
        {{"10.00", "", "1.05", "", "", "5510", "true"}, "0;-"},
        {{"10.00", "", "1.04", "", "", "5510", "true"}, "0.10;-"},
        {{"10.00", "", "1.06", "", "", "5510", "true"}, "0.18;0.740000"},
        // 0.175 (above): the last rate with an expected IGV; one cent beside it.
        {{"6.00", "", "1.05", "", "", "4711", "false"}, "0.18;0.030000"},
        {{"6.00", "", "1.05", "", "", "5510", "false"}, "0.18;0.030000"},
        {{"-6.00", "", "-1.05", "", "", "4711", "false"}, "0.18;-0.030000"},  // a credit note
        {{"6.00", "", "1.04", "", "", "4711", "false"}, "0.18;0.040000"},
        {{"6.00", "", "1.06", "", "", "4711", "false"}, "0.18;-"},
        // 0.184 (above): the accepted band; one cent beside it.
        {{"8.75", "", "1.61", "", "", "4711", "false"}, "0.18;-"},
        {{"8.75", "", "1.60", "", "", "4711", "false"}, "0.18;-"},
        {{"8.75", "", "1.62", "", "", "4711", "false"}, "0.18;-1.620000"},
        // 0.189 (above): the last band, reported with the whole IGV; one cent beside it.
        {{"90.00", "", "17.01", "", "", "4711", "false"}, "0.18;-17.010000"},
        {{"90.00", "", "17.01", "", "", "5610", "true"}, "0.18;-17.010000"},
        {{"90.00", "", "17.00", "", "", "4711", "false"}, "0.18;-17.000000"},
        {{"90.00", "", "17.02", "", "", "4711", "false"}, "0;-"},
        // Forms other than plain decimals keep double precision: 6.03 / 3.35e1 misses 0.18.
        {{"3.35e1", "", "6.03", "", "", "4711", "true"}, "0;-"},
        {{"33.50", "", "6.03x", "", "", "4711", "true"}, "0;-"},
    };
    for (const auto& c : cases) EXPECT_EQ(cod112(c.f), c.out) << describe(c.f);
}

}  // namespace quarn
