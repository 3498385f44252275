/*
 * Tests two methods of ValidacionDataArchivoPlano on one shared constant instance.
 * esDocumentoValido accepts any eight digits, and eleven digits only when they pass a further test
 * on their value. generarCodCar builds a 27-character record key from four parts.
 */
#include <gtest/gtest.h>

#include "rules/ValidacionDataArchivoPlano.h"

namespace quarn {

namespace {
// One constant validator serves every case, so both methods under test must be callable on a const
// object.
const ValidacionDataArchivoPlano v;
}

TEST(RecordKey, EsDocumentoValido) {
    struct {
        const char* num;
        bool ok;
    } cases[] = {
        {"20000000001", true},  {"20000000002", false}, {"00000000001", true}, {"00000000000", false},
        {"00060000000", true},  {"12345678", true},     {"00000000", true},    {"1234567", false},
        {"123456789", false},   {"2000000000A", false}, {"", false},           {"20100066603", true},
        {"2010006660 ", false}, {"-2000000001", false},
    };
    for (const auto& c : cases) EXPECT_EQ(v.esDocumentoValido(c.num), c.ok) << c.num;
}

TEST(RecordKey, GenerarCodCar) {
    struct {
        const char *ruc, *tipo, *serie, *num, *key;
    } cases[] = {
        {"20000000001", "1", "F1", "123", "200000000010100F10000000123"},
        {"20000000001", "01", "FF001", "12345678901", "2000000000101F0012345678901"},
        {"20000000001", "", "", "", "200000000010000000000000000"},
        {"", "", "", "", "000000000000000000000000000"},
        {"123", "07", " f01", "00012", "0000000012307 f010000000012"},
    };
    // Each part is zero-padded on the left to a fixed width, or cut to its last characters when
    // longer: 11 for the number, 2 for the type, 4 for the series and 10 for the document. So
    // "FF001" becomes "F001" and "12345678901" becomes "2345678901", while spaces and lower case
    // are kept as given.
    for (const auto& c : cases) {
        std::string key = v.generarCodCar(c.ruc, c.tipo, c.serie, c.num);
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(key.size(), 27u);
    }
}

}  // namespace quarn
