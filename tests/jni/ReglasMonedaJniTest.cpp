#include <gtest/gtest.h>

#include "jni/ReglasMonedaJni.h"
#include "jni/TablasReglasJni.h"
#include "jni/UtilitariosJni.h"

using namespace quarn::jni;

TEST(ReglasMoneda, ValidaMoneda) {
    struct {
        std::string moneda;
        int esperado;
    } casos[] = {
        {"PEN", 0},    {"USD", 0},    {"", 201},    {"   ", 201}, {"PE", 202},
        {"PENN", 202}, {" PEN", 202}, {"pen", 203}, {"QQQ", 203},
    };
    for (const auto& c : casos) EXPECT_EQ(validaMoneda(c.moneda), c.esperado) << c.moneda;
    // A text spanning two listed codes across their comma is found in the list.
    const size_t coma = quarn::LISTA_COD_MONEDAS.find(',');
    ASSERT_NE(coma, std::string::npos);
    EXPECT_EQ(validaMoneda(std::string(quarn::LISTA_COD_MONEDAS.substr(coma - 1, 3))), 0);
}

TEST(ReglasMoneda, ValidaTipoCambio) {
    struct {
        std::string tipoCambio;
        std::string moneda;
        int esperado;
    } casos[] = {
        {"", "PEN", 0},         {"3.712", "PEN", 229},  {"x", "PEN", 229},
        {"3.712", "USD", 0},    {"0.001", "USD", 0},    {"3.71", "USD", 202},
        {"3.7120", "USD", 202}, {"-3.712", "USD", 217}, {"-3.71", "USD", 202},
        {"37.12", "USD", 217},  {"3,712", "USD", 217},  {"", "USD", 201},
        {" ", "USD", 201},      {"3.712", "", 202},     {"", "", 0},
        {"3.712", " ", 202},    {"9", "QQQ", 0},        {"", "QQQ", 0},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(validaTipoCambio(c.tipoCambio, c.moneda, "PEN"), c.esperado)
            << c.tipoCambio << " " << c.moneda;
    }
}
