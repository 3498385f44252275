/*
 * Table-driven tests of ValidacionDataArchivoPlano's checks on a voucher's type, series, number
 * and final number, where each row pairs inputs with the code the validator must return and 0
 * means accepted. A fixture gives every test a fresh validator whose parameters are assigned
 * first. The type check writes an esCompro value through a pointer, and the series check reads
 * that value, so series tests run the type check first with the same type and flag. Number and
 * final-number tables also cover types holding the list separator, which must match no list.
 */
#include <gtest/gtest.h>

#include <string>

#include "rules/ValidacionDataArchivoPlano.h"

namespace quarn {

namespace {

class Comprobante : public testing::Test {
  protected:
    // SetUp runs before each TEST_F, so every test starts from a new validator with its parameters
    // set and no state carried over from another test.
    void SetUp() override { v.asignarParametros(); }
    ValidacionDataArchivoPlano v;
};

}  // namespace

TEST_F(Comprobante, TipoYEsCompro) {
    struct {
        const char* tipo;
        // Chooses which list the type is looked up in: "19" is accepted with false but refused
        // with 211 when true, while "21" is accepted only in the rows with true.
        bool incluido;
        int codigo;
        // Value the type check must leave in esCompro; refused rows expect -1, the value stored
        // before the call, so they require the call to leave it untouched.
        int esCompro;
    } cases[] = {
        {"01", false, 0, 3},    {"00", false, 0, 0},     {"89", false, 0, 120}, {"1", false, 202, -1},
        {"AB", false, 203, -1}, {"", false, 201, -1},    {" ", false, 201, -1}, {"02", false, 211, -1},
        {"19", false, 0, 48},   {"19", true, 211, -1},   {"01", true, 0, 3},    {"21", true, 0, 48},
        {"1 ", false, 203, -1}, {"001", false, 202, -1},
    };
    for (const auto& c : cases) {
        // Reset on every row so a value written for an earlier row cannot make a refused row pass.
        int esCompro = -1;
        EXPECT_EQ(v.validaTipoComprobante(c.tipo, c.incluido, &esCompro), c.codigo)
            << c.tipo << " incluido " << c.incluido;
        EXPECT_EQ(esCompro, c.esCompro) << c.tipo << " incluido " << c.incluido;
    }
}

TEST_F(Comprobante, Serie) {
    struct {
        const char* serie;
        const char* tipo;
        bool incluido;
        int codigo;
    } cases[] = {
        {"F001", "01", false, 0},  {"FA01", "01", false, 0},     {"0001", "01", false, 0},
        {"E001", "01", false, 0},  {"F01", "01", false, 212},    {"B001", "01", false, 213},
        {"F001", "01", true, 213}, {"0001", "01", true, 0},      {"", "01", false, 201},
        {" ", "01", false, 201},   {"", "00", false, 0},         {"ABC", "00", false, 0},
        {"abc", "00", false, 213}, {"3", "05", false, 0},        {"6", "05", false, 213},
        {"33", "05", false, 212},  {"5", "55", false, 0},        {"3", "55", false, 213},
        {"E1", "23", false, 0},    {"E12345", "23", false, 212}, {"0000", "06", false, 213},
        {"F001", "13", true, 213}, {"F001", "13", false, 0},     {"S001", "87", true, 213},
        {"E001", "87", true, 0},
    };
    for (const auto& c : cases) {
        int esCompro = -1;
        // The return code is ignored here; the call only sets esCompro, which validaNumSerie then
        // reads to decide which series rules apply.
        v.validaTipoComprobante(c.tipo, c.incluido, &esCompro);
        EXPECT_EQ(v.validaNumSerie(c.serie, c.tipo, c.incluido, &esCompro), c.codigo)
            << c.serie << " type " << c.tipo << " incluido " << c.incluido;
    }
    // Stands for the esCompro that the type table expects for "00", so validaNumSerie can be
    // called without running the type check first.
    const int tipoCeroEnLista = 0;
    // Type "00" allows a series of up to 20 bytes: 20 'A' give 0 and 21 'A' give 212.
    EXPECT_EQ(v.validaNumSerie(std::string(20, 'A'), "00", false, &tipoCeroEnLista), 0);
    EXPECT_EQ(v.validaNumSerie(std::string(21, 'A'), "00", false, &tipoCeroEnLista), 212);
}

TEST_F(Comprobante, TipoRechazadoDejaSerieSinPrueba) {
    // The series would fail every test, but a refused type leaves the series unchecked.
    for (const char* tipo : {"02", "", "1", "AB"}) {
        int esCompro = -1;
        EXPECT_NE(v.validaTipoComprobante(tipo, false, &esCompro), 0) << tipo;
        EXPECT_EQ(v.validaNumSerie("", tipo, false, &esCompro), 0) << tipo;
        EXPECT_EQ(v.validaNumSerie("bad series!", tipo, false, &esCompro), 0) << tipo;
    }
    int esCompro = -1;
    // "19" is refused under incluido, and the empty series that follows gives 0 instead of the 201
    // that an empty series gets with "01".
    EXPECT_EQ(v.validaTipoComprobante("19", true, &esCompro), 211);
    EXPECT_EQ(v.validaNumSerie("", "19", true, &esCompro), 0);
}

TEST_F(Comprobante, Numero) {
    struct {
        const char* numero;
        const char* serie;
        const char* tipo;
        bool incluido;
        int codigo;
    } cases[] = {
        {"123", "F001", "01", false, 0},
        {"00123", "F001", "01", false, 0},
        {"", "F001", "01", false, 201},
        {"  ", "F001", "01", false, 201},
        {"123456789", "F001", "01", false, 215},
        {"12a", "F001", "01", false, 216},
        {"12345678", "E001", "04", false, 0},
        {"12345678", "L001", "04", false, 216},
        {"1234567", "L001", "04", false, 0},
        {"0123", "L001", "04", false, 216},
        {"0123", "E001", "04", false, 216},
        {"1234567", "", "04", false, 0},
        {"123456789", "E001", "04", false, 215},
        {"123456789012345", "", "11", false, 0},
        {"12345678901234", "", "11", false, 215},
        {"12345678", "E1", "23", false, 215},
        {"99", "", "02", false, 0},
        {"abc", "", "02", false, 0},
        {"abc", "", "", false, 0},
        {"abc", "", "2", false, 0},  // found inside "12", but there is no row 2
        {"abc", "", "19", true, 0},
        {"abc", "", "19", false, 216},
        // A type holding the list's separator is in no list, whatever rows its digits would read.
        {"abc", "", "1,", false, 0},
        {"abc", "", "3,0", false, 0},
        {"abc", "", "7,", true, 0},
    };
    // validaNumCP takes no esCompro, so each row's type is looked up inside the call, which is why
    // types that are odd or absent from the list still give an answer.
    for (const auto& c : cases) {
        EXPECT_EQ(v.validaNumCP(c.numero, c.serie, c.tipo, c.incluido), c.codigo)
            << c.numero << " series " << c.serie << " type " << c.tipo << " incluido " << c.incluido;
    }
}

TEST_F(Comprobante, NumeroFinal) {
    struct {
        // A std::string rather than a C string so rows can build long values, for example 20 nines
        // (accepted for "03") against 21 nines (202).
        std::string nroFinal;
        const char* tipo;
        bool incluido;
        int codigo;
    } cases[] = {
        {"123", "03", false, 0},
        {std::string(20, '9'), "03", false, 0},
        {std::string(21, '9'), "03", false, 202},
        {"", "03", false, 0},
        {"abc", "88", false, 0},  // no format is required
        {"5", "01", false, 224},
        {"", "01", false, 0},
        {" ", "01", false, 0},
        {"5", "02", false, 0},
        {std::string(30, 'x'), "02", false, 0},
        {"5", "19", true, 0},
        {"5", "19", false, 224},
        {"5", "", false, 0},
        // A type holding the list's separator is in no list.
        {"5", "1,", false, 0},
        {"5", "3,0", false, 0},
        {"5", "7,", true, 0},
    };
    for (const auto& c : cases) {
        // Every row must give the same code for an empty, a numeric and a non-numeric total, which
        // checks that the total changes none of these results.
        for (const char* total : {"", "100.00", "abc"}) {
            EXPECT_EQ(v.validaNroFinal(c.nroFinal, c.tipo, c.incluido, total), c.codigo)
                << c.nroFinal << " type " << c.tipo << " incluido " << c.incluido << " total " << total;
        }
    }
}

}  // namespace quarn
