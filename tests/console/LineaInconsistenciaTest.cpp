/*
 * Checks the line txtInc builds for a finding: 21 pipe-separated fields, starting with the
 * taxpayer and period the MotorConIdentidad supplies, then a key, the passed code, type, series
 * and number, and kind and origin columns whose values depend on the origin. The fixture's engine
 * carries taxpayer "R", period "P" and "T", written as field 8.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/MotorConIdentidad.h"
#include "console/ProgramQuarnMain.h"
#include "rules/Utilitario.h"

namespace quarn {

namespace {

class LineaInconsistenciaTest : public ::testing::Test {
  protected:
    MotorConIdentidad motor{"R", "P", "N", "T"};
    const ProgramQuarnMain& pm = motor.motor();
};

TEST_F(LineaInconsistenciaTest, StructuralFindingOfAProposalRun) {
    // The key pads "R" with zeros to 11 characters, then adds type "01", series "B002" and the
    // number padded to 10: "0000000123".
    EXPECT_EQ(pm.txtInc("01", "B002", "123", 215, 17, "9", "1", "0", "", 1),
              "R|P|0000000000R01B0020000000123|215|01|B002|123|T|2|17|9|1|0|0||1|1||||");
}

TEST_F(LineaInconsistenciaTest, KindAndOriginByOrigin) {
    // origin, kind passed, COD_TIPO_INCONSIS written (field 12), COD_ORIGEN written (field 17)
    const struct {
        int origen;
        std::string tipo;
        std::string tipoEscrito;
        std::string origenEscrito;
    } casos[] = {
        {1, "1", "1", "1"}, {1, "2", "2", "1"}, {2, "1", "1", "3"}, {2, "2", "2", "3"},   {3, "2", "2", "3"},
        {4, "1", "1", "4"}, {5, "1", "4", "5"}, {5, "2", "5", "5"}, {5, "", "5", "5"},    {5, "11", "5", "5"},
        {7, "1", "1", "7"}, {7, "2", "2", "7"}, {0, "1", "1", "0"}, {-1, "1", "1", "-1"},
    };
    for (const auto& c : casos) {
        auto campos =
            Utilitario().split(pm.txtInc("01", "F001", "9", 112, 3, "17", c.tipo, "5.5", "2", c.origen), '|');
        ASSERT_EQ(campos.size(), 21u) << c.origen << " " << c.tipo;
        EXPECT_EQ(campos[11], c.tipoEscrito) << c.origen << " " << c.tipo;
        EXPECT_EQ(campos[16], c.origenEscrito) << c.origen << " " << c.tipo;
        EXPECT_EQ(campos[12], "5.5");
        EXPECT_EQ(campos[14], "2");
    }
}

TEST_F(LineaInconsistenciaTest, KeyFromTheRunsTaxpayerAndNumberKept) {
    MotorConIdentidad otro("20000000001", "202401", "", "TK");
    const ProgramQuarnMain& run = otro.motor();
    auto campos = Utilitario().split(
        run.txtInc("07", "FF001", "000012345678901", 218, 1234567, "0", "1", "0", "", 3), '|');
    ASSERT_EQ(campos.size(), 21u);
    // The key keeps the rightmost 4 characters of the series ("FF001" gives "F001") and the
    // rightmost 10 of the number ("000012345678901" gives "2345678901"), while field 7 keeps the
    // number whole.
    EXPECT_EQ(campos[2], "2000000000107F0012345678901");
    EXPECT_EQ(campos[6], "000012345678901");
    EXPECT_EQ(campos[9], "1234567");
    EXPECT_EQ(campos[10], "0");
}

TEST_F(LineaInconsistenciaTest, FieldsOfAnyLengthAreWrittenWhole) {
    std::string largo(50000, '9');
    std::string linea = pm.txtInc("01", "F001", largo, 209, 1, "9", "1", "0", "", 1);
    auto campos = Utilitario().split(linea, '|');
    ASSERT_EQ(campos.size(), 21u);
    EXPECT_EQ(campos[6], largo);
    // Only the key cuts the 50000-digit number, to its last ten nines; field 7 holds it whole.
    EXPECT_EQ(campos[2], "0000000000R01F0019999999999");
    EXPECT_EQ(linea.find('\n'), std::string::npos);
}

}  // namespace

}  // namespace quarn
