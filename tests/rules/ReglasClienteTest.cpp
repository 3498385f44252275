/*
 * Runs the three customer checks (identity-document type, number and name) over a table of
 * vouchers, each with its voucher type, export value, total, final number and included flag. Every
 * row is checked once with the modified type empty and once with "01", and each check's code must
 * equal the row's expected one. The parameters are assigned once per suite on a temporary object,
 * before any fixture exists, so the tests depend on that assignment reaching beyond the object it
 * was called on.
 */
#include <gtest/gtest.h>

#include <string>

#include "rules/ValidacionDataArchivoPlano.h"

namespace quarn {

namespace {
class CustomerRules : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ValidacionDataArchivoPlano().asignarParametros(); }
    // A fresh object for each test, made after SetUpTestSuite has run.
    ValidacionDataArchivoPlano v;
};

// One voucher: its context fields, its three customer fields and the code each check gives.
struct Caso {
    // Context fields, passed alike to all three checks. Total and nroFinal are texts, so malformed
    // values can be tried.
    std::string tipoCP, exportacion, total, nroFinal;
    bool incluido;
    std::string tipoDoc, numDoc, razon;
    // Expected codes of validaTipoDocIdentidad, validaNumDocIdentidad and
    // validaRazonSocialCliente, in that order.
    int codTipo, codNum, codRazon;
};

// A name valid in length and form, so rows that use it test only the type and the number.
const std::string kNombre = "Comercial Andina S.A.C.";
}  // namespace

