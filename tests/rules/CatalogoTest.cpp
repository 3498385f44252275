/*
 * Checks the catalogue used by the rules: named patterns, fixed number forms, document-type codes
 * and code lists. Each pattern is tried on valid and invalid values. The scans that stand in for
 * the simplest patterns are compared with those patterns on every short text and on random texts.
 * Other tests pin the numeric form chosen by a selector, the row of a document-type code, the size
 * and content of the lists, and the substring search of posicionEnLista, including its refusal of
 * codes that contain the list's separator.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "rules/Catalogo.h"
#include "rules/CodigoTipoDoc.h"
#include "rules/FormaNumero.h"
#include "rules/Utilitario.h"
#include "tests/rules/PatronesReferencia.h"
#include "tests/rules/TextosAleatorios.h"

namespace quarn {

namespace {

// Splits with Utilitario from the rules, so the item counts below follow its splitting.
std::vector<std::string> piezas(std::string_view texto, char sep) {
    return Utilitario().split(texto, sep);
}

}  // namespace

TEST(Catalogo, PatronesDirectos) {
    // Each case holds a reference to a pattern object, so one table can mix patterns; nombre only
    // labels failures.
    struct {
        const quarn::Regex& re;
        const char* nombre;
        const char* valor;
        bool ok;
    } cases[] = {
        {REGEX_PERIODO_YYYYMM, "PERIODO", "20231", true},
        {REGEX_PERIODO_YYYYMM, "PERIODO", "202301", true},
        {REGEX_PERIODO_YYYYMM, "PERIODO", "202312", true},
        {REGEX_PERIODO_YYYYMM, "PERIODO", "202313", false},
        {REGEX_PERIODO_YYYYMM, "PERIODO", "202300", false},
        {REGEX_PERIODO_YYYYMM, "PERIODO", "2023", false},
        {REGEX_TIPO_CP, "TIPO_CP", "01", true},
        {REGEX_TIPO_CP, "TIPO_CP", "1", false},
        {REGEX_TIPO_CP, "TIPO_CP", "0a", false},
        {REGEX_ALFANUMERICO, "ALFANUMERICO", "", true},
        {REGEX_ALFANUMERICO, "ALFANUMERICO", "aZ09", true},
        {REGEX_ALFANUMERICO, "ALFANUMERICO", "AB-1", false},
        {REGEX_ALFANUMERICO, "ALFANUMERICO", "\xc3\xb1", false},
        {REGEX_NOMBRE_RAZONSOCIAL, "NOMBRE", "", true},
        {REGEX_NOMBRE_RAZONSOCIAL, "NOMBRE", "a|b/\r\n\x01\xff", true},
        {REGEX_NUMERICO, "NUMERICO", "", true},
        {REGEX_NUMERICO, "NUMERICO", "00123", true},
        {REGEX_NUMERICO, "NUMERICO", " 1", false},
        {REGEX_NUMERICO, "NUMERICO", "-1", false},
        {REGEX_TODOS, "TODOS", "a\\b", true},
        {REGEX_TODOS, "TODOS", "a/b", false},
        {REGEX_TODOS, "TODOS", "a|b", false},
        {REGEX_TODOS, "TODOS", "", true},
        {REGEX_DECIMAL, "DECIMAL", "-12.50", true},
        {REGEX_DECIMAL, "DECIMAL", "12.", false},
        {REGEX_DECIMAL, "DECIMAL", ".5", false},
        {REGEX_DECIMAL, "DECIMAL", "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.re.matches(c.valor), c.ok) << c.nombre << " on " << c.valor;
    EXPECT_TRUE(REGEX_TODOS.matches(std::string(200, 'x')));
    EXPECT_FALSE(REGEX_TODOS.matches(std::string(201, 'x')));
}

// The scans the rules use instead of the simplest patterns answer as the patterns do: on every text of
// up to two bytes, on the cases above, and on random texts of the bytes that matter to them.
TEST(Catalogo, EscaneosComoSusPatrones) {
    struct {
        const quarn::Regex& re;
        bool (*escaneo)(std::string_view);
        const char* nombre;
    } patrones[] = {
        {REGEX_NUMERICO, esNumerico, "NUMERICO"},
        {REGEX_ALFANUMERICO, esAlfanumerico, "ALFANUMERICO"},
        {REGEX_TIPO_CP, esFormaTipoCp, "TIPO_CP"},
        {REGEX_NOMBRE_RAZONSOCIAL, esNombreRazonSocial, "NOMBRE"},
    };
    // The fixed texts repeat the cases above and add texts ending in LF or CR LF, plus one text
    // holding every digit and ASCII letter.
    std::vector<std::string> textos = {"",
                                       "00123",
                                       " 1",
                                       "-1",
                                       "aZ09",
                                       "AB-1",
                                       "\xc3\xb1",
                                       "12\n",
                                       "1\r\n",
                                       "a|b/\r\n\x01\xff",
                                       "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"};
    // Adds every one-byte text and all 65,536 two-byte texts, including NUL and high bytes.
    for (int a = 0; a < 256; ++a) {
        textos.emplace_back(1, static_cast<char>(a));
        for (int b = 0; b < 256; ++b) textos.push_back({static_cast<char>(a), static_cast<char>(b)});
    }
    // The random texts draw from digits and letters at the ends of their ranges, space,
    // punctuation, both separators, and control and high bytes.
    for (std::string& t : textosAleatorios("0189aAzZ _-.\n\r\t/|\x7f\x80\xff", 24, 20000, 12345))
        textos.push_back(std::move(t));
    // ASSERT ends the test at the first text where a scan and its pattern differ, instead of
    // printing one failure per text.
    for (const auto& p : patrones) {
        for (const std::string& t : textos)
            ASSERT_EQ(p.escaneo(t), p.re.matches(t)) << p.nombre << " on " << t;
    }
}

TEST(Catalogo, PatronesPorNombre) {
    // ALFANUMERICO20 needs 1 to 20 characters and rejects lower case, NUMERICO4 needs exactly four
    // digits, and NUMERICO7 and NUMERICO8 reject values longer than 7 or 8 digits and the zero-led
    // values tried.
    struct {
        const char* nombre;
        const char* valor;
        bool ok;
    } cases[] = {
        {"ALFANUMERICO20", "ABC123", true},
        {"ALFANUMERICO20", "abc", false},
        {"ALFANUMERICO20", "", false},
        {"ALFANUMERICO20", "AAAAAAAAAAAAAAAAAAAA", true},
        {"ALFANUMERICO20", "AAAAAAAAAAAAAAAAAAAAA", false},
        {"NUMERICO4", "0001", true},
        {"NUMERICO4", "001", false},
        {"NUMERICO7", "1234567", true},
        {"NUMERICO7", "12345678", false},
        {"NUMERICO7", "0123", false},
        {"NUMERICO8", "12345678", true},
        {"NUMERICO8", "123456789", false},
        {"NUMERICO8", "01234567", false},
        {"FACT1", "0001", true},
        {"FACT1", "E001", true},
        {"FACT1", "F0A1", true},
        {"FACT1", "E002", false},
        {"FACT1", "f001", false},
        {"FACT1", "B001", false},
        {"FACT2", "EB01", true},
        {"FACT2", "B001", true},
        {"FACT2", "F001", false},
        {"FACT3", "E001", true},
        {"FACT3", "L001", true},
        {"FACT3", "F001", false},
        {"FACT5", "1", true},
        {"FACT5", "5", true},
        {"FACT5", "6", false},
        {"FACT5", "0", false},
        {"FACT7", "0001", true},
        {"FACT7", "0000", false},
        {"FACT8", "0001", true},
        {"FACT8", "E001", true},
        {"FACT8", "EB01", true},
        {"FACT8", "F001", true},
        {"FACT8", "B001", true},
        {"FACT8", "S001", true},
        {"FACT8", "L001", false},
        {"FACT10", "E001", true},
        {"FACT10", "F001", false},
        {"FACT11", "F001", true},
        {"FACT11", "S001", false},
        {"FACT12", "F001", true},
        {"FACT12", "B001", false},
        {"FACT13", "E1", true},
        {"FACT13", "E123", true},
        {"FACT13", "E", false},
        {"FACT13", "E1234", false},
        {"FACT15", "F001", true},
        {"FACT15", "S001", false},
        {"FACT16", "S001", true},
        {"FACT16", "F001", false},
        {"FACT17", "1", true},
        {"FACT17", "2", true},
        {"FACT17", "5", true},
        {"FACT17", "3", false},
        {"FACT17", "12", false},
        {"FACT17", "", false},
        {"FACT17", "5$;^1", false},
        {"FACT18", "E001", true},
        {"FACT18", "F001", false},
        {"FACT18", "B001", false},
        {"FACT18", "S001", false},
        // Names outside the catalogue match nothing, not even what their text would match.
        {"fact1", "0001", false},
        {"FACT4", "0001", false},
        {"^[0-9]{4}$", "0001", false},
        {"NUMERICO", "1", false},
        {"", "", false},
    };
    // coincidePatronNombrado takes the value first and the name second, the reverse of the table's
    // field order.
    for (const auto& c : cases) {
        EXPECT_EQ(coincidePatronNombrado(c.valor, c.nombre), c.ok) << c.nombre << " on " << c.valor;
    }
}

TEST(Catalogo, FormatosNumericos) {
    struct {
        const char* numero;
        int tipo;
        bool ok;
    } cases[] = {
        {"123456789012.99", NUM_POSNEG, true},
        {"-5", NUM_POSNEG, true},
        {"1234567890123", NUM_POSNEG, false},
        {"1.234", NUM_POSNEG, false},
        {"+3", NUM_POSNEG, false},
        {" 3", NUM_POSNEG, false},  // untrimmed
        {"-0.01", NUM_NEGATIVO, true},
        {"5", NUM_NEGATIVO, false},
        {"5", NUM_POSITIVO, true},
        {"-5", NUM_POSITIVO, false},
        {"3.512", 4, true},
        {"3", 4, true},
        {"3.5123", 4, false},
        {"12.5", 4, false},
        {"", 4, false},
        {"  ", NUM_POSNEG, false},
        {"5", 0, false},
        {"5", 5, false},
    };
    // NUM_POSNEG allows an optional minus, up to 12 integer digits and up to 2 decimals.
    // NUM_NEGATIVO needs the minus and NUM_POSITIVO forbids it. Selector 4 allows one integer
    // digit and up to three decimals. Selectors 0 and 5 reject even "5".
    for (const auto& c : cases) {
        EXPECT_EQ(tieneFormaFija(c.numero, c.tipo), c.ok) << c.numero << " tipo " << c.tipo;
    }
    // The form is fixed by the selector alone: 12 digits and 2 decimals whatever the caller counts.
    EXPECT_TRUE(tieneFormaFija("123.45", NUM_POSITIVO));

    // esNumeroDecimal has no 12-digit limit: 16 digits pass, while an exponent fails.
    EXPECT_TRUE(esNumeroDecimal("-0.5"));
    EXPECT_TRUE(esNumeroDecimal("1234567890123456"));
    EXPECT_FALSE(esNumeroDecimal(""));
    EXPECT_FALSE(esNumeroDecimal("1e5"));
}

TEST(Catalogo, CodigoTipoDoc) {
    struct {
        const char* cod;
        int fila;
    } cases[] = {
        {"0", 0},  {"1", 1},  {"4", 4},  {"6", 6},   {"7", 7}, {"A", 10}, {"B", 11}, {"C", 12},  {"D", 13},
        {"E", 14}, {"F", 15}, {"a", -1}, {"01", -1}, {"", -1}, {"2", -1}, {"G", -1}, {" 1", -1}, {"-", -1},
    };
    // Digits map to their own value and A to F map to 10 to 15. Codes outside the table, such as
    // "2", "G", lower case, a leading space or two characters, give -1.
    for (const auto& c : cases) EXPECT_EQ(codigoTipoDoc(c.cod), c.fila) << c.cod;
}

TEST(Catalogo, Listas) {
    // LISTA_COMPROBANTES holds 41 items and LISTA_PARA_INCLUIDO 37, and each of the 37 must be
    // found in the larger list.
    EXPECT_EQ(piezas(LISTA_COMPROBANTES, ',').size(), 41u);
    EXPECT_EQ(piezas(LISTA_PARA_INCLUIDO, ',').size(), 37u);
    for (const std::string& tipo : piezas(LISTA_PARA_INCLUIDO, ',')) {
        EXPECT_NE(quarn::posicionEnLista(LISTA_COMPROBANTES, tipo), -1) << tipo;
    }
    // These four types are in the full list but left out of the included list.
    for (const char* tipo : {"19", "23", "29", "64"}) {
        EXPECT_NE(quarn::posicionEnLista(LISTA_COMPROBANTES, tipo), -1) << tipo;
        EXPECT_EQ(quarn::posicionEnLista(LISTA_PARA_INCLUIDO, tipo), -1) << tipo;
    }
    // The 1099 characters are 275 three-letter codes plus 274 commas; only 179 of the codes are
    // distinct, so some repeat.
    EXPECT_EQ(LISTA_COD_MONEDAS.size(), 1099u);
    std::vector<std::string> monedas = piezas(LISTA_COD_MONEDAS, ',');
    EXPECT_EQ(monedas.size(), 275u);
    EXPECT_EQ(std::set<std::string>(monedas.begin(), monedas.end()).size(), 179u);
    for (const std::string& m : monedas) EXPECT_EQ(m.size(), 3u) << m;
    EXPECT_EQ(monedas.front(), "AFN");
    EXPECT_EQ(monedas.back(), "XAG");
}

TEST(Catalogo, PertenenciaPorSubcadena) {
    struct {
        std::string_view lista;
        const char* codigo;
        int pos;
    } cases[] = {
        {LISTA_COMPROBANTES, "00", 0},  {LISTA_COMPROBANTES, "01", 3},         {LISTA_COMPROBANTES, "02", -1},
        {LISTA_COMPROBANTES, "1", 4},  // shorter codes are found inside items
        {LISTA_COMPROBANTES, "", 0},   // the empty text is found at the start
        {LISTA_COMPROBANTES, "-", -1},  {LISTA_PARA_INCLUIDO, "19", -1},       {LIST_COD_TIPO_DOC, "A", 10},
        {LIST_COD_TIPO_DOC, "a", -1},   {LISTA_COD_MONEDAS, "PEN", 744},       {LISTA_COD_MONEDAS, "USD", 16},
        {LISTA_COD_MONEDAS, "XYZ", -1}, {"ANULADO,RECHAZADO", "RECHAZADO", 8}, {"00;03;12", "3", 4},
        {"ANULADO,RECHAZADO", "", 0},
    };
    // posicionEnLista returns the code's byte offset in the list text: "01" at 3 follows "00,",
    // "RECHAZADO" at 8 follows "ANULADO,", and "3" at 4 lies inside the "03" of "00;03;12".
    for (const auto& c : cases) EXPECT_EQ(quarn::posicionEnLista(c.lista, c.codigo), c.pos) << c.codigo;

    // The document-type search replaces an empty type, so that it is found nowhere.
    EXPECT_EQ(quarn::posicionTipo(LISTA_COMPROBANTES, ""), -1);
    // A blank type is not found either, while "07" is found at offset 18.
    EXPECT_EQ(quarn::posicionTipo(LISTA_COMPROBANTES, " "), -1);
    EXPECT_EQ(quarn::posicionTipo(LISTA_COMPROBANTES, "07"), 18);
}

// A code holding its list's separator spans items and is in no list, though the list's text holds it.
TEST(Catalogo, CodigoConSeparadorFueraDeLista) {
    // A copy with the same text but a different address checks that the result depends only on the
    // list's content.
    const std::string copia(LISTA_COMPROBANTES);
    struct {
        std::string_view lista;
        const char* codigo;
    } cases[] = {
        {LISTA_COMPROBANTES, "3,0"},
        {LISTA_COMPROBANTES, "1,"},
        {LISTA_COMPROBANTES, ","},
        {LISTA_COMPROBANTES, "01,03"},
        {LISTA_PARA_INCLUIDO, "7,0"},
        {copia, "1,"},
        {LIST_COD_TIPO_DOC, ","},
        {LIST_COD_TIPO_DOC, "A,B"},
        {LISTA_COD_MONEDAS, "N,E"},
        {LISTA_COD_MONEDAS, "D,E"},
        {LISTA_COD_MONEDAS, ","},
        {LISTA_COD_MONEDAS, "AUD,EUR"},
        {"01;03", "1;0"},
        {"00;03;12;13;18;87;88", "3;"},
        {"03;12", ";"},
        {"ANULADO,RECHAZADO", "O,R"},
        {"ANULADO,RECHAZADO", "ANULADO,RECHAZADO"},
    };
    // Both searches must refuse every case: codes holding a comma or a semicolon, a lone
    // separator, and a whole two-item list.
    for (const auto& c : cases) {
        EXPECT_EQ(quarn::posicionEnLista(c.lista, c.codigo), -1) << c.lista << " / " << c.codigo;
        EXPECT_EQ(quarn::posicionTipo(c.lista, c.codigo), -1) << c.lista << " / " << c.codigo;
    }
}

TEST(Catalogo, SeparadorDeLista) {
    struct {
        std::string_view lista;
        std::optional<char> separador;
    } cases[] = {
        {LISTA_COMPROBANTES, ','},
        {LIST_COD_TIPO_DOC, ','},
        {LISTA_COD_MONEDAS, ','},
        {"00;03", ';'},
        {"A|B", '|'},
        {"ANULADO", std::nullopt},
        {"", std::nullopt},
    };
    // Gives the separator found in each list, covering comma, semicolon and bar, or none for a
    // single item or an empty text.
    for (const auto& c : cases) EXPECT_EQ(quarn::separadorDeLista(c.lista), c.separador) << c.lista;
}

}  // namespace quarn
