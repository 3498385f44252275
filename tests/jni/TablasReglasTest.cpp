#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "jni/ReglasDocModificadoJni.h"
#include "jni/ReglasIdentificacion.h"
#include "jni/ReglasMonedaJni.h"
#include "jni/ReglasTabla.h"
#include "jni/TablasReglasJni.h"
#include "jni/UtilitariosJni.h"
#include "rules/Catalogo.h"
#include "rules/Utilitario.h"

using namespace quarn::jni;

namespace {

class JniTablas : public ::testing::Test {
  protected:
    void SetUp() override { asignarParametros(); }
};

// The 41 document types the library knows.
const std::set<std::string> kTiposConocidos = {
    "00", "01", "03", "04", "05", "06", "07", "08", "11", "12", "13", "14", "15", "16",
    "17", "18", "19", "21", "23", "24", "27", "28", "29", "30", "32", "34", "35", "36",
    "37", "42", "43", "44", "45", "48", "49", "55", "56", "64", "87", "88", "89"};

// The two-digit text of `i` (0..99).
std::string dosCifras(int i) {
    return {char('0' + i / 10), char('0' + i % 10)};
}

}  // namespace

// The document types the library knows, as the type rule reads them.
TEST_F(JniTablas, KnownDocumentTypes) {
    for (int i = 0; i < FILAS_TABLA; ++i)
        EXPECT_EQ(validaTipoComprobante(dosCifras(i)), kTiposConocidos.count(dosCifras(i)) ? 0 : 211) << i;
}

// The identity-document types: "0", "1", "4", "6", "7" and "A" to "F"; "0" ("others") is refused
// where the customer is optional (type "00").
TEST_F(JniTablas, IdentityDocumentTypes) {
    for (char c = '!'; c <= '~'; ++c) {
        if (c == ',') continue;  // found in the list text between two codes
        const char tipo[2] = {c, '\0'};
        const bool conocido = std::string_view("01467ABCDEF").find(c) != std::string_view::npos;
        EXPECT_EQ(validaTipoDocIdentidad(tipo, "01", "", "0", "0", ""), conocido ? 0 : 203) << tipo;
    }
    EXPECT_EQ(validaTipoDocIdentidad("0", "00", "", "0", "0", ""), 203);
    EXPECT_EQ(validaTipoDocIdentidad("6", "00", "", "0", "0", ""), 0);
}

// The currency codes: 179 distinct three-letter codes, from AFN to XAG.
TEST_F(JniTablas, CurrencyCodes) {
    int aceptadas = 0;
    std::string moneda = "AAA";
    for (moneda[0] = 'A'; moneda[0] <= 'Z'; ++moneda[0])
        for (moneda[1] = 'A'; moneda[1] <= 'Z'; ++moneda[1])
            for (moneda[2] = 'A'; moneda[2] <= 'Z'; ++moneda[2]) aceptadas += validaMoneda(moneda) == 0;
    EXPECT_EQ(aceptadas, 179);
    for (const char* m : {"AFN", "EUR", "USD", "PEN", "XAG"}) EXPECT_EQ(validaMoneda(m), 0) << m;
    for (const char* m : {"ABC", "usd", "PE N"}) EXPECT_NE(validaMoneda(m), 0) << m;
}

// The document-type codes the rules single out, by what they change.
TEST_F(JniTablas, SingledOutTypes) {
    // A public-service receipt ("14") needs its due date.
    EXPECT_EQ(validaFechaVencimiento("", "202303", "14"), 201);
    EXPECT_EQ(validaFechaVencimiento("", "202303", "01"), 0);
    // A purchase settlement ("04") takes eight digits only with the electronic series E001.
    EXPECT_EQ(validaNumCP("12345678", "E001", "04"), 0);
    EXPECT_EQ(validaNumCP("12345678", "0001", "04"), 216);
    EXPECT_EQ(validaNumCP("12345678", "0001", "01"), 0);
    // A credit note ("07") cannot modify a fee receipt ("02"); a debit note ("08") can.
    EXPECT_EQ(validaTipoCpMod("02", "07"), 228);
    EXPECT_EQ(validaTipoCpMod("02", "08"), 0);
    EXPECT_EQ(validaTipoCpMod("09", "08"), 201);
    // A tax number ("6") must pass its check digit.
    EXPECT_EQ(validaNumDocIdentidad("20100066603", "6", "01"), 0);
    EXPECT_EQ(validaNumDocIdentidad("20100066604", "6", "01"), 203);
}

