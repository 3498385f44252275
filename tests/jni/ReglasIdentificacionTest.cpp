#include <gtest/gtest.h>

#include <string>

#include "jni/ReglasIdentificacion.h"
#include "jni/TablasReglasJni.h"

using namespace quarn::jni;

namespace {

const std::string kRuc = "20100070970";  // a valid check digit
const std::string kMarzo = "202303";

class JniReglas : public ::testing::Test {
  protected:
    void SetUp() override { asignarParametros(); }
};

}  // namespace

TEST_F(JniReglas, RucDeclarante) {
    struct {
        std::string ruc;
        int codigo;
    } cases[] = {
        {"", 201},
        {"  ", 201},
        {"2010007097", 202},
        {"201000709700", 202},
        {"20100070971", 203},  // equal length, wrong check digit, tested before NUM_RUC
        {"20601234565", 225},
        {"20100070970", 0},
        {" 2010007097", 203},
    };
    for (const auto& c : cases) EXPECT_EQ(validaRucDeclarante(c.ruc.c_str(), kRuc), c.codigo) << c.ruc;
    // Letters are not refused as such: they count 0 in the check digit.
    EXPECT_EQ(validaRucDeclarante("20A00070972", "20A00070972"), 0);
    EXPECT_EQ(validaRucDeclarante("20100070971", "20100070971"), 203);
}

TEST_F(JniReglas, RazonSocialDeclarante) {
    struct {
        std::string nombre;
        int codigo;
    } cases[] = {
        {"", 201},
        {" \t", 201},
        {"EMPRESA SAC", 0},
        {"Empresa SAC", 227},
        {"EMPRESA SAC ", 227},
        {std::string(1501, 'A'), 202},
        {std::string(1500, 'A'), 227},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(validaRazonSocial_NombresApellidos(c.nombre, "EMPRESA SAC"), c.codigo)
            << c.nombre.substr(0, 20);
    }
}

TEST_F(JniReglas, Periodo) {
    struct {
        std::string periodo, parametro;
        int codigo;
    } cases[] = {
        {"", kMarzo, 201},       {"202303", kMarzo, 0},    {"20233", kMarzo, 205},   {"20233", "20233", 0},
        {"202313", kMarzo, 204}, {"2023033", kMarzo, 204}, {"2023-03", kMarzo, 204}, {"202304", kMarzo, 205},
    };
    for (const auto& c : cases) EXPECT_EQ(validaPeriodo(c.periodo, c.parametro), c.codigo) << c.periodo;
}

TEST_F(JniReglas, FechaEmision) {
    struct {
        const char* fecha;
        const char* tipo;
        int codigo;
    } cases[] = {
        {"", "01", 201},           {"2023-3-1", "01", 202}, {"2023-02-30", "01", 206},
        {"2023-02-28", "01", 207}, {"2023-02-28", "14", 0}, {"2023-04-01", "01", 208},
        {"2023-04-01", "14", 208}, {"2023-03-31", "01", 0}, {"01/03/2023", "01", 206},
        {"2023-03-1 ", "01", 0},  // ten bytes; the day reads as 1
    };
    for (const auto& c : cases)
        EXPECT_EQ(validaFechaEmision(c.fecha, kMarzo, c.tipo), c.codigo) << c.fecha << " " << c.tipo;
}

