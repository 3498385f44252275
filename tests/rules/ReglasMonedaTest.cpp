#include <gtest/gtest.h>

#include <string>

#include "rules/ValidacionDataArchivoPlano.h"

namespace quarn {

namespace {
const ValidacionDataArchivoPlano v;
}

// Three characters across two listed codes ("D,E") hold the list's separator: they are in no list.
TEST(CurrencyRules, ValidaMoneda) {
    struct {
        const char* moneda;
        int codigo;
    } cases[] = {
        {"USD", 0},    {"PEN", 0},    {"XAG", 0},    {"AFN", 0},    {"usd", 203},
        {"XYZ", 203},  {"US", 202},   {"USDD", 202}, {" USD", 202}, {"", 201},
        {"  \t", 201}, {"U\nD", 203}, {"D,E", 203},  {"N,E", 203},  {"G,X", 203},
    };
    for (const auto& c : cases) EXPECT_EQ(v.validaMoneda(c.moneda), c.codigo) << c.moneda;
}

TEST(CurrencyRules, ValidaTipoCambio) {
    struct {
        const char *tasa, *moneda, *contable;
        int codigo;
    } cases[] = {
        {"3.750", "", "PEN", 201},
        {"", " ", "PEN", 201},
        // Unknown currencies are the currency check's business.
        {"abc", "XYZ", "PEN", 0},
        {"3.750", " USD", "PEN", 0},
        {"", "usd", "PEN", 0},
        // The accounting currency takes no rate.
        {"3.750", "PEN", "PEN", 229},
        {"", "PEN", "PEN", 0},
        {" ", "PEN", "PEN", 0},
        {"x", "PEN", "PEN", 229},
        {"", "USD", "USD", 0},
        // Any other currency needs a rate of the form d.ddd.
        {"3.750", "USD", "PEN", 0},
        {"0.000", "USD", "PEN", 0},
        {"9.999", "EUR", "PEN", 0},
        {"", "USD", "PEN", 201},
        {"\t", "USD", "PEN", 201},
        {"3.75", "USD", "PEN", 202},
        {"03.750", "USD", "PEN", 202},
        {"3.7500", "USD", "PEN", 202},
        {"3,750", "USD", "PEN", 203},
        {"37500", "USD", "PEN", 203},
        {"37.50", "USD", "PEN", 203},
        {"3.75a", "USD", "PEN", 203},
        {"-3.750", "USD", "PEN", 217},
        {"-3.75", "USD", "PEN", 202},
        {"-0.000", "USD", "PEN", 202},
        {"-37.50", "USD", "PEN", 203},
        {" 3.75", "USD", "PEN", 203},
        {"3.750", "PEN", "pen", 0},
        // A currency holding the list's separator is not listed, even as the accounting currency.
        {"", "D,E", "PEN", 0},
        {"3.750", "D,E", "D,E", 0},
        {"", "AUD,EUR", "PEN", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(v.validaTipoCambio(c.tasa, c.moneda, c.contable), c.codigo)
            << "rate '" << c.tasa << "' currency '" << c.moneda << "' accounting '" << c.contable << "'";
    }
}

TEST(CurrencyRules, ValidarFormatoTipoCambio) {
    struct {
        const char* valor;
        int codigo;
    } cases[] = {
        {"3.750", 0},    {"-3.750", 0},  {"0.000", 0},    {"3.75", 203},   {"3.7500", 203},
        {"33.750", 203}, {"3", 203},     {"-3", 203},     {"", 203},       {"3.", 203},
        {".750", 203},   {"3,750", 203}, {"+3.750", 203}, {"3.750 ", 203},
    };
    for (const auto& c : cases) EXPECT_EQ(v.validarFormatoTipoCambio(c.valor), c.codigo) << c.valor;
}

}  // namespace quarn
