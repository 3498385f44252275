/*
 * Checks `txtInc`, which joins its arguments into one '|'-separated finding line. The line carries
 * a key built from the prefix, type, series and number, and the global `NUM_TICKET` as a field.
 * The fixture saves `NUM_TICKET` before each test and puts it back after, because the tests
 * overwrite that global.
 */
#include <gtest/gtest.h>

#include "jni/TablasReglasJni.h"
#include "jni/TxtInc.h"
#include "jni/UtilitariosJni.h"

using namespace quarn::jni;

namespace {
// Puts the ticket back as the library had it, whatever a test set.
class TxtIncTest : public ::testing::Test {
  protected:
    void SetUp() override { guardado_ = NUM_TICKET; }
    void TearDown() override { NUM_TICKET = guardado_; }

  private:
    std::string guardado_;
};
}  // namespace

TEST_F(TxtIncTest, LineaCorta) {
    NUM_TICKET.clear();
    struct {
        std::string tipo, serie, numero;
        int codigo, fila;
        std::string columna, tipoInc, valor, clase, esperado;
    } casos[] = {
        {"01", "F001", "123", 201, 4, "7", "4", "0", "",
         "R|P|R01F0010000000123|201|01|F001|123||2|4|7|4|0||1|5"},
        {"", "", "", 999, 2, "0", "4", "0", "", "R|P|R0000000000|999|||||2|2|0|4|0||1|5"},
        {"03", "B1", "12345678901", 101, 17, "17", "5", "1.000000", "2",
         "R|P|R03B12345678901|101|03|B1|12345678901||2|17|17|5|1.000000|2|1|5"},
        {"07", "F%d", "%s", 213, 2147483647, "31", "4", "0", "",
         "R|P|R07F%d00000000%s|213|07|F%d|%s||2|2147483647|31|4|0||1|5"},
    };
    // The key pads the number with zeros to ten characters: "123" becomes "0000000123", and an
    // empty number becomes ten zeros. "%d" and "%s" come out unchanged, so no argument is read as
    // a format string.
    for (const auto& c : casos) {
        EXPECT_EQ(txtInc("R", "P", c.tipo, c.serie, c.numero, c.codigo, c.fila, c.columna, c.tipoInc, c.valor,
                         c.clase),
                  c.esperado)
            << c.esperado;
    }
}

// The ticket field shows the value `NUM_TICKET` holds at the call: empty first, then "T" between
// the number and the "2" field.
TEST_F(TxtIncTest, TicketLeidoAlConstruir) {
    NUM_TICKET.clear();
    const std::string antes = txtInc("R", "P", "01", "F001", "1", 201, 1, "1", "4", "0", "");
    NUM_TICKET = "T";
    const std::string despues = txtInc("R", "P", "01", "F001", "1", 201, 1, "1", "4", "0", "");
    EXPECT_EQ(antes, "R|P|R01F0010000000001|201|01|F001|1||2|1|1|4|0||1|5");
    EXPECT_EQ(despues, "R|P|R01F0010000000001|201|01|F001|1|T|2|1|1|4|0||1|5");
}
