#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "jni/ReglasTabla.h"
#include "jni/TablasReglasJni.h"
#include "jni/UtilitariosJni.h"

using namespace quarn::jni;

namespace {

class JniTablas : public ::testing::Test {
  protected:
    void SetUp() override { asignarParametros(); }
};

std::vector<std::string> codigosComprobante() {
    std::vector<std::string> codigos = split(LISTA_COMPROBANTES, ',');
    codigos.pop_back();  // the piece after the final ","
    return codigos;
}

}  // namespace

TEST_F(JniTablas, ListsAndConstants) {
    EXPECT_EQ(
        LISTA_COMPROBANTES,
        "00,01,03,04,05,06,07,08,11,12,13,14,15,16,18,21,24,27,28,30,32,34,35,36,37,42,43,44,45,48,49,55,56,"
        "87,88,89,17,19,23,29,64,");
    EXPECT_EQ(codigosComprobante().size(), 41u);
    EXPECT_EQ(quarn::LIST_COD_TIPO_DOC, "0,1,4,6,7,A,B,C,D,E,F");
    EXPECT_EQ(quarn::LISTA_COD_MONEDAS.size(), 1099u);
    std::vector<std::string> monedas = split(quarn::LISTA_COD_MONEDAS, ',');
    EXPECT_EQ(monedas.size(), 275u);
    EXPECT_EQ(std::set<std::string>(monedas.begin(), monedas.end()).size(), 179u);
    EXPECT_EQ(monedas.front(), "AFN");
    EXPECT_EQ(monedas.back(), "XAG");
    EXPECT_EQ(quarn::TIPO_DOC_RECIBO_SERVICIO_PUBLICO, "14");
    EXPECT_EQ(quarn::COD_CP_LIQUIDACION_COMPRAS, "04");
    EXPECT_EQ(TIPO_DOC_IDENT_OTROS, "0");
    EXPECT_EQ(quarn::TIPO_DOC_IDENT_RUC, "6");
    EXPECT_EQ(quarn::COD_NOTA_CREDITO, "07");
    EXPECT_EQ(quarn::COD_RECIBO_HONORARIOS, "02");
    EXPECT_EQ((std::vector<int>{quarn::NUM_POSNEG, quarn::NUM_NEGATIVO, quarn::NUM_POSITIVO}),
              (std::vector<int>{1, 2, 3}));
}

TEST_F(JniTablas, RowsExactlyForTheListedTypes) {
    std::vector<std::string> codigos = codigosComprobante();
    for (int i = 0; i < FILAS_TABLA; ++i) {
        char tipo[3] = {char('0' + i / 10), char('0' + i % 10), '\0'};
        bool listado = std::find(codigos.begin(), codigos.end(), tipo) != codigos.end();
        EXPECT_EQ(split(LISTA_COMPROBANTES_SERIE[i], ';').size(), listado ? 5u : 1u) << tipo;
        EXPECT_EQ(split(LISTA_COMPROBANTES_NUMCP[i], ';').size(), listado ? 4u : 1u) << tipo;
        bool identidad = i == 0 || i == 1 || i == 4 || i == 6 || i == 7 || (i >= 10 && i <= 15);
        EXPECT_EQ(LISTA_DOC_IDENTIDAD[i].empty(), !identidad) << i;
    }
    EXPECT_EQ(LISTA_COMPROBANTES_SERIE[1], "true;4;true;^[0-9]{4}$;^[0-9]{4}$|E001|^F[A-Z0-9]{3}$");
    EXPECT_EQ(LISTA_COMPROBANTES_NUMCP[89], "true;7;false;(?!0{1,7})[0-9]{1,7}$");
    EXPECT_EQ(LISTA_DOC_IDENTIDAD[6], "11;true;true;true");
    EXPECT_EQ(LISTA_DOC_IDENTIDAD[10], "15;true;true;false");
    // Assigning again changes nothing.
    std::string antes = LISTA_COMPROBANTES_SERIE[55] + LISTA_COMPROBANTES_NUMCP[4] + LISTA_DOC_IDENTIDAD[0];
    asignarParametros();
    EXPECT_EQ(LISTA_COMPROBANTES_SERIE[55] + LISTA_COMPROBANTES_NUMCP[4] + LISTA_DOC_IDENTIDAD[0], antes);
}

