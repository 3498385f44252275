/*
 * Checks the rule tables that asignarParametros fills and the validation calls that read them.
 * Before any test runs, a value captured during static initialisation records whether the three
 * tables were still empty. The fixture refills the tables before each of its tests. The row tests
 * then build probes sized from an expected row of each document type and compare the error codes
 * that validaTipoComprobante, validaNumSerie, validaNumCP and validaNumDocIdentidad return. The
 * LecturaReglas tests need no fixture: they feed hand-built tables and rows to reglaDeTipo,
 * columnasRegla and validaObligatorioLongitud.
 */
#include <gtest/gtest.h>

#include <string>

#include "rules/Catalogo.h"
#include "rules/ValidacionDataArchivoPlano.h"

namespace quarn {

namespace {

// Gives true only when every row of all three tables is an empty string, so a table with no rows
// at all also counts as empty.
bool todasVacias() {
    for (const TablaReglas* t :
         {&LISTA_COMPROBANTES_SERIE, &LISTA_COMPROBANTES_NUMCP, &LISTA_DOC_IDENTIDAD}) {
        for (const std::string& fila : *t) {
            if (!fila.empty()) return false;
        }
    }
    return true;
}

// Taken during static initialisation, before any test of this process can call asignarParametros.
const bool kVaciasAlArrancar = todasVacias();

// What the series and number rows of every known document type do to values. A series is tried with
// probes of its row's length class: the probes each mode accepts are listed (the rest give 213).
struct FilaEsperada {
    const char* tipo;
    bool incluido;               // accepted as a type of the proposal itself
    bool serieObligatoria;       // an empty series gives 201 (else 0)
    size_t serieLongitud;        // a longer series gives 212
    bool serieFija;              // a shorter series gives 212 as well
    const char* aceptaIncluido;  // probes accepted when the register is the proposal
    const char* aceptaNoIncluido;
    size_t numLongitud;  // a longer number gives 215
    bool numFija;        // a shorter number gives 215 as well
};

// Probes for the series: four characters, or one for the rows of one-character series.
constexpr const char* kSondas[] = {"0001", "0000", "F001", "B001", "S001", "L001", "E001", "EB01", "FFFF"};
constexpr const char* kSondasUna[] = {"1", "2", "3", "4", "5", "6", "A"};
constexpr const char* kTodas = "0001 0000 F001 B001 S001 L001 E001 EB01 FFFF";
constexpr const char* kCifras = "0001 0000";

// Row "01", for example: the series is required and exactly 4 long, and when the register is the
// proposal only the all-digit probes pass. The number may be up to 8 long. Types "19", "23", "29"
// and "64" are not accepted for the proposal, so they give 211.
const FilaEsperada kFilas[] = {
    {"00", true, false, 20, false, kTodas, kTodas, 20, false},
    {"01", true, true, 4, true, kCifras, "0001 0000 F001 E001 FFFF", 8, false},
    {"03", true, true, 4, true, kCifras, "0001 0000 B001 EB01", 8, false},
    {"04", true, true, 4, true, "0001 0000 L001 E001", "0001 0000 L001 E001", 8, false},
    {"05", true, true, 1, true, "1 2 3 4 5", "1 2 3 4 5", 11, false},
    {"06", true, true, 4, true, "0001", "0001", 8, false},
    {"07", true, true, 4, true, kCifras, "0001 0000 F001 B001 S001 E001 EB01 FFFF", 8, false},
    {"08", true, true, 4, true, kCifras, "0001 0000 F001 B001 S001 E001 EB01 FFFF", 8, false},
    {"11", true, false, 20, false, kTodas, kTodas, 15, true},
    {"12", true, true, 20, false, kTodas, kTodas, 20, false},
    {"13", true, false, 20, false, "0001 0000 B001 S001 L001 E001 EB01", kTodas, 20, false},
    {"14", true, false, 20, false, "0001 0000 F001 B001 L001 E001 EB01 FFFF", kTodas, 20, false},
    {"15", true, false, 20, false, kTodas, kTodas, 20, false},
    {"16", true, false, 20, false, kTodas, kTodas, 20, false},
    {"17", true, false, 20, false, kTodas, kTodas, 20, false},
    {"18", true, false, 20, false, "0001 0000 F001 S001 L001 E001 EB01 FFFF", kTodas, 20, false},
    {"19", false, false, 20, false, kTodas, kTodas, 20, false},
    {"21", true, false, 20, false, kTodas, kTodas, 20, false},
    {"23", false, true, 4, false, "E001 EB01", "E001 EB01", 7, false},
    {"24", true, false, 20, false, kTodas, kTodas, 20, false},
    {"27", true, false, 20, false, kTodas, kTodas, 20, false},
    {"28", true, false, 20, false, kTodas, kTodas, 20, false},
    {"29", false, false, 20, false, kTodas, kTodas, 20, false},
    {"30", true, false, 20, false, "0001 0000 B001 S001 L001 E001 EB01", kTodas, 20, false},
    {"32", true, false, 20, false, kTodas, kTodas, 20, false},
    {"34", true, true, 4, true, kCifras, "0001 0000 F001 FFFF", 7, false},
    {"35", true, true, 4, true, kCifras, "0001 0000 F001 FFFF", 7, false},
    {"36", true, true, 4, true, kCifras, "0001 0000 S001", 8, false},
    {"37", true, false, 20, false, kTodas, kTodas, 20, false},
    {"42", true, false, 20, false, "0001 0000 B001 S001 L001 E001 EB01", kTodas, 20, false},
    {"43", true, false, 20, false, kTodas, kTodas, 20, false},
    {"44", true, false, 20, false, kTodas, kTodas, 20, false},
    {"45", true, false, 20, false, kTodas, kTodas, 20, false},
    {"48", true, true, 4, true, "0001", "0001", 7, false},
    {"49", true, false, 20, false, kTodas, kTodas, 20, false},
    {"55", true, true, 1, true, "1 2 5", "1 2 5", 11, false},
    {"56", true, true, 4, true, "0001", "0001", 11, false},
    {"64", false, false, 20, false, kTodas, kTodas, 20, false},
    {"87", true, false, 20, false, "0001 0000 L001 E001 EB01", kTodas, 20, false},
    {"88", true, false, 20, false, "0001 0000 L001 E001 EB01", kTodas, 20, false},
    {"89", true, true, 4, true, "0001", "0001", 7, false},
};

// The probes that the series row of `tipo` accepts, space-separated.
std::string seriesAceptadas(const ValidacionDataArchivoPlano& v, const char* tipo, bool incluido,
                            bool unaCifra) {
    // The accepted probes are joined in probe order, so the result can be compared as a string
    // with the kFilas entries, which list them in the same order. For "03" outside the proposal
    // the result is "0001 0000 B001 EB01".
    std::string aceptadas;
    const int esCompro = 0;
    auto probar = [&](const char* sonda) {
        if (v.validaNumSerie(sonda, tipo, incluido, &esCompro) == 0)
            aceptadas += (aceptadas.empty() ? "" : " ") + std::string(sonda);
    };
    // Rows with a one-character series ("05" and "55") need the short probes, because every
    // four-character probe would fail the length check with 212.
    if (unaCifra) {
        for (const char* sonda : kSondasUna) probar(sonda);
    } else {
        for (const char* sonda : kSondas) probar(sonda);
    }
    return aceptadas;
}

class TablasReglas : public testing::Test {
  protected:
    // A temporary instance is enough: the tables it fills are the global ones that every later
    // instance reads.
    void SetUp() override { ValidacionDataArchivoPlano().asignarParametros(); }
};

}  // namespace

TEST(TablasReglasAntes, VaciasHastaAsignarParametros) {
    // The test has no fixture, so nothing here calls asignarParametros before this check.
    EXPECT_TRUE(kVaciasAlArrancar);
}

TEST_F(TablasReglas, FilasDeComprobantes) {
    const ValidacionDataArchivoPlano v;
    const int esCompro = 0;
    for (const auto& f : kFilas) {
        SCOPED_TRACE(f.tipo);
        int posicion = -1;
        EXPECT_EQ(v.validaTipoComprobante(f.tipo, false, &posicion), 0);
        // Only the returned code is compared; the value written through posicion is not checked.
        EXPECT_EQ(v.validaTipoComprobante(f.tipo, true, &posicion), f.incluido ? 0 : 211);

        EXPECT_EQ(v.validaNumSerie("", f.tipo, false, &esCompro), f.serieObligatoria ? 201 : 0);
        // For "01" the probe is "11111", one character over its length of 4.
        EXPECT_EQ(v.validaNumSerie(std::string(f.serieLongitud + 1, '1'), f.tipo, false, &esCompro), 212);
        // For a length of 1, a probe one shorter would be empty and would test the required rule
        // instead of the length rule.
        if (f.serieLongitud > 1) {
            const bool corta =
                v.validaNumSerie(std::string(f.serieLongitud - 1, '1'), f.tipo, false, &esCompro) == 212;
            EXPECT_EQ(corta, f.serieFija);
        }
        EXPECT_EQ(seriesAceptadas(v, f.tipo, true, f.serieLongitud == 1), f.aceptaIncluido);
        EXPECT_EQ(seriesAceptadas(v, f.tipo, false, f.serieLongitud == 1), f.aceptaNoIncluido);
        // "-" is one character long. On a one-character row its length fits, so only the pattern
        // rejects it (213). On a fixed row of 4 it is too short (212). On "23", where the 4 is a
        // maximum, it again reaches the pattern (213).
        EXPECT_EQ(v.validaNumSerie("-", f.tipo, false, &esCompro), f.serieLongitud == 1 ? 213
                                                                   : f.serieFija        ? 212
                                                                                        : 213);

        // The number: always required, digits only (for 04 with an electronic series, without a
        // leading zero).
        EXPECT_EQ(v.validaNumCP("", "E001", f.tipo, false), 201);
        // Every number probe uses the series "E001".
        EXPECT_EQ(v.validaNumCP(std::string(f.numLongitud, '1'), "E001", f.tipo, false), 0);
        EXPECT_EQ(v.validaNumCP(std::string(f.numLongitud + 1, '1'), "E001", f.tipo, false), 215);
        // For "11" the length of 15 is fixed, so 14 ones give 215.
        EXPECT_EQ(v.validaNumCP(std::string(f.numLongitud - 1, '1'), "E001", f.tipo, false),
                  f.numFija ? 215 : 0);
        // The probe is exactly numLongitud long, so the length check passes and 216 comes from the
        // letter alone.
        EXPECT_EQ(v.validaNumCP(std::string(f.numLongitud - 1, '1') + "A", "E001", f.tipo, false), 216);
    }
}

// No other type has rows: it is unknown to the type rule, and any series or number passes its rows.
TEST_F(TablasReglas, SinFilasLosDemasTipos) {
    const ValidacionDataArchivoPlano v;
    const int esCompro = 0;
    for (int i = 0; i < 100; ++i) {
        // Builds every two-digit code from "00" to "99".
        const std::string tipo{char('0' + i / 10), char('0' + i % 10)};
        bool conocido = false;
        for (const auto& f : kFilas) conocido = conocido || tipo == f.tipo;
        if (conocido) continue;
        SCOPED_TRACE(tipo);
        int posicion = 0;
        EXPECT_EQ(v.validaTipoComprobante(tipo, false, &posicion), 211);
        // Thirty dashes would fail both the length and the pattern of any row, so a result of 0
        // shows that no row was applied.
        EXPECT_EQ(v.validaNumSerie(std::string(30, '-'), tipo, false, &esCompro), 0);
        EXPECT_EQ(v.validaNumCP(std::string(30, '-'), "E001", tipo, false), 0);
    }
}

// The identity-number row of each identity-document type: its length (exact or at most) and, for an
// exact length, digits only; other types have no row and any number passes.
TEST_F(TablasReglas, FilasDeIdentidad) {
    struct {
        const char* tipo;
        size_t longitud;
        bool fija;
    } cases[] = {
        {"0", 15, false}, {"1", 8, true},   {"4", 12, false}, {"7", 12, false}, {"A", 15, true},
        {"B", 15, false}, {"C", 15, false}, {"D", 15, false}, {"E", 15, false}, {"F", 15, false},
    };
    const ValidacionDataArchivoPlano v;
    // Every case is checked as a required client document.
    const int requerido = ValidacionDataArchivoPlano::kClienteRequerido;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tipo);
        EXPECT_EQ(v.validaNumDocIdentidad("", c.tipo, requerido), 201);
        EXPECT_EQ(v.validaNumDocIdentidad(std::string(c.longitud, '1'), c.tipo, requerido), 0);
        EXPECT_EQ(v.validaNumDocIdentidad(std::string(c.longitud + 1, '1'), c.tipo, requerido), 202);
        EXPECT_EQ(v.validaNumDocIdentidad(std::string(c.longitud - 1, '1'), c.tipo, requerido),
                  c.fija ? 202 : 0);
        // Letters fail only on fixed-length types such as "1" and "A"; the other types accept
        // letters but reject dashes.
        EXPECT_EQ(v.validaNumDocIdentidad(std::string(c.longitud, 'A'), c.tipo, requerido), c.fija ? 203 : 0);
        EXPECT_EQ(v.validaNumDocIdentidad(std::string(c.longitud, '-'), c.tipo, requerido), 203);
    }
    // The tax number: eleven digits that pass the check digit.
    EXPECT_EQ(v.validaNumDocIdentidad("20100066603", "6", requerido), 0);
    // Differs from the accepted number only in its last digit.
    EXPECT_EQ(v.validaNumDocIdentidad("20100066604", "6", requerido), 238);
    EXPECT_EQ(v.validaNumDocIdentidad("2010006660", "6", requerido), 202);
    EXPECT_EQ(v.validaNumDocIdentidad("2010006660A", "6", requerido), 203);
    // Lowercase "a" has no row, although "A" does.
    for (const char* sinFila : {"2", "3", "5", "8", "9", "G", "a"})
        EXPECT_EQ(v.validaNumDocIdentidad(std::string(30, '-'), sinFila, requerido), 0) << sinFila;
}

