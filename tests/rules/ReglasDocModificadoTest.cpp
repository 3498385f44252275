/*
 * Tests the checks of the modified-document fields: dates, types, series and numbers, each a list
 * of entries separated by commas. Types "07", "08", "87" and "88" take the rules; other known
 * types must leave the fields empty (224), and unknown types get 0 from every check. Entries are
 * matched across lists by position, so a list whose count differs from the one it is matched
 * against gives 202. As with the customer rules, parameters are assigned once per suite before any
 * fixture is made.
 */
#include <gtest/gtest.h>

#include <string>

#include "rules/ValidacionDataArchivoPlano.h"

namespace quarn {

namespace {
const std::string kPeriodo = "202303";
// An issue date inside kPeriodo, so modified dates before it pass and later ones give 234.
const std::string kEmision = "15/03/2023";

class ModifiedDocumentRules : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ValidacionDataArchivoPlano().asignarParametros(); }
    ValidacionDataArchivoPlano v;
};

// `n` copies of `entrada` joined by ",".
std::string lista(const std::string& entrada, size_t n) {
    // For n of 0 the result is empty. Three copies of "01" give "01,01,01", which is 8 bytes, and
    // 1500 copies of "10/02/2023" give 16499 bytes.
    std::string out;
    for (size_t i = 0; i < n; ++i) out += (i ? "," : "") + entrada;
    return out;
}

// The four modified-document fields of one row.
struct Campos {
    std::string fechas, tipos, series, numeros;
};
}  // namespace

TEST_F(ModifiedDocumentRules, TypesThatModifyNothing) {
    // A known type other than the modifying ones must leave fields 29 to 32 empty.
    for (const char* tipo : {"01", "03", "14", "1"}) {
        // Type "1" counts as known here and, since it is not a modifying type, gets 224 like "01".
        EXPECT_EQ(v.validaFechaEmisionMod("10/02/2023", kEmision, tipo, kPeriodo), 224) << tipo;
        EXPECT_EQ(v.validaTipoCpMod("01", tipo, "10/02/2023"), 224) << tipo;
        EXPECT_EQ(v.validaNumSerieMod("F001", tipo, "01", false), 224) << tipo;
        EXPECT_EQ(v.validaNumCPMod("123", tipo, "01", "F001"), 224) << tipo;
        // A field holding only blanks counts as empty and passes.
        EXPECT_EQ(v.validaFechaEmisionMod(" ", kEmision, tipo, kPeriodo), 0) << tipo;
        EXPECT_EQ(v.validaTipoCpMod("", tipo, ""), 0) << tipo;
        EXPECT_EQ(v.validaNumSerieMod("", tipo, "", false), 0) << tipo;
        EXPECT_EQ(v.validaNumCPMod("\t", tipo, "", ""), 0) << tipo;
    }
    // Without an issue date the date list is not looked at, for every type.
    EXPECT_EQ(v.validaFechaEmisionMod("10/02/2023", "", "01", kPeriodo), 0);
    EXPECT_EQ(v.validaFechaEmisionMod("", " ", "07", kPeriodo), 0);
    // Unknown types (an empty one included, and those holding the list's separator) give 0 from all four.
    for (const char* tipo : {"02", "", "-", "99", "7a", "7,", "1,", "3,0"}) {
        // None of these is a known type, so even "x" passes all four checks.
        EXPECT_EQ(v.validaFechaEmisionMod("x", kEmision, tipo, kPeriodo), 0) << tipo;
        EXPECT_EQ(v.validaTipoCpMod("x", tipo, "y"), 0) << tipo;
        EXPECT_EQ(v.validaNumSerieMod("x", tipo, "y", false), 0) << tipo;
        EXPECT_EQ(v.validaNumCPMod("x", tipo, "y", "z"), 0) << tipo;
    }
}

