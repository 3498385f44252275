/*
 * Checks the codes the rules for a modified document return: 0 when a case passes, otherwise the
 * code each table lists. Each test runs a table of inputs through one rule and prints those inputs
 * when a case fails. The fixture calls asignarParametros before every test, so each case runs
 * after it.
 */
#include <gtest/gtest.h>

#include "jni/ReglasDocModificadoJni.h"
#include "jni/TablasReglasJni.h"
#include "jni/UtilitariosJni.h"

using namespace quarn::jni;

namespace {
// The period every date is placed against: "2023-04-01" falls after March 2023 and is expected to
// give 208.
const std::string kPeriodo = "202303";

class ReglasDocModificado : public ::testing::Test {
  protected:
    // SetUp runs before each TEST_F, so no test depends on another having run first.
    void SetUp() override { asignarParametros(); }
};
}  // namespace

// For type "07", a date after the note's own issue date gives 234 (03-20 against 03-15). A date
// past the period gives 208 instead (04-01). For type "01" an empty date passes, but any given one
// is checked.
TEST_F(ReglasDocModificado, FechaEmisionMod) {
    struct {
        const char* fechaMod;
        const char* fechaEmision;
        const char* tipo;
        // 0 means the case passes; any other value is the code the rule must return.
        int esperado;
    } casos[] = {
        {"", "2023-03-15", "07", 201},
        {" ", "2023-03-15", "07", 201},
        {"2023-03-10", "2023-03-15", "07", 0},
        {"2023-03-15", "2023-03-15", "08", 0},
        {"2023-01-31", "2023-03-15", "87", 0},
        {"2020-12-31", "2023-03-15", "88", 0},
        {"2023-03-20", "2023-03-15", "07", 234},
        {"2023-04-01", "2023-03-15", "07", 208},
        {"2023-02-30", "2023-03-15", "07", 206},
        {"2023-3-015", "2023-03-15", "07", 0},  // the note's own day, however padded
        {"2023-03-10,2023-03-11", "2023-03-15", "07", 202},
        {"2023-03-1", "2023-03-15", "07", 202},
        {"2023-03-20", "", "07", 0},  // no issue date: not checked
        {"", " ", "07", 0},
        {"2023-03-20", "2023-02-30", "07", 0},  // issue date not valid: no 234
        {"2023-03-20", "15/03/2023", "07", 0},
        {"2023-03-10", "2023-03-15", "01", 202},
        {"x", "2023-03-15", "01", 202},
        {"", "2023-03-15", "01", 0},
        {"2023-04-01", "2023-03-15", "02", 0},  // not a listed type
    };
    // The failure message names the type first, then both dates, so the failing row can be found.
    for (const auto& c : casos) {
        EXPECT_EQ(validaFechaEmisionMod(c.fechaMod, c.fechaEmision, c.tipo, kPeriodo), c.esperado)
            << c.tipo << " " << c.fechaMod << " " << c.fechaEmision;
    }
}

// Dates with unpadded pieces are placed by their year, month and day read as numbers: against the
// period (208) and against the note's own issue date (234).
TEST_F(ReglasDocModificado, FechasSinRelleno) {
    // Here "2023-4-010" reads as year 2023, month 4, day 10. That is after March 2023, so the
    // expected code is 208, the same as for a padded date.
    struct {
        const char* fechaMod;
        const char* fechaEmision;
        int esperado;
    } casos[] = {
        {"2023-4-010", "2023-03-15", 208},
        {"02023-4-10", "2023-03-15", 208},
        {"2023-3-16 ", "2023-03-15", 234},
        {"2023-03-01", "2023-3-5", 0},  // before the note's unpadded issue date
    };
    for (const auto& c : casos) {
        EXPECT_EQ(validaFechaEmisionMod(c.fechaMod, c.fechaEmision, "07", kPeriodo), c.esperado)
            << c.fechaMod << " " << c.fechaEmision;
    }
}

