/*
 * Checks the currency rule and the exchange-rate rule against tables of inputs and expected result
 * codes. Each case prints its inputs when it fails. `validaMoneda` judges the code alone.
 * `validaTipoCambio` also takes the rate and the accounting currency.
 */
#include <gtest/gtest.h>

#include "jni/ReglasMonedaJni.h"
#include "jni/TablasReglasJni.h"
#include "jni/UtilitariosJni.h"

using namespace quarn::jni;

// Empty or blank text gives 201, and a wrong length or a leading space gives 202. Three characters
// outside the list, lowercase included, give 203.
TEST(ReglasMoneda, ValidaMoneda) {
    struct {
        std::string moneda;
        int esperado;
    } casos[] = {
        {"PEN", 0},    {"USD", 0},    {"", 201},    {"   ", 201}, {"PE", 202},
        {"PENN", 202}, {" PEN", 202}, {"pen", 203}, {"QQQ", 203},
    };
    for (const auto& c : casos) EXPECT_EQ(validaMoneda(c.moneda), c.esperado) << c.moneda;
}

// A text holding the list's comma is in no list, though it spans two listed codes across a comma.
TEST(ReglasMoneda, CodigoConSeparador) {
    struct {
        std::string tipoCambio, moneda, contable;
        int moneda27, cambio28;
    } casos[] = {
        {"3.750", "D,E", "PEN", 203, 0}, {"", "D,E", "PEN", 203, 0},     {"3.750", "N,E", "N,E", 203, 0},
        {"", "G,X", "PEN", 203, 0},      {"", "AUD,EUR", "PEN", 202, 0},
    };
    // The rate rule returns 0 in every case here, with or without a rate, even when the currency
    // text equals the accounting currency.
    for (const auto& c : casos) {
        EXPECT_EQ(validaMoneda(c.moneda), c.moneda27) << c.moneda;
        EXPECT_EQ(validaTipoCambio(c.tipoCambio, c.moneda, c.contable), c.cambio28)
            << c.tipoCambio << " " << c.moneda << " " << c.contable;
    }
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
    // With the accounting currency fixed to "PEN", a rate on the same currency gives 229. A
    // foreign currency needs exactly the accepted rate form: "3.71" and "3.7120" give 202, and
    // "37.12", "-3.712" and "3,712" give 217. A foreign currency with no rate gives 201. An
    // unlisted "QQQ" gives 0 either way.
    for (const auto& c : casos) {
        EXPECT_EQ(validaTipoCambio(c.tipoCambio, c.moneda, "PEN"), c.esperado)
            << c.tipoCambio << " " << c.moneda;
    }
}
