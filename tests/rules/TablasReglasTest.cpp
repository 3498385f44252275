#include <gtest/gtest.h>

#include <string>

#include "rules/Catalogo.h"
#include "rules/ValidacionDataArchivoPlano.h"

using namespace quarn;

namespace {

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

// The series and number rules of every known document type.
struct FilaEsperada {
    const char* tipo;
    bool incluido;
    const char* serieObligatorio;
    int serieLongitud;
    const char* serieFija;
    const char* regexIncluido;
    const char* regexNoIncluido;
    int numLongitud;
    const char* numFija;
};

const FilaEsperada kFilas[] = {
    {"00", true, "false", 20, "false", "ALFANUMERICO20", "ALFANUMERICO20", 20, "false"},
    {"01", true, "true", 4, "true", "NUMERICO4", "FACT1", 8, "false"},
    {"03", true, "true", 4, "true", "NUMERICO4", "FACT2", 8, "false"},
    {"04", true, "true", 4, "true", "FACT3", "FACT3", 8, "false"},
    {"05", true, "true", 1, "true", "FACT5", "FACT5", 11, "false"},
    {"06", true, "true", 4, "true", "FACT7", "FACT7", 8, "false"},
    {"07", true, "true", 4, "true", "NUMERICO4", "FACT8", 8, "false"},
    {"08", true, "true", 4, "true", "NUMERICO4", "FACT8", 8, "false"},
    {"11", true, "false", 20, "false", "ALFANUMERICO20", "ALFANUMERICO20", 15, "true"},
    {"12", true, "true", 20, "false", "ALFANUMERICO20", "ALFANUMERICO20", 20, "false"},
    {"13", true, "false", 20, "false", "FACT10", "ALFANUMERICO20", 20, "false"},
    {"14", true, "false", 20, "false", "FACT11", "ALFANUMERICO20", 20, "false"},
    {"15", true, "false", 20, "false", "ALFANUMERICO20", "ALFANUMERICO20", 20, "false"},
    {"16", true, "false", 20, "false", "ALFANUMERICO20", "ALFANUMERICO20", 20, "false"},
    {"17", true, "false", 20, "false", "ALFANUMERICO20", "ALFANUMERICO20", 20, "false"},
    {"18", true, "false", 20, "false", "FACT12", "ALFANUMERICO20", 20, "false"},
    {"19", false, "false", 20, "false", "ALFANUMERICO20", "ALFANUMERICO20", 20, "false"},
    {"21", true, "false", 20, "false", "ALFANUMERICO20", "ALFANUMERICO20", 20, "false"},
    {"23", false, "true", 4, "false", "FACT13", "FACT13", 7, "false"},
    {"24", true, "false", 20, "false", "ALFANUMERICO20", "ALFANUMERICO20", 20, "false"},
    {"27", true, "false", 20, "false", "ALFANUMERICO20", "ALFANUMERICO20", 20, "false"},
    {"28", true, "false", 20, "false", "ALFANUMERICO20", "ALFANUMERICO20", 20, "false"},
    {"29", false, "false", 20, "false", "ALFANUMERICO20", "ALFANUMERICO20", 20, "false"},
    {"30", true, "false", 20, "false", "FACT10", "ALFANUMERICO20", 20, "false"},
    {"32", true, "false", 20, "false", "ALFANUMERICO20", "ALFANUMERICO20", 20, "false"},
    {"34", true, "true", 4, "true", "NUMERICO4", "FACT15", 7, "false"},
    {"35", true, "true", 4, "true", "NUMERICO4", "FACT15", 7, "false"},
    {"36", true, "true", 4, "true", "NUMERICO4", "FACT16", 8, "false"},
    {"37", true, "false", 20, "false", "ALFANUMERICO20", "ALFANUMERICO20", 20, "false"},
    {"42", true, "false", 20, "false", "FACT10", "ALFANUMERICO20", 20, "false"},
    {"43", true, "false", 20, "false", "ALFANUMERICO20", "ALFANUMERICO20", 20, "false"},
    {"44", true, "false", 20, "false", "ALFANUMERICO20", "ALFANUMERICO20", 20, "false"},
    {"45", true, "false", 20, "false", "ALFANUMERICO20", "ALFANUMERICO20", 20, "false"},
    {"48", true, "true", 4, "true", "FACT7", "FACT7", 7, "false"},
    {"49", true, "false", 20, "false", "ALFANUMERICO20", "ALFANUMERICO20", 20, "false"},
    {"55", true, "true", 1, "true", "FACT17", "FACT17", 11, "false"},
    {"56", true, "true", 4, "true", "FACT7", "FACT7", 11, "false"},
    {"64", false, "false", 20, "false", "ALFANUMERICO20", "ALFANUMERICO20", 20, "false"},
    {"87", true, "false", 20, "false", "FACT18", "ALFANUMERICO20", 20, "false"},
    {"88", true, "false", 20, "false", "FACT18", "ALFANUMERICO20", 20, "false"},
    {"89", true, "true", 4, "true", "FACT7", "FACT7", 7, "false"},
};

class TablasReglas : public testing::Test {
  protected:
    void SetUp() override { ValidacionDataArchivoPlano().asignarParametros(); }
};

}  // namespace