TEST_F(JniTablas, ConstantPatternsMatchWholeTexts) {
    struct {
        const quarn::Regex& patron;
        const char* valor;
        bool acepta;
    } cases[] = {
        {quarn::REGEX_PERIODO_YYYYMM, "202301", true},
        {quarn::REGEX_PERIODO_YYYYMM, "20231", true},
        {quarn::REGEX_PERIODO_YYYYMM, "202312", true},
        {quarn::REGEX_PERIODO_YYYYMM, "202313", false},
        {quarn::REGEX_PERIODO_YYYYMM, "202300", false},
        {quarn::REGEX_PERIODO_YYYYMM, "x202301", false},
        {quarn::REGEX_PERIODO_YYYYMM, "202301\n", false},
        {quarn::REGEX_TIPO_CP, "01", true},
        {quarn::REGEX_TIPO_CP, "1", false},
        {quarn::REGEX_TIPO_CP, "011", false},
        {quarn::REGEX_ALFANUMERICO, "", true},
        {quarn::REGEX_ALFANUMERICO, "aZ09", true},
        {quarn::REGEX_ALFANUMERICO, "a-1", false},
        {quarn::REGEX_NUMERICO, "0123", true},
        {quarn::REGEX_NUMERICO, "12a", false},
        {REGEX_SOLO_LETRAS, "abcXYZ", true},
        {REGEX_SOLO_LETRAS, "abc1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.patron.matches(c.valor), c.acepta) << c.patron.pattern() << " " << c.valor;
}

TEST_F(JniTablas, RowPatterns) {
    // Each row's own pattern, as the series (column 5) and number (column 4) rules match it.
    struct {
        const char* tipo;
        const char* valor;
        bool acepta;
    } series[] = {
        {"01", "0001", true}, {"01", "E001", true},  {"01", "F0A1", true},  {"01", "B001", false},
        {"55", "1", true},    {"55", "2", true},     {"55", "5", true},     {"55", "3", false},
        {"55", "12", false},  {"01", "E002", false}, {"06", "0000", false}, {"06", "0001", true},
        {"13", "F001", true}, {"87", "S1", true},    {"23", "E1", true},    {"23", "FX12", false},
        {"07", "S001", true}, {"07", "L001", false},
    };
    for (const auto& c : series) {
        std::vector<std::string> columnas = split(quarn::reglaDeTipo(LISTA_COMPROBANTES_SERIE, c.tipo), ';');
        EXPECT_EQ(coincidePatron(columnas[4], c.valor), c.acepta) << c.tipo << " " << c.valor;
    }
    std::string patron04 = split(LISTA_COMPROBANTES_NUMCP[4], ';')[3];
    for (size_t p; (p = patron04.find("[MAXIMO]")) != std::string::npos;) patron04.replace(p, 8, "8");
    EXPECT_TRUE(coincidePatron(patron04, "12345678"));
    EXPECT_FALSE(coincidePatron(patron04, "00000000"));
    EXPECT_FALSE(coincidePatron(patron04, "01234567"));
    EXPECT_FALSE(coincidePatron(patron04, "123456789"));
    // Type 49: its pattern alone accepts 8 digits, which the row's length of 7 refuses.
    EXPECT_TRUE(coincidePatron(split(LISTA_COMPROBANTES_NUMCP[49], ';')[3], "12345678"));
    EXPECT_EQ(aplicarReglaNumero("12345678", "", "49", {215, 216}), 215);
}

TEST_F(JniTablas, RowOfTypeReadAsAtoi) {
    EXPECT_EQ(&quarn::reglaDeTipo(LISTA_COMPROBANTES_SERIE, "07"), &LISTA_COMPROBANTES_SERIE[7]);
    EXPECT_EQ(&quarn::reglaDeTipo(LISTA_COMPROBANTES_SERIE, "7x"), &LISTA_COMPROBANTES_SERIE[7]);
    EXPECT_EQ(&quarn::reglaDeTipo(LISTA_COMPROBANTES_SERIE, ""), &LISTA_COMPROBANTES_SERIE[0]);
    EXPECT_EQ(quarn::reglaDeTipo(LISTA_COMPROBANTES_SERIE, "100"), "");
    EXPECT_EQ(quarn::reglaDeTipo(LISTA_COMPROBANTES_SERIE, "-1"), "");
}

TEST(JniEnLista, SubstringMembership) {
    EXPECT_TRUE(enLista(LISTA_COMPROBANTES, "01"));
    EXPECT_TRUE(enLista(LISTA_COMPROBANTES, ""));
    EXPECT_TRUE(enLista(LISTA_COMPROBANTES, "1"));
    EXPECT_TRUE(enLista(LISTA_COMPROBANTES, "64,"));
    EXPECT_FALSE(enLista(LISTA_COMPROBANTES, "02"));
    EXPECT_FALSE(enLista(LISTA_COMPROBANTES, "-"));
}
