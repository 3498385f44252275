/*
 * Runs the amount rules against shared tables of document type and value. Each test first loads
 * the rule tables. A second group of rules also reads the dates of the modified documents against
 * the period, and those cases expect either the rule's own code or a shared one. Each rule is
 * paired with its code, so one table checks both rules of a field.
 */
#include <gtest/gtest.h>

#include "jni/ReglasMontoJni.h"
#include "jni/TablasReglasJni.h"
#include "jni/UtilitariosJni.h"

using namespace quarn::jni;

namespace {

using Fechas = std::vector<std::string>;
using ReglaSimple = int (*)(const std::string&, const std::string&);
using ReglaFechas = int (*)(const std::string&, const std::string&, const Fechas&, const std::string&);

// The March 2023 period that every date case is judged against.
const std::string kPeriodo = "202303";

class ReglasMonto : public ::testing::Test {
  protected:
    // Loads the tables the rules read, so each test starts from the same state.
    void SetUp() override { asignarParametros(); }
};

// The rules that follow the common amount rule exactly.
const std::pair<const char*, ReglaSimple> kComunes[] = {
    {"14", validaValorFacturadoExportacion},
    {"19", validaValorMtoExonerado},
    {"20", validaValorMtoInafecto},
    {"21", validaValorISC},
    {"24", validaValorICBPER},
    {"25", validaValorOtrosTributos},
    {"26", validaValorTotalCP},
    {"22", validaValorBIGravIVAP},
    {"23", validaValorIVAP},
};

struct Caso {
    const char* tipo;
    const char* valor;
    int esperado;
};

// The common rule, by document type and value.
const Caso kCasosComunes[] = {
    {"07", "-100.50", 0},
    {"07", "0.00", 0},
    {"07", "0", 0},
    {"07", "-0.00", 0},
    {"07", "100.50", 221},
    {"87", "100.50", 221},
    {"07", "-100.505", 203},
    {"07", "abc", 203},
    {"07", " -1", 203},
    {"07", "-1234567890123.45", 202},  // seventeen bytes
    {"07", "-123456789012.34", 0},     // sixteen bytes
    {"01", "-100.50", 0},
    {"01", "100", 0},
    {"01", "-123456789012.34", 0},    // sixteen bytes, negative
    {"01", "1234567890123.45", 202},  // sixteen bytes, positive
    {"01", "123456789012.34", 0},
    {"01", "1234567890123", 203},
    {"01", "1,50", 203},
    {"01", "+3", 203},
    {"01", "", 0},
    {"07", " \t", 0},
    {"02", "abc", 0},  // not a listed type
    {"02", "-1234567890123.45", 0},
    {"XY", "1,50", 0},
};

}  // namespace

// Every rule in `kComunes` must give the same answer on every case. Types "07" and "87" refuse a
// positive value with 221, while "01" takes either sign. Too many integer digits ("1234567890123")
// or a bad form gives 203. Unlisted types ("02", "XY") give 0 for anything, and empty or blank
// values give 0.
TEST_F(ReglasMonto, ReglaComun) {
    for (const auto& [campo, regla] : kComunes) {
        for (const Caso& c : kCasosComunes) {
            EXPECT_EQ(regla(c.valor, c.tipo), c.esperado)
                << "field " << campo << " type " << c.tipo << " " << c.valor;
        }
    }
}

TEST_F(ReglasMonto, ValoresIvapObligatoriosParaTipo49) {
    // For type "49" the two IVAP fields are required, so empty or blank text gives 201. The same
    // empty value passes on "01", and other amount rules accept it on "49".
    for (ReglaSimple regla : {validaValorBIGravIVAP, validaValorIVAP}) {
        EXPECT_EQ(regla("", "49"), 201);
        EXPECT_EQ(regla("  ", "49"), 201);
        EXPECT_EQ(regla("", "01"), 0);
        EXPECT_EQ(regla("10.00", "49"), 0);
    }
    for (ReglaSimple regla : {validaValorFacturadoExportacion, validaValorISC, validaValorTotalCP}) {
        EXPECT_EQ(regla("", "49"), 0);
    }
}