// The sign modes of the amount format: either sign, negative only, positive only.
TEST_F(JniTablas, SignModes) {
    struct {
        int modo;
        bool negativo, positivo;
    } cases[] = {{quarn::NUM_POSNEG, true, true},
                 {quarn::NUM_NEGATIVO, true, false},
                 {quarn::NUM_POSITIVO, false, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(quarn::Utilitario::validarDecimales(12, 2, "-1.50", c.modo), c.negativo) << c.modo;
        EXPECT_EQ(quarn::Utilitario::validarDecimales(12, 2, "1.50", c.modo), c.positivo) << c.modo;
    }
}

// Every listed type has a series and a number row, no other type has one; each identity-document type
// has a row. A value longer than any row allows tells a row from none.
TEST_F(JniTablas, RowsExactlyForTheListedTypes) {
    const std::string largo(30, '1');
    for (int i = 0; i < FILAS_TABLA; ++i) {
        const std::string tipo = dosCifras(i);
        const bool listado = kTiposConocidos.count(tipo) == 1;
        EXPECT_EQ(aplicarReglaSerie(largo, tipo, {212, 213}), listado ? 212 : 0) << tipo;
        EXPECT_EQ(aplicarReglaNumero(largo, "", tipo, {215, 216}), listado ? 215 : 0) << tipo;
    }
    for (const char* tipo : {"0", "1", "4", "6", "7", "A", "B", "C", "D", "E", "F"})
        EXPECT_EQ(validaNumDocIdentidad(largo.c_str(), tipo, "01"), 202) << tipo;
    // The rows of type 01's series, type 89's number and two identity types, by what they accept.
    struct {
        const char* serie;
        int codigo;
    } serie01[] = {{"", 201},   {"001", 212}, {"00001", 212}, {"0001", 0},
                   {"E001", 0}, {"F0A1", 0},  {"B001", 213}};
    for (const auto& c : serie01) EXPECT_EQ(validaNumSerie(c.serie, "01"), c.codigo) << c.serie;
    struct {
        const char* numero;
        int codigo;
    } numero89[] = {{"", 201}, {"1", 0}, {"1234567", 0}, {"12345678", 215}, {"0000001", 216}, {"12a", 216}};
    for (const auto& c : numero89) EXPECT_EQ(validaNumCP(c.numero, "0001", "89"), c.codigo) << c.numero;
    struct {
        const char* numero;
        const char* tipo;
        int codigo;
    } identidad[] = {
        {"20100066603", "6", 0},     {"2010006660", "6", 202},     {"201000666031", "6", 202},
        {"123456789012345", "A", 0}, {"12345678901234", "A", 202}, {"ABCDEFGHIJKLMNO", "A", 203},
    };
    for (const auto& c : identidad)
        EXPECT_EQ(validaNumDocIdentidad(c.numero, c.tipo, "01"), c.codigo) << c.tipo << " " << c.numero;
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
    EXPECT_FALSE(enLista(LISTA_COMPROBANTES, "02"));
    EXPECT_FALSE(enLista(LISTA_COMPROBANTES, "-"));
}

// A code holding its list's separator is in no list, by every path the library searches a list: the
// pair bitset of LISTA_COMPROBANTES, the plain pass over another list's text, and the text search.
TEST(JniEnLista, CodeHoldingTheSeparatorIsInNoList) {
    const std::string copia = LISTA_COMPROBANTES;
    struct {
        std::string_view lista;
        const char* valor;
    } casos[] = {
        {LISTA_COMPROBANTES, "64,"},
        {LISTA_COMPROBANTES, "1,"},
        {LISTA_COMPROBANTES, ",1"},
        {LISTA_COMPROBANTES, ","},
        {LISTA_COMPROBANTES, "3,0"},
        {copia, "1,"},
        {copia, "3,04"},
        {quarn::LIST_COD_TIPO_DOC, ","},
        {quarn::LIST_COD_TIPO_DOC, "A,B"},
        {quarn::LISTA_COD_MONEDAS, "D,E"},
        {quarn::LISTA_COD_MONEDAS, "AUD,EUR"},
        {"00;03;12;13;87", "3;1"},
        {"03;12", "3;"},
        {"ANULADO,RECHAZADO", "O,R"},
    };
    for (const auto& c : casos) EXPECT_FALSE(enLista(c.lista, c.valor)) << c.lista << " / " << c.valor;
    for (const char* lista : {"00;03;12;13;87", "03;12"}) {
        const ParesLista pares(lista);
        for (const char* valor : {"3;", ";1", ";", "3;1", "3;12"})
            EXPECT_FALSE(pares.contiene(valor)) << lista << " / " << valor;
    }
}