TEST(TablasReglasAntes, VaciasHastaAsignarParametros) {
    EXPECT_TRUE(kVaciasAlArrancar);
}

TEST_F(TablasReglas, FilasDeComprobantes) {
    Utilitario u;
    int llenas = 0;
    for (const auto& f : kFilas) {
        SCOPED_TRACE(f.tipo);
        const std::string& serie = quarn::reglaDeTipo(LISTA_COMPROBANTES_SERIE, f.tipo);
        EXPECT_EQ(serie, std::string(f.serieObligatorio) + ";" + std::to_string(f.serieLongitud) + ";" +
                             f.serieFija + ";" + f.regexIncluido + ";" + f.regexNoIncluido);
        std::vector<std::string> numero = u.split(quarn::reglaDeTipo(LISTA_COMPROBANTES_NUMCP, f.tipo), ';');
        ASSERT_EQ(numero.size(), 4u);
        EXPECT_EQ(numero[0], "true");
        EXPECT_EQ(numero[1], std::to_string(f.numLongitud));
        EXPECT_EQ(numero[2], f.numFija);
        EXPECT_FALSE(numero[3].empty());
        EXPECT_NE(quarn::posicionEnLista(LISTA_COMPROBANTES, f.tipo), -1);
        EXPECT_EQ(quarn::posicionEnLista(LISTA_PARA_INCLUIDO, f.tipo) != -1, f.incluido);
        EXPECT_NE(quarn::patronPorNombre(f.regexIncluido), nullptr);
        EXPECT_NE(quarn::patronPorNombre(f.regexNoIncluido), nullptr);
        ++llenas;
    }
    // No other row is filled: the 41 types above are the whole of LISTA_COMPROBANTES.
    int noVacias = 0;
    for (size_t i = 0; i < 100; ++i) {
        noVacias += !LISTA_COMPROBANTES_SERIE[i].empty();
        EXPECT_EQ(LISTA_COMPROBANTES_SERIE[i].empty(), LISTA_COMPROBANTES_NUMCP[i].empty()) << i;
    }
    EXPECT_EQ(noVacias, llenas);
    EXPECT_EQ(llenas, 41);
    EXPECT_TRUE(LISTA_COMPROBANTES_SERIE[2].empty());
    EXPECT_TRUE(LISTA_COMPROBANTES_NUMCP[2].empty());
}

TEST_F(TablasReglas, FilasDeIdentidad) {
    struct {
        size_t fila;
        const char* regla;
    } cases[] = {
        {0, "15;false;false;false"},  {1, "8;true;true;false"},     {4, "12;false;false;false"},
        {6, "11;true;true;true"},     {7, "12;false;false;false"},  {10, "15;true;true;false"},
        {11, "15;false;false;false"}, {12, "15;false;false;false"}, {13, "15;false;false;false"},
        {14, "15;false;false;false"}, {15, "15;false;false;false"},
    };
    TablaReglas esperada;
    for (const auto& c : cases) esperada[c.fila] = c.regla;
    for (size_t i = 0; i < 100; ++i) EXPECT_EQ(LISTA_DOC_IDENTIDAD[i], esperada[i]) << i;
}

TEST_F(TablasReglas, AsignarDeNuevoNoCambiaNada) {
    TablaReglas serie = LISTA_COMPROBANTES_SERIE, numero = LISTA_COMPROBANTES_NUMCP,
                ident = LISTA_DOC_IDENTIDAD;
    ValidacionDataArchivoPlano().asignarParametros();
    EXPECT_EQ(LISTA_COMPROBANTES_SERIE, serie);
    EXPECT_EQ(LISTA_COMPROBANTES_NUMCP, numero);
    EXPECT_EQ(LISTA_DOC_IDENTIDAD, ident);
}

TEST(LecturaReglas, FilaPorTipoYColumnas) {
    TablaReglas t;
    t[7] = "siete";
    t[99] = "noventa y nueve";
    struct {
        const char* tipo;
        const char* fila;
    } cases[] = {
        {"07", "siete"}, {"7", "siete"}, {"7x", "siete"}, {" 07", "siete"}, {"99", "noventa y nueve"},
        {"100", ""},     {"-1", ""},     {"", ""},        {"x", ""},        {"99999999999", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(quarn::reglaDeTipo(t, c.tipo), c.fila) << c.tipo;

    quarn::ColumnasRegla r = quarn::columnasRegla("true;4;true;NUMERICO4;FACT1");
    EXPECT_EQ(r.obligatorio, "true");
    EXPECT_EQ(r.longitud, "4");
    EXPECT_EQ(r.longitudFija, "true");
    EXPECT_EQ(r.regexIncluido, "NUMERICO4");
    EXPECT_EQ(r.regexNoIncluido, "FACT1");
    quarn::ColumnasRegla corta = quarn::columnasRegla("true;8;");
    EXPECT_EQ(corta.longitud, "8");
    EXPECT_EQ(corta.longitudFija, "");
    EXPECT_EQ(corta.regexNoIncluido, "");
}

TEST(LecturaReglas, ObligatorioYLongitud) {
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
        EXPECT_EQ(quarn::validaObligatorioLongitud(quarn::columnasRegla(c.fila), c.valor, 212), c.res)
            << c.fila << " on '" << c.valor << "'";
    }
}