// Cases by code: "10/04/2023" is after period 202303 (208), and "20/03/2023" is after the note's
// issue date 15/03/2023 (234). "31/02/2023" is not a calendar date (206). "10/2/2023" and the
// entries a stray comma leaves empty have the wrong length (202). The three-entry list returns its
// second entry's 208, not the 206 its third would give.
TEST_F(ModifiedDocumentRules, ValidaFechaEmisionMod) {
    struct {
        std::string tipo, fechas, emision;
        int codigo;
    } cases[] = {
        {"07", "10/02/2023", kEmision, 0},
        {"08", "10/02/2022,15/03/2023", kEmision, 0},
        {"87", "31/12/1999", kEmision, 0},
        {"07", "10/04/2023", kEmision, 208},
        {"07", "20/03/2023", kEmision, 234},
        {"88", "16/03/2023", kEmision, 234},
        {"07", "20/03/2023", "30/02/2023", 0},  // an issue date that is no date is not compared
        {"07", "31/02/2023", kEmision, 206},
        {"07", "10-02-2023", kEmision, 206},
        {"07", "10/2/2023", kEmision, 202},
        {"07", "10/02/2023,", kEmision, 202},
        {"07", ",10/02/2023", kEmision, 202},
        {"07", "10/02/2023,10/04/2023,31/02/2023", kEmision, 208},
        {"07", "", kEmision, 201},
        {"07", " ", kEmision, 201},
        {"07", lista("10/02/2023", 1500), kEmision, 0},
        {"07", lista("10/02/2023", 1501), kEmision, 202},
    };
    for (const auto& c : cases) {
        // Lists are cut to 40 characters in the message, since some run to thousands.
        EXPECT_EQ(v.validaFechaEmisionMod(c.fechas, c.emision, c.tipo, kPeriodo), c.codigo)
            << c.tipo << " '" << c.fechas.substr(0, 40) << "' issued " << c.emision;
    }
}