TEST_F(JniReglas, FechaVencimiento) {
    struct {
        const char* fecha;
        const char* tipo;
        int codigo;
    } cases[] = {
        {"", "01", 0},
        {" ", "01", 0},
        {"", "14", 201},
        {"2023-04-01", "01", 210},
        {"2023-04-01", "14", 210},
        {"2023-02-30", "01", 209},
        {"2023-02-01", "01", 0},
        {"2023-3-01", "01", 202},
        {"2023-03-31", "14", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(validaFechaVencimiento(c.fecha, kMarzo, c.tipo), c.codigo) << c.fecha << " " << c.tipo;
    }
}

// Issue and due dates with unpadded pieces are placed against the period by their year and month read
// as numbers.
TEST_F(JniReglas, FechasSinRelleno) {
    struct {
        const char* fecha;
        const char* tipo;
        int emision;
        int vencimiento;
    } cases[] = {
        {"2023-4-010", "01", 208, 210}, {"2023-4-010", "14", 208, 210}, {"02023-4-10", "01", 208, 210},
        {"2023-3-010", "01", 0, 0},     {"2022-010-1", "01", 207, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(validaFechaEmision(c.fecha, kMarzo, c.tipo), c.emision) << c.fecha << " " << c.tipo;
        EXPECT_EQ(validaFechaVencimiento(c.fecha, kMarzo, c.tipo), c.vencimiento) << c.fecha << " " << c.tipo;
    }
}

TEST_F(JniReglas, TipoComprobante) {
    struct {
        const char* tipo;
        int codigo;
    } cases[] = {
        {"", 201},   {"1", 202}, {"011", 202}, {"0A", 203}, {"02", 211},
        {"99", 211}, {"01", 0},  {"64", 0},    {" 1", 203},
    };
    for (const auto& c : cases) EXPECT_EQ(validaTipoComprobante(c.tipo), c.codigo) << c.tipo;
}

// Here and below, a type holding the list's separator ("1,", "3,0") is in no list, whatever row its
// digits would read.
TEST_F(JniReglas, NumSerie) {
    const std::string veintiuno(21, 'A');
    struct {
        const char* serie;
        const char* tipo;
        int codigo;
    } cases[] = {
        {"F001", "02", 0},  // unlisted type: nothing to check
        {"", "01", 201},      {"F01", "01", 212},
        {"F0011", "01", 212}, {"B001", "01", 213},
        {"F001", "01", 0},    {"E001", "01", 0},
        {"", "00", 0},        {"ABC123", "00", 0},
        {"abc", "00", 213},   {"", "", 0},  // an empty type reads the rules of "00"
        {"X", "", 0},         {veintiuno.c_str(), "00", 212},
        {"E1234", "23", 212}, {"E12", "23", 0},
        {"3", "55", 213},     {"5", "55", 0},
        {"F001", "2", 0},  // found inside the list, but row 2 is empty: treated as unlisted
        {"F001", "9,", 0},    {"", "1,", 0},
        {"F01", "3,0", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(validaNumSerie(c.serie, c.tipo), c.codigo) << c.serie << " / " << c.tipo;
}

TEST_F(JniReglas, NumCP) {
    struct {
        const char* numero;
        const char* serie;
        const char* tipo;
        int codigo;
    } cases[] = {
        {"1", "F001", "02", 0},
        {"", "F001", "01", 201},
        {"123456789", "F001", "01", 215},
        {"1234A", "F001", "01", 216},
        {"Z1234", "F001", "01", 0},
        {"00012345", "F001", "01", 0},
        {"12345678", "E001", "04", 0},
        {"12345678", "E002", "04", 216},  // eight digits only with E001
        {"1234567", "E002", "04", 0},
        {"01234567", "E001", "04", 216},
        {"0", "E001", "04", 216},
        {"123456789012345", "", "11", 0},
        {"12345678901234", "", "11", 215},
        {"000000000000000", "", "11", 216},
        {"", "", "", 201},  // an empty type: the number row of "00"
        {"12345678", "", "49", 215},
        {"0123", "", "89", 216},
        {"123", "", "89", 0},
        // A type holding the list's separator is in no list.
        {"", "", "1,", 0},
        {"abc", "", "3,0", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(validaNumCP(c.numero, c.serie, c.tipo), c.codigo)
            << c.numero << " / " << c.serie << " / " << c.tipo;
    }
}

TEST_F(JniReglas, NroFinal) {
    const std::string veintiuno(21, '1');
    struct {
        const char* nroFinal;
        const char* tipo;
        const char* total;
        int codigo;
    } cases[] = {
        {"", "03", "700", 201},  {"", "03", "700.00", 201},
        {"", "03", "699.99", 0}, {"", "03", "1,000", 0},
        {"", "03", "abc", 0},    {"", "12", "800", 0},
        {"5", "03", "800", 0},   {veintiuno.c_str(), "00", "0", 202},
        {"1", "01", "0", 202},   {"", "01", "900", 0},
        {"1", "02", "0", 0},     {" ", "01", "0", 0},
        {"", "", "800", 0},   // an empty type is in every list, and is not "03"
        {"1", "1,", "0", 0},  // a type holding the list's separator is in no list
        {"5", "3,", "800", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(validaNroFinal(c.nroFinal, c.tipo, c.total), c.codigo)
            << c.nroFinal << " / " << c.tipo << " / " << c.total;
    }
}

TEST_F(JniReglas, TipoDocIdentidad) {
    struct {
        const char* tipoDoc;
        const char* tipo;
        const char* exportacion;
        const char* total;
        const char* nroFinal;
        int codigo;
    } cases[] = {
        {"", "01", "0", "100.00", "", 201},     // mandatory
        {"", "01", "100.00", "100.00", "", 0},  // an export value makes it optional
        {"", "03", "", "700", "", 201},
        {"", "03", "", "699.99", "", 0},
        {"", "03", "", "800", "5", 0},    // a final number makes it optional
        {"", "03", "", "800", " ", 201},  // ... once trimmed
        {"0", "07", "", "", "", 203},     // "0" refused on an optional customer
        {"0", "01", "", "100", "", 0},
        {"X", "01", "", "100", "", 203},
        {"X", "07", "", "", "", 203},
        {"66", "01", "", "100", "", 202},
        {"6", "01", "", "100", "", 0},
        {"A", "19", "", "", "", 0},
        {"", "23", "", "", "", 0},
        {"", "02", "", "", "", 0},
        {"", "04", "", "", "", 201},
        // A code holding its list's separator is in no list: the identity type "," is unknown, and a
        // document type "1," leaves the customer alone.
        {",", "01", "", "100", "", 203},
        {",", "07", "", "", "", 203},
        {"", "1,", "0", "100.00", "", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(validaTipoDocIdentidad(c.tipoDoc, c.tipo, "07", c.exportacion, c.total, c.nroFinal),
                  c.codigo)
            << c.tipoDoc << " / " << c.tipo << " / " << c.exportacion << " / " << c.total << " / "
            << c.nroFinal;
    }
}

TEST_F(JniReglas, NumDocIdentidad) {
    struct {
        const char* numero;
        const char* tipoDoc;
        const char* tipo;
        int codigo;
    } cases[] = {
        {"20100070970", "6", "01", 0},
        {"20100070971", "6", "01", 203},
        {"2010007097", "6", "01", 202},
        {"2010007097A", "6", "01", 203},
        {"1234567", "1", "01", 202},
        {"12345678", "1", "01", 0},
        {"1234567A", "1", "01", 203},
        {"ABC123", "4", "01", 0},
        {"ABC-123", "4", "01", 203},
        {"1234567890123", "4", "01", 202},
        {"", "1", "01", 201},
        {"123", "", "01", 202},
        {"", "", "01", 0},
        {"123", "9", "01", 0},
        {"", "a", "01", 0},
        {"123", "6", "02", 0},
        {"ABCDEFGHIJKLMNO", "0", "01", 0},
        {"123456789012345", "A", "01", 0},
        {"12345678901234", "A", "01", 202},
        {"123", "6", "1,", 0},  // a document type holding the list's separator is in no list
        {"", "1", "3,0", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(validaNumDocIdentidad(c.numero, c.tipoDoc, c.tipo), c.codigo)
            << c.numero << " / " << c.tipoDoc << " / " << c.tipo;
    }
}

// A document type holding the list's separator ("1,") is in no list.
TEST_F(JniReglas, RazonSocialCliente) {
    const std::string largo(1501, 'N');
    struct {
        const char* nombre;
        const char* tipoDoc;
        const char* tipo;
        int codigo;
    } cases[] = {
        {"CLIENTE", "", "01", 202},
        {"", "", "01", 0},
        {"", "9", "01", 0},
        {"CLIENTE", "9", "01", 0},
        {"", "6", "01", 201},
        {" ", "1", "01", 201},
        {largo.c_str(), "6", "01", 202},
        {"CLIENTE", "6", "01", 0},
        {"CLIENTE", "", "02", 0},
        {"", "6", "1,", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(validaRazonSocialCliente(c.nombre, c.tipoDoc, c.tipo), c.codigo)
            << c.nombre << " / " << c.tipoDoc;
    }
}