TEST_F(CustomerRules, Checks) {
    // How the rows read. Type "19" needs a customer only when not included. Type "03" needs one
    // from a total of 700.00, and 699.99 passes empty. The number rule follows the document type:
    // under "1", "1234567" gives 202 and "1234567a" gives 203, and "A" wants exactly 15
    // characters. A given name over 1500 bytes gives 202 even where the customer is optional.
    const Caso cases[] = {
        // Types the rules do not apply to, whatever the customer fields hold.
        {"", "", "1500.00", "", false, "99", "x-y", std::string(1501, 'a'), 0, 0, 0},
        {"02", "", "1500.00", "", false, "99", "x-y", std::string(1501, 'a'), 0, 0, 0},
        {"19", "", "1500.00", "", true, "", "", "", 0, 0, 0},
        {"19", "", "1500.00", "", false, "", "", "", 201, 0, 201},
        {"64", "", "1500.00", "", true, "", "", "", 0, 0, 0},
        // A document type holding the list's separator is in no list.
        {"1,", "", "1500.00", "", false, "", "", "", 0, 0, 0},
        {"3,0", "", "1500.00", "", true, "", "", "", 0, 0, 0},

        // A required customer.
        {"01", "", "1500.00", "", false, "", "", "", 201, 0, 201},
        {"01", "", "1500.00", "", true, "6", "20000000001", kNombre, 0, 0, 0},
        {"01", "", "1500.00", "", false, "", "20000000001", kNombre, 201, 202, 0},
        {"01", "", "1500.00", "", false, "1", "1234567", kNombre, 0, 202, 0},
        {"01", "", "1500.00", "", false, "1", "1234567a", kNombre, 0, 203, 0},
        {"01", "", "1500.00", "", false, "1", "12345678", kNombre, 0, 0, 0},
        {"01", "", "1500.00", "", false, "1", "", kNombre, 0, 201, 0},
        {"01", "", "1500.00", "", false, "6", "20000000002", kNombre, 0, 238, 0},
        {"01", "", "1500.00", "", false, "6", "2000000000", kNombre, 0, 202, 0},
        {"01", "", "1500.00", "", false, "6", "2000000000a", kNombre, 0, 203, 0},
        {"01", "", "1500.00", "", false, "4", "AB-123", kNombre, 0, 203, 0},
        {"01", "", "1500.00", "", false, "4", "AB123456789C", kNombre, 0, 0, 0},
        {"01", "", "1500.00", "", false, "4", "AB123456789CD", kNombre, 0, 202, 0},
        {"01", "", "1500.00", "", false, "7", "P1234567", kNombre, 0, 0, 0},
        {"01", "", "1500.00", "", false, "A", "123456789012345", kNombre, 0, 0, 0},
        {"01", "", "1500.00", "", false, "A", "12345678901234", kNombre, 0, 202, 0},
        {"01", "", "1500.00", "", false, "A", "12345678901234X", kNombre, 0, 203, 0},
        {"01", "", "1500.00", "", false, "0", "X12345678901234", kNombre, 0, 0, 0},
        {"01", "", "1500.00", "", false, "F", "1234567890123456", kNombre, 0, 202, 0},
        // A type outside getCodigoTipoDoc's list takes no number rule.
        {"01", "", "1500.00", "", false, "9", "whatever-it-is", kNombre, 223, 0, 0},
        {"01", "", "1500.00", "", false, " 6", "20000000001", kNombre, 202, 0, 0},
        // The identity type "," holds the list's separator: it is in no list, like "9".
        {"01", "", "1500.00", "", false, ",", "20000000001", kNombre, 223, 0, 0},
        {"01", "", "1500.00", "", true, ",", "", kNombre, 223, 0, 0},
        {"01", "", "1500.00", "", false, "6", "20000000001", std::string(1500, 'n'), 0, 0, 0},
        {"01", "", "1500.00", "", false, "6", "20000000001", std::string(1501, 'n'), 0, 0, 202},
        {"01", "", "1500.00", "", false, "6", "20000000001", "\x01\xff|/", 0, 0, 0},
        {"01", "", "1500.00", "", false, "6", "20000000001", " \t", 0, 0, 201},

        // The threshold of receipts: a missing or malformed total counts as 0.
        {"03", "", "699.99", "", false, "", "", "", 0, 0, 0},
        {"03", "", "700.00", "", false, "", "", "", 201, 0, 201},
        {"03", "", "", "", false, "", "", "", 0, 0, 0},
        {"03", "", "1,200.00", "", false, "", "", "", 0, 0, 0},
        {"03", "", "-1500.00", "", false, "", "", "", 0, 0, 0},
        {"12", "", "1500.00", "", false, "", "", "", 0, 0, 0},  // "12" never needs a customer
        {"03", "", "1200.00", "120", false, "", "", "", 0, 0, 0},
        {"03", "", "1200.00", " \t", false, "", "", "", 201, 0, 201},
        {"01", "", "100.00", "", false, "", "", "", 201, 0, 201},  // the threshold is for "03" and "12"

        // A positive export value makes the customer optional.
        {"01", "250.00", "1500.00", "", false, "", "", "", 0, 0, 0},
        {"01", "0.00", "1500.00", "", false, "", "", "", 201, 0, 201},
        {"01", "-250.00", "1500.00", "", false, "", "", "", 201, 0, 201},
        {"01", "250.001", "1500.00", "", false, "", "", "", 201, 0, 201},

        // Types whose customer is always optional; what is given is still checked for length and form.
        {"07", "", "1500.00", "", false, "", "", "", 0, 0, 0},
        {"08", "", "1500.00", "", false, "", "", "", 0, 0, 0},
        {"87", "", "1500.00", "", false, "", "", "", 0, 0, 0},
        {"88", "", "1500.00", "", false, "", "", "", 0, 0, 0},
        {"07", "", "1500.00", "", false, "61", "", "", 202, 0, 0},
        {"07", "", "1500.00", "", false, "9", "", "", 223, 0, 0},
        {"07", "", "1500.00", "", false, ",", "", "", 223, 0, 0},
        {"07", "", "1500.00", "", false, "6", "1234567890123456", "", 0, 202, 0},
        {"07", "", "1500.00", "", false, "6", "12-45 78/0abc;!", "", 0, 0, 0},
        {"07", "", "1500.00", "", false, "6", "20000000002", std::string(1501, 'n'), 0, 0, 202},
    };
    for (const auto& c : cases) {
        // The failure message leaves out the name, which in some rows is 1501 bytes.
        std::string ctx = "type '" + c.tipoCP + "' export '" + c.exportacion + "' total '" + c.total +
                          "' final '" + c.nroFinal + "' incl " + std::to_string(c.incluido) + " doc '" +
                          c.tipoDoc + "' num '" + c.numDoc + "'";
        for (const char* mod : {"", "01"}) {  // the modified type changes nothing
            // The number and name checks take the document type as well as the context. Under
            // voucher type "01", type "6" with "20000000002" gives 238 from the number check.
            // Under "07", where the customer is optional, the same number passes and only the
            // overlong name fails.
            EXPECT_EQ(v.validaTipoDocIdentidad(c.tipoDoc, c.tipoCP, mod, c.exportacion, c.total, c.nroFinal,
                                               c.incluido),
                      c.codTipo)
                << ctx;
            EXPECT_EQ(v.validaNumDocIdentidad(c.numDoc, c.tipoDoc, c.tipoCP, mod, c.exportacion, c.total,
                                              c.nroFinal, c.incluido),
                      c.codNum)
                << ctx;
            EXPECT_EQ(v.validaRazonSocialCliente(c.razon, c.tipoDoc, c.tipoCP, mod, c.exportacion, c.total,
                                                 c.nroFinal, c.incluido),
                      c.codRazon)
                << ctx;
        }
    }
}

}  // namespace quarn
