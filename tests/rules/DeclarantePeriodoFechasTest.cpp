#include <gtest/gtest.h>

#include <string>

#include "rules/AnioMes.h"
#include "rules/ValidacionDataArchivoPlano.h"

namespace quarn {

namespace {
const ValidacionDataArchivoPlano v;
constexpr const char* kRuc = "20000000001";
constexpr const char* kPeriodo = "202303";
}  // namespace

TEST(Declarante, RucDeclarante) {
    struct {
        const char* ruc;
        const char* numRuc;
        int codigo;
    } cases[] = {
        {"20000000001", kRuc, 0},
        {"20000000002", kRuc, 225},           // not the declarant's number
        {"20000000002", "20000000002", 203},  // the declarant's, but a wrong check digit
        {" 20000000001", kRuc, 202},          // twelve characters
        {"2000000000", kRuc, 202},
        {" ", kRuc, 201},
        {"", kRuc, 201},
        {"2000000000A", "2000000000A", 203},
    };
    for (const auto& c : cases) EXPECT_EQ(v.validaRucDeclarante(c.ruc, c.numRuc), c.codigo) << c.ruc;
}

TEST(Declarante, RazonSocial) {
    struct {
        std::string nombre;
        int codigo;
    } cases[] = {
        {std::string(1500, 'x'), 0},
        {std::string(1501, 'x'), 202},
        {"\xc3\x91"
         "and\xc3\xba | S.A.C. / \\ \x01",
         0},
        {"", 201},
        {" \t\r\n", 201},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(v.validaRazonSocial_NombresApellidos(c.nombre, "otro nombre"), c.codigo) << c.nombre.size();
    }
}

TEST(Declarante, Periodo) {
    struct {
        const char* periodo;
        int codigo;
    } cases[] = {
        {"202303", 0}, {"202313", 204}, {"2023031", 202}, {"202304", 205}, {"20233", 205},
        {"", 201},     {"  ", 201},     {"2023a3", 204},  {"202300", 204}, {" 20233", 204},
    };
    for (const auto& c : cases) EXPECT_EQ(v.validaPeriodo(c.periodo, kPeriodo), c.codigo) << c.periodo;
}

TEST(Fechas, AnioMes) {
    struct {
        const char* fecha;
        int numero;
    } cases[] = {
        {"05/03/2023", 202303}, {"5/3/2023", 202303}, {"", 0}, {"05/03", 3}, {"01/02/2023/x", 202302},
    };
    for (const auto& c : cases) EXPECT_EQ(quarn::anioMesFecha(c.fecha), c.numero) << c.fecha;
}

// Pieces that are not zero-padded are each read as a number: the year-month is year x 100 + month and
// the full number year x 10000 + month x 100 + day, whatever the padding, and no piece overflows them.
TEST(Fechas, PiezasSinRelleno) {
    struct {
        const char* fecha;
        long long anioMes;
        long long numero;
    } cases[] = {
        {" 10/4/2023", 202304, 20230410},
        {"10/4/02023", 202304, 20230410},
        {"1/12/2023", 202312, 20231201},
        {"1/03/2023x", 202303, 20230301},  // a year with a tail no longer swallows the month
        {"31/12/-5", -488, -48769},        // a negative year stays below every later one
        {"1/1/999999", 99999901, 9999990101},
        {"1/1/99999999999", 214748364701, 21474836470101},  // atoi's largest year
        {"1/1/-99999999999", -214748364799, -21474836479899},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(quarn::anioMesFecha(c.fecha), c.anioMes) << c.fecha;
        EXPECT_EQ(quarn::numeroFecha(c.fecha), c.numero) << c.fecha;
    }
}

// Issue and due dates with unpadded pieces are placed against the period by their year and month.
TEST(Fechas, PeriodoConPiezasSinRelleno) {
    struct {
        const char* emision;
        const char* vencimiento;
        const char* tipo;
        int codigoEmision;
        int codigoVencimiento;
    } cases[] = {
        {"10/4/02023", "", "01", 208, 0},
        {"10/3/02023", "", "01", 0, 0},
        {"15/02/2023", "10/3/02023", "14", 0, 0},  // due within the period
        {"15/02/2023", "10/4/02023", "14", 207, 210},
        {"15/3/02023", "10/04/2023", "14", 0, 0},  // issued within the period
    };
    for (const auto& c : cases) {
        EXPECT_EQ(v.validaFechaEmision(c.emision, c.vencimiento, kPeriodo, c.tipo), c.codigoEmision)
            << c.emision << " due " << c.vencimiento << " type " << c.tipo;
        EXPECT_EQ(v.validaFechaVencimiento(c.vencimiento, c.emision, kPeriodo, c.tipo), c.codigoVencimiento)
            << c.vencimiento << " issued " << c.emision << " type " << c.tipo;
    }
}

TEST(Fechas, Emision) {
    struct {
        const char* emision;
        const char* vencimiento;
        const char* tipo;
        int codigo;
    } cases[] = {
        {"15/03/2023", "", "01", 0},
        {"28/02/2023", "", "01", 207},
        {"01/04/2023", "", "01", 208},
        {"28/02/2023", "10/03/2023", "01", 207},  // only a public-service receipt is saved by its due date
        {"30/02/2023", "", "01", 206},
        {"15-03-2023", "", "01", 206},
        {"1a/03/2023", "", "01", 209},
        {" 5/03/2023", "", "01", 209},
        {"05/+3/2023", "", "01", 209},
        {"5/3/2023", "", "01", 202},
        {"", "", "01", 201},
        {"          ", "", "01", 201},
        {"15/02/2023", "10/03/2023", "14", 0},
        {"15/02/2023", "10/04/2023", "14", 207},
        {"15/02/2023", "", "14", 0},
        {"15/02/2023", "10/3/2023", "14", 0},   // a due date of the wrong length is not usable
        {"15/02/2023", "31/02/2023", "14", 0},  // nor one that is not a calendar date
        {"15/04/2023", "10/05/2023", "14", 208},
        {"15/03/2023", "10/05/2023", "14", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(v.validaFechaEmision(c.emision, c.vencimiento, kPeriodo, c.tipo), c.codigo)
            << c.emision << " due " << c.vencimiento << " type " << c.tipo;
    }
    // A period that is not a number reads as 0, so every date lies after it.
    EXPECT_EQ(v.validaFechaEmision("15/03/2023", "", "abc", "01"), 208);
}

TEST(Fechas, Vencimiento) {
    struct {
        const char* vencimiento;
        const char* emision;
        const char* tipo;
        int codigo;
    } cases[] = {
        {"", "15/03/2023", "01", 0},
        {"", "15/03/2023", "14", 201},
        {"10/3/2023", "15/03/2023", "01", 202},
        {"1a/03/2023", "15/03/2023", "01", 209},
        {"10-03-2023", "15/03/2023", "01", 209},
        {"10/03/2023/", "15/03/2023", "01", 202},
        {"1/03/2023/", "15/03/2023", "01", 209},  // four pieces
        {"10/04/2023", "15/02/2023", "14", 210},
        {"10/02/2023", "15/02/2023", "14", 0},
        {"10/03/2023", "15/02/2023", "14", 0},
        {"10/04/2023", "15/03/2023", "14", 0},  // issued within the period
        {"10/05/2023", "15/03/2023", "14", 0},
        {"10/04/2023", "", "14", 0},  // no usable issue date
        {"10/04/2023", "30/02/2023", "14", 0},
        {"99/99/2023", "15/03/2023", "01", 0},  // not tested as a calendar date
        {"31/02/2023", "15/03/2023", "01", 0},
        {"10/04/2023", "15/02/2023", "01", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(v.validaFechaVencimiento(c.vencimiento, c.emision, kPeriodo, c.tipo), c.codigo)
            << c.vencimiento << " issued " << c.emision << " type " << c.tipo;
    }
}

}  // namespace quarn
