/*
 * Tests the amount checks of register fields 14 to 26. Each case lists the fields it applies to,
 * with a voucher type, one value, the modified-document dates and the expected code. validar runs
 * each listed field's own check. validaMontosFila then runs all thirteen fields at once on the
 * same value and must give, for every field, what that field's own check gives. Only fields 15 to
 * 18 take the dates and kPeriodo.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/ValidacionDataArchivoPlano.h"

namespace quarn {

namespace {
const std::string kPeriodo = "202303";

class AmountRules : public ::testing::Test {
  protected:
    // Parameters are assigned once per suite on a temporary object, before the fixture's own v
    // exists.
    static void SetUpTestSuite() { ValidacionDataArchivoPlano().asignarParametros(); }

    // Runs the check of register field `campo` (14 to 26).
    int validar(int campo, const std::string& valor, const std::string& tipo,
                const std::vector<std::string_view>& fechas) const {
        // Fields 15 to 18 compare the dates with the period; the other fields take only the value
        // and the voucher type.
        switch (campo) {
            case 14:
                return v.validaValorFacturadoExportacion(valor, tipo);
            case 15:
                return v.validaValorBIGravada(valor, tipo, fechas, kPeriodo);
            case 16:
                return v.validaValorDsctoBI(valor, tipo, fechas, kPeriodo);
            case 17:
                return v.validaValorIGVIPM(valor, tipo, fechas, kPeriodo);
            case 18:
                return v.validaValorDsctoIGVIPM(valor, tipo, fechas, kPeriodo);
            case 19:
                return v.validaValorMtoExonerado(valor, tipo);
            case 20:
                return v.validaValorMtoInafecto(valor, tipo);
            case 21:
                return v.validaValorISC(valor, tipo);
            case 22:
                return v.validaValorBIGravIVAP(valor, tipo);
            case 23:
                return v.validaValorIVAP(valor, tipo);
            case 24:
                return v.validaValorICBPER(valor, tipo);
            case 25:
                return v.validaValorOtrosTributos(valor, tipo);
            case 26:
                return v.validaValorTotalCP(valor, tipo);
        }
        // Reached only for a field outside 14 to 26. The -1 matches no expected code, so the case
        // also fails its comparison.
        ADD_FAILURE() << "no check for field " << campo;
        return -1;
    }

    ValidacionDataArchivoPlano v;
};

struct Caso {
    std::vector<int> campos;
    std::string tipo;
    std::string valor;
    // Views of string literals, which live for the whole program, so the cases can hold them.
    std::vector<std::string_view> fechas;
    int codigo;
};

// Every field but the total, which checks values even for types outside the list.
const std::vector<int> kSinTotal = {14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
const std::vector<int> kComunes = {19, 20, 21, 22, 23, 24, 26};  // unsigned, any sign for type "14"
// A date inside kPeriodo and a date in the month before it.
const std::vector<std::string_view> kMarzo = {"10/03/2023"};
const std::vector<std::string_view> kFebrero = {"10/02/2023"};
}  // namespace

// validarFormatoMonto accepts integers ("12" passes), while validarFormatoMontoNuevo needs a
// decimal point ("12" gives 203). Both allow up to 12 integer digits, one or two decimals and a
// leading minus, and both refuse three decimals.
TEST_F(AmountRules, FormatHelpers) {
    struct {
        const char* valor;
        int monto, nuevo;
    } cases[] = {
        {"0", 0, 203},
        {"12", 0, 203},
        {"12.5", 0, 0},
        {"12.50", 0, 0},
        {"-12.50", 0, 0},
        {"12.505", 203, 203},
        {"123456789012", 0, 203},
        {"123456789012.99", 0, 0},
        {"1234567890123", 203, 203},
        {"-123456789012.99", 0, 0},
        // The minus sign of a value that reads as zero is counted as a digit.
        {"-000000000000", 203, 203},
        {"-00000000000.0", 0, 0},
        {"", 203, 203},
        {" 1.00", 203, 203},
        {"1.", 203, 203},
        {".5", 203, 203},
        {"1,50", 203, 203},
        {"+1.00", 203, 203},
        {"abc", 203, 203},
        {"1.00\n", 203, 203},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(v.validarFormatoMonto(c.valor), c.monto) << c.valor;
        EXPECT_EQ(v.validarFormatoMontoNuevo(c.valor), c.nuevo) << c.valor;
    }
}

// Worked: for a credit note's negative value, fields 15 and 17 pass only when every date lies in
// March 2023. So {"01/03/2023","10/02/2023"} gives 230, and no dates give 230 or 231. Fields 16
// and 18 pass only when every date lies before the period, so kMarzo gives 232 or 233. "-0.00"
// counts as negative here and goes through the date test, while "0.00" passes.
TEST_F(AmountRules, Checks) {
    const std::vector<Caso> cases = {
        // A type outside the list, or an empty one, is not looked at, except by the total.
        {kSinTotal, "02", "abc", {}, 0},
        {kSinTotal, "", "abc", {}, 0},
        {kSinTotal, "1 ", "-5.00", {}, 0},
        {kSinTotal, "1,", "abc", {}, 0},  // the list's separator: in no list
        {kSinTotal, "7,", "5.00", {}, 0},
        {{26}, "02", "", {}, 203},
        {{26}, "", "abc", {}, 203},
        {{26}, "02", "-12.50", {}, 0},
        {{26}, "02", "1.234", {}, 203},
        {{26}, "02", "-123456789012.5", {}, 0},
        {{26}, "02", "-1234567890123.50", {}, 202},
        {{26}, "02", "-1234567890123.5", {}, 203},

        // Empty values.
        {{14, 15, 17, 19, 20, 21, 24, 25}, "01", "", {}, 0},
        {{14, 15, 17, 19, 20, 21, 24, 25}, "01", " \t", {}, 0},
        {{16, 18, 26}, "01", "", {}, 201},
        {{16, 18, 26}, "07", " ", {}, 201},
        {{22, 23}, "49", "", {}, 201},
        {{22, 23}, "01", "", {}, 0},

        // Credit notes: positive amounts refused, zero accepted, negatives by the date test.
        {{14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26}, "07", "5.00", kMarzo, 221},
        {{14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26}, "87", "5.00", kMarzo, 221},
        {{14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26}, "07", "0.00", {}, 0},
        {{14, 16, 18, 19, 20, 21, 22, 23, 24, 26}, "07", "0", {}, 0},
        {{14, 19, 20, 21, 22, 23, 24, 26}, "07", "-5.00", {}, 0},
        {{15}, "07", "-5.00", kMarzo, 0},
        {{15}, "87", "-5.00", {"01/03/2023", "31/03/2023"}, 0},
        {{15}, "07", "-5.00", kFebrero, 230},
        {{15}, "07", "-5.00", {"01/03/2023", "10/02/2023"}, 230},
        {{15}, "07", "-5.00", {}, 230},
        {{15}, "07", "-5.00", {"31/02/2023"}, 230},
        {{15}, "07", "-5.00", {""}, 230},
        {{15}, "07", "-5.00", {"1/3/2023"}, 230},
        {{15}, "07", "-0.00", {}, 230},
        {{15}, "07", "-0.00", kMarzo, 0},
        {{17}, "07", "-5.00", kMarzo, 0},
        {{17}, "07", "-5.00", kFebrero, 231},
        {{17}, "07", "-5.00", {}, 231},
        {{16}, "07", "-5.00", kFebrero, 0},
        {{16}, "07", "-5.00", {"10/02/2023", "31/12/2022"}, 0},
        {{16}, "07", "-5.00", kMarzo, 232},
        {{16}, "07", "-5.00", {"10/04/2023"}, 232},
        {{16}, "07", "-5.00", {}, 232},
        {{18}, "07", "-5.00", kFebrero, 0},
        {{18}, "07", "-5.00", kMarzo, 233},
        {{18}, "07", "-0.00", {}, 233},
        // Modified-document dates with unpadded pieces are placed by their year and month read as numbers.
        {{15, 17}, "07", "-5.00", {" 10/3/2023"}, 0},
        {{15, 17}, "87", "-5.00", {"10/3/02023"}, 0},
        {{16}, "07", "-5.00", {" 10/4/2023"}, 232},
        {{16}, "07", "-5.00", {" 10/3/2023"}, 232},
        {{18}, "07", "-5.00", {"10/4/02023"}, 233},
        {{18}, "87", "-5.00", {"10/02/2023", "01/3/2023 "}, 233},
        // Credit-note length and form.
        {{14, 19}, "07", "-123456789012.50", {}, 0},
        {{16}, "07", "-123456789012.50", kFebrero, 0},
        {{14, 19, 26}, "07", "-1234567890123.50", {}, 202},
        {{14, 19, 26}, "07", "-1234567890123.5", {}, 203},
        {{14, 19, 26}, "07", "-1234567890123", {}, 203},
        {{15, 17}, "07", "-12", {}, 203},
        {{14, 16, 18, 19}, "07", "-12", kFebrero, 0},
        {{14, 15, 16, 17, 18, 19, 26}, "07", "-5,00", kMarzo, 203},
        // Other taxes and charges have no credit-note branch.
        {{25}, "07", "10.00", {}, 0},
        {{25}, "07", "-10.00", {}, 0},
        {{25}, "87", "-1234567890123.50", {}, 202},

        // Other types: sign rules.
        {{14, 15}, "01", "-10.00", {}, 220},
        {{14, 15}, "01", "-0.00", {}, 220},
        {{14, 15, 17, 19, 25, 26}, "01", "10.00", {}, 0},
        {{17, 25}, "01", "-10.00", {}, 0},
        {kComunes, "01", "-0.00", {}, 220},
        {kComunes, "01", "-10.00", {}, 220},
        {kComunes, "14", "-10.00", {}, 0},
        {{14}, "14", "-10.00", {}, 220},
        {{15, 17}, "01", "12", {}, 203},
        {{14, 19, 26}, "01", "12", {}, 0},
        // Zero only: no length and no form test.
        {{16, 18}, "01", "abc", {}, 0},
        {{16, 18}, "01", "0.00", {}, 0},
        {{16, 18}, "01", "-0.00", {}, 0},
        {{16, 18}, "01", "00000000000000000000", {}, 0},
        {{16}, "01", "0.01", {}, 232},
        {{18}, "01", "0.01", {}, 233},
        {{16}, "14", "-5.00", kFebrero, 232},
        // Lengths: 15 bytes for values of zero or more, 16 for negatives.
        {{14, 19, 25, 26}, "01", "1234567890123.5", {}, 203},
        {{14, 19, 25, 26}, "01", "123456789012.50", {}, 0},
        {{14, 19, 25, 26}, "01", "0123456789012.50", {}, 202},
        {{17, 25}, "01", "-123456789012.50", {}, 0},
        {{17, 25}, "01", "-0123456789012.50", {}, 202},
        {{14, 19, 25, 26}, "01", "1234567890123", {}, 203},
        // A leading blank is not empty, fits the length and fails the form.
        {{14, 15, 17, 19, 20, 21, 22, 23, 24, 25, 26}, "01", " 1.00", {}, 203},
    };
    for (const auto& c : cases) {
        for (int campo : c.campos) {
            // One expectation per listed field, so the message names the field that fails.
            EXPECT_EQ(validar(campo, c.valor, c.tipo, c.fechas), c.codigo)
                << "field " << campo << " type '" << c.tipo << "' value '" << c.valor << "' dates "
                << c.fechas.size();
        }
        // The row form gives, field by field, what each field's own check gives.
        const std::vector<std::string_view> fila(13, c.valor);
        // One code per field: index 0 holds field 14 and index 12 holds field 26.
        int codigos[13];
        // fila holds 13 views of the case's value, one for each field from 14 to 26. They stay
        // valid while c lives.
        v.validaMontosFila(fila.data(), c.tipo, c.fechas, kPeriodo, codigos);
        for (int campo = 14; campo <= 26; ++campo) {
            // Every field is compared here, not only the listed ones, so the row form is checked
            // against the single checks on all thirteen fields in every case.
            EXPECT_EQ(codigos[campo - 14], validar(campo, c.valor, c.tipo, c.fechas))
                << "row form, field " << campo << " type '" << c.tipo << "' value '" << c.valor << "'";
        }
    }
}

}  // namespace quarn