// Fields 15 and 17: a credit note's negative amount needs every modified-document date in the period.
TEST_F(ReglasMonto, BaseEIgvDeNotaDeCredito) {
    struct {
        const char* tipo;
        const char* valor;
        Fechas fechas;
        // When true, the expected result is the code paired with the rule in `reglas` (230 or
        // 231). Otherwise it is `otro`.
        bool fechasMal;  // the rule's own date code expected
        int otro;        // expected when fechasMal is false
    } casos[] = {
        {"07", "-50.00", {""}, true, 0},
        {"07", "-50.00", {"2023-03-10"}, false, 0},
        {"87", "-50.00", {"2023-03-31"}, false, 0},
        {"07", "-50.00", {"2023-03-10", "2023-02-10"}, true, 0},
        {"07", "-50.00", {"2023-03-10", ""}, true, 0},
        {"07", "-50.00", {"2023-04-01"}, true, 0},
        {"07", "-50.00", {"2023-3-10"}, true, 0},
        {"07", "-50.00", {"2023-03-1 "}, false, 0},  // atoi reads the day "1 " as 1
        {"07", "-50.00", {"2023-02-30"}, true, 0},
        {"07", "-50.00", {"10/03/2023"}, true, 0},
        {"07", "-50.00", {"2023-3-010"}, false, 0},  // unpadded pieces: March all the same
        {"87", "-50.00", {"02023-3-10"}, false, 0},
        {"07", "-0.00", {""}, true, 0},
        {"07", "0.00", {""}, false, 0},
        {"07", "50.00", {"2023-03-10"}, false, 221},
        {"07", "5x", {""}, false, 203},
        {"01", "-50.00", {""}, false, 0},
        {"01", "50.00", {"2023-01-01"}, false, 0},
        {"07", "", {""}, false, 0},
    };
    const std::pair<ReglaFechas, int> reglas[] = {{validaValorBIGravada, 230}, {validaValorIGVIPM, 231}};
    for (const auto& [regla, codigo] : reglas) {
        for (const auto& c : casos) {
            // A negative value on "07" or "87", "-0.00" included, needs each date valid and inside
            // 202303. A February second date or "2023-02-30" fails, but "0.00" never checks dates.
            // A positive value gives 221 before any date is read, and type "01" never checks
            // dates.
            EXPECT_EQ(regla(c.valor, c.tipo, c.fechas, kPeriodo), c.fechasMal ? codigo : c.otro)
                << codigo << " " << c.tipo << " " << c.valor << " "
                << (c.fechas.empty() ? "" : c.fechas.back());
        }
    }
}

// Fields 16 and 18: discounts belong on credit notes, whose modified documents are not before the period.
TEST_F(ReglasMonto, Descuentos) {
    struct {
        const char* tipo;
        const char* valor;
        Fechas fechas;
        // When true, the expected result is the rule's own code. A credit note's date earlier than
        // 2023-03 triggers it, and so does any nonzero value on "01", even "-5" or twenty digits.
        bool codigoPropio;
        int otro;
    } casos[] = {
        {"07", "-50.00", {"2023-03-01"}, false, 0},
        {"07", "-50.00", {"2023-05-01"}, false, 0},
        {"07", "-50.00", {"2024-01-01", "2023-03-31"}, false, 0},
        {"07", "-50.00", {"2023-02-28"}, true, 0},
        {"07", "-50.00", {"2023-03-01", "2023-02-28"}, true, 0},
        {"07", "-50.00", {"2023-02-30"}, true, 0},
        {"07", "-50.00", {"2023-4-010"}, false, 0},  // unpadded pieces read as numbers: April
        {"07", "-50.00", {"2023-3-010"}, false, 0},
        {"07", "-50.00", {"2022-010-1"}, true, 0},  // October 2022
        {"07", "-50.00", {""}, true, 0},
        {"07", "-0.00", {""}, true, 0},
        {"07", "0.00", {""}, false, 0},
        {"07", "50.00", {"2023-03-01"}, false, 221},
        {"07", "abc", {"2023-03-01"}, false, 203},
        {"07", "-1234567890123.45", {"2023-03-01"}, false, 202},
        {"01", "0.00", {""}, false, 0},
        {"01", "", {""}, false, 0},
        {"01", "abc", {""}, false, 0},
        {"01", "10.00", {"2023-03-01"}, true, 0},
        {"01", "-5", {""}, true, 0},
        {"01", "12345678901234567890", {""}, true, 0},  // no length test on other types
        {"02", "10.00", {""}, false, 0},
    };
    // Field 16 is paired with 232 and field 18 with 233.
    const std::pair<ReglaFechas, int> reglas[] = {{validaValorDsctoBI, 232}, {validaValorDsctoIGVIPM, 233}};
    for (const auto& [regla, codigo] : reglas) {
        for (const auto& c : casos) {
            // Every case holds at least one date, so `back()` is always defined here.
            EXPECT_EQ(regla(c.valor, c.tipo, c.fechas, kPeriodo), c.codigoPropio ? codigo : c.otro)
                << codigo << " " << c.tipo << " " << c.valor << " " << c.fechas.back();
        }
    }
}