// Dates with unpadded pieces are placed by their year, month and day read as numbers: against the
// period (208) and against the note's own issue date (234).
TEST_F(ModifiedDocumentRules, FechasSinRelleno) {
    // Worked: " 10/4/2023" reads as year 2023 and month 4; 202304 is past 202303, so it gives 208.
    // "16/3/02023" reads as 16 March 2023, a day after kEmision, so it gives 234.
    struct {
        std::string fechas, emision;
        int codigo;
    } cases[] = {
        {" 10/4/2023", kEmision, 208},
        {"10/4/02023", kEmision, 208},
        {"10/02/2023, 10/4/2023", kEmision, 208},
        {" 20/3/2023", kEmision, 234},
        {"16/3/02023", kEmision, 234},
        {"01/03/2023", " 5/3/2023", 0},  // before the note's unpadded issue date
        {"01/03/2023", "5/03/02023", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(v.validaFechaEmisionMod(c.fechas, c.emision, "07", kPeriodo), c.codigo)
            << "'" << c.fechas << "' issued '" << c.emision << "'";
    }
}

// Here the date list is only counted, so "a,b,c" passes as three dates. Type "02" gives 228 under
// "07" but passes under "08" and "87". "99" is unknown (201), and "1" gives 202. For "01,99,02"
// the second entry's 201 comes out, not the third's 228.
TEST_F(ModifiedDocumentRules, ValidaTipoCpMod) {
    struct {
        std::string tipo, tipos, fechas;
        int codigo;
    } cases[] = {
        {"07", "01", "10/02/2023", 0},
        {"07", "01,03", "10/02/2023,11/02/2023", 0},
        {"07", "02", "10/02/2023", 228},
        {"08", "02", "10/02/2023", 0},
        {"87", "02", "10/02/2023", 0},
        {"07", "99", "10/02/2023", 201},
        {"07", "1", "10/02/2023", 202},
        {"07", "01,", "10/02/2023,", 201},  // an empty entry is no known type
        {"07", "01,01", "10/02/2023", 202},
        {"07", "01", "", 202},
        {"07", "", "10/02/2023", 201},
        {"07", "01,99,02", "a,b,c", 201},
        {"07", lista("01", 1500), lista("x", 1500), 0},
        {"07", lista("01", 1501), lista("x", 1501), 202},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(v.validaTipoCpMod(c.tipos, c.tipo, c.fechas), c.codigo)
            << c.tipo << " '" << c.tipos.substr(0, 20) << "' '" << c.fechas.substr(0, 40) << "'";
    }
}

// Each series is checked against the type in the same position. "F001" fits "01" and "B001" fits
// "03", so "F001,F001" under "01,03" gives 213. Under "01", "F01" gives 202, and two series
// against one type also give 202.
TEST_F(ModifiedDocumentRules, ValidaNumSerieMod) {
    struct {
        std::string tipos, series;
        bool incluido;
        int codigo;
    } cases[] = {
        {"01", "F001", false, 0},
        {"01", "F01", false, 202},
        {"01", "B001", false, 213},
        {"01", "F001", true, 213},  // included vouchers take the numeric pattern
        {"01", "0001", true, 0},
        {"03", "B001", false, 0},
        {"01,03", "F001,B001", false, 0},
        {"01,03", "F001,F001", false, 213},
        {"01", "F001,F001", false, 202},
        {"01", "", false, 201},
        {"01,01", "F001,", false, 201},
        {"00", "F001,", false, 202},
        {"01,00", "F001,", false, 0},  // the series of type "00" is optional
        {"02", "anything at all", false, 0},
        {"99", "x", false, 0},
        {"01,", "F001,x", false, 0},  // an empty type entry takes no rule
        {"", "x", false, 202},
        {"9", "x", false, 0},    // found inside the list of types, but row 9 is empty
        {"1", "x", false, 202},  // the row is found by the decimal value: "1" takes the rule of "01"
        {lista("01", 1500), lista("F001", 1500), false, 0},
        {lista("01", 1501), lista("F001", 1501), false, 202},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(v.validaNumSerieMod(c.series, "07", c.tipos, c.incluido), c.codigo)
            << "'" << c.tipos.substr(0, 20) << "' '" << c.series.substr(0, 20) << "' incl " << c.incluido;
    }
}

// Worked: under "01" up to eight digits pass, leading zeros included, and nine give 202. Under
// "04" the series picks the rule: "E001" passes 12345678 but not 01234567, while "L001" passes
// 1234567 but not 12345678. Under "11" only 15 digits pass. Two numbers against one series give
// 202.
TEST_F(ModifiedDocumentRules, ValidaNumCPMod) {
    struct {
        Campos c;
        int codigo;
    } cases[] = {
        {{"", "01", "F001", "123"}, 0},
        {{"", "01", "F001", "00123"}, 0},
        {{"", "01", "F001", "12a"}, 213},
        {{"", "01", "F001", "123456789"}, 202},
        {{"", "01", "F001", "123,456"}, 202},
        {{"", "", "", ""}, 0},
        {{"", "01", "F001", ""}, 202},
        {{"", "01", "F001", " "}, 201},
        {{"", "01,03", "F001,B001", "1,"}, 201},
        {{"", "01,03", "F001", "1,2"}, 202},
        {{"", "04", "E001", "12345678"}, 0},
        {{"", "04", "L001", "12345678"}, 213},
        {{"", "04", "L001", "1234567"}, 0},
        {{"", "04", "E001", "01234567"}, 213},
        {{"", "04", "E0011", "12345678"}, 213},
        {{"", "11", "-", "123456789012345"}, 0},  // fixed length 15
        {{"", "11", "-", "12345678901234"}, 202},
        {{"", "02", "-", "anything at all"}, 0},
        {{"", "9", "-", "x"}, 0},
        {{"", "1", "-", "x"}, 213},
        {{"", lista("01", 1500), lista("F001", 1500), lista("1", 1500)}, 0},
        {{"", lista("01", 1501), lista("F001", 1501), lista("1", 1501)}, 202},
    };
    for (const auto& k : cases) {
        // The arguments go number list, voucher type, type list, series list, which is not the
        // order of Campos.
        EXPECT_EQ(v.validaNumCPMod(k.c.numeros, "07", k.c.tipos, k.c.series), k.codigo)
            << "'" << k.c.tipos.substr(0, 20) << "' '" << k.c.series.substr(0, 20) << "' '"
            << k.c.numeros.substr(0, 20) << "'";
    }
}

// validaIdProyecto takes up to 50 letters and digits. It refuses a hyphen, a backslash, a leading
// blank and the two-byte text with 203. Among these values, validaCLU refuses only "/" and "|",
// and anything over 200 bytes.
TEST_F(ModifiedDocumentRules, ProjectAndFreeFields) {
    struct {
        std::string valor;
        int proyecto, libre;
    } cases[] = {
        {"", 0, 0},
        {"   ", 0, 0},
        {std::string(50, 'A'), 0, 0},
        {std::string(25, 'a') + std::string(25, '9'), 0, 0},
        {std::string(51, 'A'), 202, 0},
        {"AB-1", 203, 0},
        {"a/b", 203, 203},
        {"a|b", 203, 203},
        {"a\\b", 203, 0},
        {std::string(200, 'x'), 202, 0},
        {std::string(201, 'x'), 202, 202},
        {" AB", 203, 0},
        {"\xc3\xb1", 203, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(v.validaIdProyecto(c.valor), c.proyecto) << c.valor;
        EXPECT_EQ(v.validaCLU(c.valor), c.libre) << c.valor;
    }
}

}  // namespace quarn