TEST_F(TablasReglas, AsignarDeNuevoNoCambiaNada) {
    // These copies are taken after SetUp has already filled the tables. Equality after a second
    // call shows that the call neither appends rows nor changes them.
    TablaReglas serie = LISTA_COMPROBANTES_SERIE, numero = LISTA_COMPROBANTES_NUMCP,
                ident = LISTA_DOC_IDENTIDAD;
    ValidacionDataArchivoPlano().asignarParametros();
    EXPECT_EQ(LISTA_COMPROBANTES_SERIE, serie);
    EXPECT_EQ(LISTA_COMPROBANTES_NUMCP, numero);
    EXPECT_EQ(LISTA_DOC_IDENTIDAD, ident);
}

TEST(LecturaReglas, FilaPorTipoYColumnas) {
    TablaReglas t;
    // Rows are indexed by the numeric value of the type.
    t[7] = "siete";
    t[99] = "noventa y nueve";
    struct {
        const char* tipo;
        const char* fila;
    } cases[] = {
        {"07", "siete"}, {"7", "siete"}, {"7x", "siete"}, {" 07", "siete"}, {"99", "noventa y nueve"},
        {"100", ""},     {"-1", ""},     {"", ""},        {"x", ""},        {"99999999999", ""},
    };
    // Leading blanks are skipped and text after the number is ignored, so "7x" and " 07" both find
    // row 7. "100", negative, empty, non-numeric and overflowing types all give an empty row.
    for (const auto& c : cases) EXPECT_EQ(quarn::reglaDeTipo(t, c.tipo), c.fila) << c.tipo;

    // A row splits on ';' into the columns obligatorio, longitud, longitudFija, regexIncluido and
    // regexNoIncluido, in that order.
    quarn::ColumnasRegla r = quarn::columnasRegla("true;4;true;NUMERICO4;FACT1");
    EXPECT_EQ(r.obligatorio, "true");
    EXPECT_EQ(r.longitud, "4");
    EXPECT_EQ(r.longitudFija, "true");
    EXPECT_EQ(r.regexIncluido, "NUMERICO4");
    EXPECT_EQ(r.regexNoIncluido, "FACT1");
    // The trailing ';' yields an empty third column, and columns that are never reached come back
    // empty.
    quarn::ColumnasRegla corta = quarn::columnasRegla("true;8;");
    EXPECT_EQ(corta.longitud, "8");
    EXPECT_EQ(corta.longitudFija, "");
    EXPECT_EQ(corta.regexNoIncluido, "");
    // Columns past the fifth are not read; an empty row is one empty column.
    quarn::ColumnasRegla larga = quarn::columnasRegla("a;b;c;d;e;f;g");
    EXPECT_EQ(larga.regexNoIncluido, "e");
    quarn::ColumnasRegla vacia = quarn::columnasRegla("");
    EXPECT_EQ(vacia.obligatorio, "");
    // A null data() marks a column absent from the row, as opposed to one present but empty. ""
    // has only its first column, and ";;" has three, so regexIncluido is absent there.
    EXPECT_EQ(vacia.longitud.data(), nullptr);
    quarn::ColumnasRegla finales = quarn::columnasRegla(";;");
    EXPECT_EQ(finales.longitudFija, "");
    EXPECT_EQ(finales.regexIncluido.data(), nullptr);
}

TEST(LecturaReglas, ObligatorioYLongitud) {
    // An empty optional means both checks passed and the caller goes on to its other checks; a
    // value is the final code.
    const std::optional<int> sigue;
    struct {
        const char* fila;
        const char* valor;
        std::optional<int> res;
    } cases[] = {
        {"false;20;false", "", 0},        {"false;20;false", " \t", 0},  {"true;4;true", "", 201},
        {"true;4;true", "  ", 201},       {"true;4;true", "F01", 212},   {"true;4;true", "F0011", 212},
        {"true;4;true", "F001", sigue},   {"true;4;false", "E1", sigue}, {"true;4;false", "E1234", 212},
        {"false;20;false", " A ", sigue},
    };
    for (const auto& c : cases) {
        // The 212 passed in is the code returned on a length failure. "F01" against a fixed 4
        // gives 212. A blank value counts as empty, so it gives 201 when the field is required and
        // 0 when it is not. "E1" passes a length of 4 that is not fixed.
        EXPECT_EQ(quarn::validaObligatorioLongitud(quarn::columnasRegla(c.fila), c.valor, 212), c.res)
            << c.fila << " on '" << c.valor << "'";
    }
}

}  // namespace quarn
