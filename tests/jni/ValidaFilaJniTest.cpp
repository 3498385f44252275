#include <gtest/gtest.h>

#include "jni/TablasReglasJni.h"
#include "jni/UtilitariosJni.h"
#include "jni/ValidaFilaJni.h"

using namespace quarn::jni;

namespace {

const std::string kRuc = "20100066603";
const std::string kNombre = "EMPRESA SA";
const std::string kPeriodo = "202303";

// A record of 33 fields on which every rule passes: an invoice of March 2023 in the accounting currency.
std::vector<std::string> registroLimpio() {
    return {kRuc,
            kNombre,
            kPeriodo,
            "X|Y",
            "2023-03-15",
            "",
            "01",
            "F001",
            "123",
            "",
            "6",
            kRuc,
            "CLIENTE SAC",
            "",
            "100.00",
            "",
            "18.00",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "118.00",
            "PEN",
            "",
            "",
            "",
            "",
            "",
            ""};
}

std::string revisa(const std::vector<std::string>& fila, int numFila = 1) {
    return validaFila(fila, numFila, kRuc, kNombre, kPeriodo, "PEN");
}

// One text per line of a row check's result, in order: `deLinea` of the line's 16 fields.
template <typename DeLinea>
std::vector<std::string> porLinea(const std::string& resultado, DeLinea deLinea) {
    std::vector<std::string> out;
    size_t inicio = 0;
    for (size_t fin; (fin = resultado.find('\n', inicio)) != std::string::npos; inicio = fin + 1) {
        std::vector<std::string> campos = split(resultado.substr(inicio, fin - inicio), '|');
        out.push_back(campos.size() == 16 ? deLinea(campos) : "malformed");
    }
    return out;
}

// The column (field 11) of every line of a row check's result, in order.
std::vector<std::string> columnas(const std::string& resultado) {
    return porLinea(resultado, [](const std::vector<std::string>& campos) { return campos[10]; });
}

// "column:code" (fields 11 and 4) of every line of a row check's result, in order.
std::vector<std::string> columnasYCodigos(const std::string& resultado) {
    return porLinea(resultado,
                    [](const std::vector<std::string>& campos) { return campos[10] + ":" + campos[3]; });
}

class ValidaFila : public ::testing::Test {
  protected:
    void SetUp() override {
        asignarParametros();
        NUM_TICKET.clear();
    }
};

}  // namespace

TEST_F(ValidaFila, RegistroLimpio) {
    std::vector<std::string> fila = registroLimpio();
    ASSERT_EQ(fila.size(), 33u);
    EXPECT_EQ(revisa(fila), "");
    fila[3] = "anything at all, field 4 is checked by no rule";
    EXPECT_EQ(revisa(fila), "");
}

TEST_F(ValidaFila, PocosCampos) {
    EXPECT_EQ(revisa({""}, 2), kRuc + "|" + kPeriodo + "|" + kRuc + "0000000000|999|||||2|2|0|4|0||1|5\n");
    std::vector<std::string> fila = registroLimpio();
    fila.resize(32);
    fila[0] = "garbage";
    EXPECT_EQ(revisa(fila, 7),
              kRuc + "|" + kPeriodo + "|" + kRuc + "01F0010000000123|999|01|F001|123||2|7|0|4|0||1|5\n");
    fila.resize(9);
    EXPECT_EQ(columnas(revisa(fila)), std::vector<std::string>{"0"});
    fila.resize(8);
    EXPECT_EQ(revisa(fila, 3),
              kRuc + "|" + kPeriodo + "|" + kRuc + "01F0010000000000|999|01|F001|||2|3|0|4|0||1|5\n");
}

TEST_F(ValidaFila, CamposLibres) {
    std::vector<std::string> fila = registroLimpio();
    fila.push_back("libre");
    EXPECT_EQ(revisa(fila), "");
    fila.back() = "libre 1";
    EXPECT_EQ(revisa(fila, 5),
              kRuc + "|" + kPeriodo + "|" + kRuc + "01F0010000000123|202|01|F001|123||2|5|34|4|0||1|5\n");
    fila.resize(60, "x1");
    std::vector<std::string> esperadas;
    for (int n = 34; n <= 60; ++n) esperadas.push_back(std::to_string(n));
    EXPECT_EQ(columnas(revisa(fila)), esperadas);
}

TEST_F(ValidaFila, OrdenDeLosHallazgos) {
    std::vector<std::string> fila = registroLimpio();
    fila[6] = "AB";          // field 7: not two digits
    fila[5] = "2023-04-01";  // field 6: after the period
    EXPECT_EQ(columnas(revisa(fila)), (std::vector<std::string>{"7", "6"}));

    fila = registroLimpio();
    fila[0] = "";         // 201
    fila[14] = "abc";     // 203
    fila[26] = "USD";     // exchange rate missing: 201 in field 28
    fila[32] = "a-b";     // 203
    fila.push_back("1");  // free field 34
    const std::string r = revisa(fila);
    EXPECT_EQ(columnas(r), (std::vector<std::string>{"1", "15", "28", "33", "34"}));
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r.back(), '\n');
    EXPECT_NE(r.front(), '\n');
}

// A code holding its list's separator is in no list: the row's findings name the field that holds it.
TEST_F(ValidaFila, CodigoConSeparadorDeLista) {
    struct {
        std::vector<std::pair<size_t, std::string>> cambios;  // field number and its value
        std::vector<std::string> hallazgos;                   // column and code of each finding
    } casos[] = {
        // A required customer (an invoice) whose identity type is ",": refused in field 11; field 12
        // is then that of an unknown type, and field 13 is given.
        {{{11, ","}}, {"11:203"}},
        {{{11, ","}, {12, ""}, {13, ""}}, {"11:203"}},
        // A foreign currency spanning two listed codes, with its exchange rate.
        {{{27, "D,E"}, {28, "3.750"}}, {"27:203"}},
        {{{27, "N,E"}, {28, ""}}, {"27:203"}},
        // A document type holding the comma reads no rule row: only the type itself is reported.
        {{{7, "1,"}, {8, ""}}, {"7:203"}},
        {{{7, "3,0"}, {9, "ABC"}}, {"7:202"}},
    };
    for (const auto& c : casos) {
        std::vector<std::string> fila = registroLimpio();
        std::string caso;
        for (const auto& [campo, valor] : c.cambios) {
            fila[campo - 1] = valor;
            caso += std::to_string(campo) + "=" + valor + " ";
        }
        EXPECT_EQ(columnasYCodigos(revisa(fila)), c.hallazgos) << caso;
    }
}