// A code holding the list's separator (such as "1," or "7,") is in no list, in every rule below.
TEST_F(ReglasDocModificado, TipoCpMod) {
    // "02" against "07" gives 228 but passes against "08" and "87". A one-digit "1" gives 202,
    // while "1," gives 201 because it is in no list.
    struct {
        const char* tipoMod;
        const char* tipo;
        int esperado;
    } casos[] = {
        {"01", "07", 0},   {"02", "07", 228}, {"02", "08", 0},   {"02", "87", 0},
        {"99", "07", 201}, {"1", "07", 202},  {"1,", "07", 201}, {"", "07", 201},
        {" ", "08", 201},  {"03", "88", 0},   {"01", "01", 202}, {"", "01", 0},
        {"99", "02", 0},   {"3,", "08", 201}, {"01", "7,", 0},   {"1,", "7,", 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(validaTipoCpMod(c.tipoMod, c.tipo), c.esperado) << c.tipo << " " << c.tipoMod;
}

// The expected codes separate a series of the wrong length (F01, F0011 → 202) from one of the
// wrong shape (X001 → 213).
TEST_F(ReglasDocModificado, NumSerieMod) {
    struct {
        const char* serie;
        const char* tipo;
        const char* tipoMod;
        int esperado;
    } casos[] = {
        {"F001", "08", "02", 201},  // the fee receipt has no rule row
        {"", "07", "", 0},          // empty modified type: rules of type "00", series optional
        {"F001", "07", "01", 0},   {"E001", "07", "01", 0},    {"0001", "07", "01", 0},
        {"F01", "07", "01", 202},  {"F0011", "07", "01", 202}, {"X001", "07", "01", 213},
        {"", "07", "01", 201},     {"B001", "08", "03", 0},    {"F001", "07", "99", 201},
        {"F001", "07", "2", 0},  // found in the list, but type 2 has no rule row
        {"F001", "07", "9", 0},    {"F001", "01", "01", 202},  {"", "01", "", 0},
        {"F001", "02", "01", 0},   {"F001", "07", "1,", 201},  {"F001", "07", "3,0", 201},
        {"F001", "8,", "01", 0},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(validaNumSerieMod(c.serie, c.tipo, c.tipoMod), c.esperado)
            << c.tipo << " " << c.tipoMod << " " << c.serie;
    }
}

// Eight digits pass only with series E001 under type "04"; E002 gives 203. A leading zero gives
// 203 even with E001.
TEST_F(ReglasDocModificado, NumCPMod) {
    struct {
        const char* numero;
        const char* tipo;
        const char* tipoMod;
        const char* serieMod;
        int esperado;
    } casos[] = {
        {"123", "08", "02", "F001", 201},
        {"", "07", "", "", 201},  // empty modified type: rules of type "00", number mandatory
        {"123", "07", "01", "F001", 0},
        {"12345678", "07", "01", "F001", 0},
        {"123456789", "07", "01", "F001", 202},
        {"ABC", "07", "01", "F001", 203},
        {"", "07", "01", "F001", 201},
        {"12345678", "07", "04", "E001", 0},
        {"12345678", "07", "04", "E002", 203},
        {"1234567", "07", "04", "L001", 0},
        {"01234567", "07", "04", "E001", 203},
        {"123", "07", "99", "F001", 201},
        {"123", "07", "2", "F001", 0},
        {"123", "01", "01", "F001", 202},
        {"", "01", "", "", 0},
        {"123", "02", "01", "F001", 0},
        {"123", "07", "1,", "F001", 201},
        {"123", "8,", "01", "F001", 0},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(validaNumCPMod(c.numero, c.tipo, c.tipoMod, c.serieMod), c.esperado)
            << c.tipo << " " << c.tipoMod << " " << c.serieMod << " " << c.numero;
    }
}

// The same value goes through two rules with different limits. The project id allows 50 bytes (51
// gives 202) and accepts digits. The free field allows 200 bytes (201 gives 202) but refuses
// digits.
TEST_F(ReglasDocModificado, IdProyectoYCamposLibres) {
    struct {
        std::string valor;
        int proyecto;
        int libre;
    } casos[] = {
        {"", 0, 0},
        {"  ", 0, 0},
        {"abcXYZ", 0, 0},
        {"abc123", 0, 202},
        {"a-b", 203, 202},
        {"a b", 203, 202},
        {std::string(50, 'a'), 0, 0},
        {std::string(51, 'a'), 202, 0},
        {std::string(200, 'a'), 202, 0},
        {std::string(201, 'a'), 202, 202},
        {"\xc3\xb1", 203, 202},
    };
    // Both results are checked per value, so a row can fail one rule and pass the other.
    for (const auto& c : casos) {
        EXPECT_EQ(validaIdProyecto(c.valor), c.proyecto) << c.valor;
        EXPECT_EQ(validaCLU(c.valor), c.libre) << c.valor;
    }
}
