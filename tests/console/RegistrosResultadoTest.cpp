/*
 * Checks, field by field, the four record lines (PRO, LIB, AJU, CMP) and the two modified-document
 * lines that the engine writes. Each layout is a list of tokens, and comprobar splits the written
 * line at '|' and compares it with those tokens position by position. The engine's identity is
 * loaded through MotorConIdentidad, so the "$" tokens resolve to the fixed values in esperado.
 * Rows of 9, 33, 50 and 55 fields show what is written past a row's end. Further tests pin
 * leading-zero removal, the exchange-rate default, zero counts and a very long field.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/MotorConIdentidad.h"
#include "console/ProgramQuarnMain.h"
#include "rules/Utilitario.h"

namespace quarn {

namespace {

using Tokens = std::vector<std::string>;

// Expected content of one position of a layout:
//   "fK" row field K (empty beyond the row), "fK-" the same without leading zeros, "tc" the exchange
//   rate ("1.000" for an empty field 28), "kown"/"krun" the key of the row's own / the run's taxpayer,
//   "nfila", "tot", "igv" the writer's arguments, "$NAME" a run parameter, "=X" the constant X.
Tokens operator+(Tokens a, const Tokens& b) {
    // Concatenates layout pieces. a is taken by value, so each named layout is built without
    // changing its parts.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// Both bounds are included, so campos(10, 27) gives f10 through f27, which is 18 tokens.
Tokens campos(int desde, int hasta) {
    Tokens t;
    for (int k = desde; k <= hasta; ++k) t.push_back("f" + std::to_string(k));
    return t;
}
Tokens vacios(int n) {
    // n tokens that each stand for a constant empty field.
    return Tokens(n, "=");
}

// PRO has 13 + 18 + 13 + 17 + 4 + 1 = 66 positions, ending with the IGV argument; comprobar
// requires exactly that many fields.
const Tokens kPro =
    Tokens{"$NUM_RUC", "$PER", "kown", "f7", "f8", "f9-", "$TICKET", "nfila", "=0", "=2", "=1", "f5", "f6"} +
    campos(10, 27) + Tokens{"tc", "f33", "=1", "=", "=0", "=0", "=", "tot", "=", "=0", "=0", "=", "=1"} +
    campos(34, 50) + vacios(4) + Tokens{"igv"};

// LIB has 20 + 14 + 13 + 17 + 4 + 1 = 69 positions. Row fields 13 and 12 are written in swapped
// order, and field 4 appears here but not in PRO.
const Tokens kLib = Tokens{"$NUM_RUC", "$PER", "=3", "=140000", "=",  "f4", "f7",  "f8",  "f9-", "$TICKET",
                           "nfila",    "=0",   "=2", "=1",      "f5", "f6", "f10", "f11", "f13", "f12"} +
                    campos(14, 27) +
                    Tokens{"tc", "f33", "=1", "=", "=0", "=0", "=", "tot", "=", "=0", "=0", "=", "=1"} +
                    campos(34, 50) + vacios(4) + Tokens{"igv"};

// AJU has 71 positions. It begins with the constant 1, uses the run's taxpayer key rather than the
// row's, and writes no IGV.
const Tokens kAju = Tokens{"=1",  "$NUM_RUC", "$PER",  "krun", "=No", "=1", "=",  "f7", "f8",
                           "f9-", "$TICKET",  "nfila", "=0",   "=2",  "=1", "f5", "f6"} +
                    campos(10, 27) + Tokens{"tc", "=", "=", "f33"} + vacios(6) + Tokens{"tot"} + vacios(4) +
                    campos(34, 50) + vacios(4);

// CMP has 63 positions. Field 28 is written raw inside campos(10, 28) with no default, and fields
// 29 to 32 follow the constants.
const Tokens kCmp = Tokens{"$NUM_RUC", "$PER", "krun", "$TICKET", "$CORRELATIVO", "$NOM_EMPL", "f7",
                           "f8",       "f9-",  "f5",   "f6"} +
                    campos(10, 28) + Tokens{"f33", "=1", "=", "=0", "=0", "=0", "=0", "="} + campos(29, 32) +
                    campos(34, 50) + vacios(4);

// Modified-document lines: fK stands for the K-th argument (key, date, type, series, number).
const Tokens kProm = {"$NUM_RUC", "$PER", "f1", "=", "f2", "f3", "f4", "f5", "=", "=", "=", "="};
// LIBM has 15 positions and drops leading zeros from the number, while PROM (12 positions) keeps
// the number as given.
const Tokens kLibm = {"$NUM_RUC", "$PER", "=3",  "=140000", "=", "f1", "=", "f2",
                      "f3",       "f4",   "f5-", "=",       "=", "=",  "="};

// These values are distinct from each other and from the row's contents, so a row number and an
// error count in swapped places would show up.
constexpr int kFila = 17;
constexpr int kTotErr = 3;
const std::string kIgv = "18";
const std::string kRuc = "20000000001";

class RegistrosResultadoTest : public ::testing::Test {
  protected:
    // A row of `n` fields "vK", with a declarant, a type, a series and a number of known keys.
    static std::vector<std::string> fila(int n, std::string tipoCambio) {
        std::vector<std::string> f;
        for (int k = 1; k <= n; ++k) f.push_back("v" + std::to_string(k));
        f[0] = "20100066603";
        f[6] = "01";
        f[7] = "F001";
        f[8] = "0000123";
        if (n >= 28) f[27] = std::move(tipoCambio);
        return f;
    }
    static std::vector<std::string_view> vistas(const std::vector<std::string>& f) {
        return {f.begin(), f.end()};
    }

    // What `token` stands for given the writer's row (or arguments) `f`.
    static std::string esperado(const std::string& token, const std::vector<std::string>& f) {
        if (token[0] == '=') return token.substr(1);
        if (token == "$NUM_RUC") return kRuc;
        if (token == "$PER") return "202401";
        if (token == "$NOM_EMPL") return "EMPRESA SAC";
        if (token == "$TICKET") return "T77";
        if (token == "$CORRELATIVO") return "";
        // The row's own key is field 1, then type, series, and the number "0000123" left-padded to
        // ten digits.
        if (token == "kown")
            return "20100066603"
                   "01"
                   "F001"
                   "0000000123";
        // The same key built from the run's NUM_RUC instead of the row's field 1.
        if (token == "krun")
            return "20000000001"
                   "01"
                   "F001"
                   "0000000123";
        if (token == "nfila") return std::to_string(kFila);
        if (token == "tot") return std::to_string(kTotErr);
        if (token == "igv") return kIgv;
        // Field 28 when it exists and is not exactly empty; otherwise "1.000". For example, a
        // 9-field row also gets "1.000".
        if (token == "tc") return f.size() >= 28 && !f[27].empty() ? f[27] : "1.000";
        // stoul reads the digits of "fK" or "fK-" and stops at '-'. A K past the row's end gives
        // "".
        size_t k = std::stoul(token.substr(1));
        std::string v = k <= f.size() ? f[k - 1] : "";
        if (token.back() == '-') {
            // An all-zero value such as "000" has no non-zero character, so it is kept whole
            // rather than emptied.
            size_t p = v.find_first_not_of('0');
            if (p != std::string::npos) v = v.substr(p);
        }
        return v;
    }

    static void comprobar(const std::string& nombre, const std::string& linea, const Tokens& disposicion,
                          const std::vector<std::string>& f) {
        // A writer returns one line with no line end of its own.
        ASSERT_EQ(linea.find_first_of("\r\n"), std::string::npos) << nombre;
        std::vector<std::string> real = Utilitario().split(linea, '|');
        // The count is asserted first so that real[i] stays in range in the loop below.
        ASSERT_EQ(real.size(), disposicion.size()) << nombre << " of a " << f.size() << "-field row";
        for (size_t i = 0; i < disposicion.size(); ++i) {
            EXPECT_EQ(real[i], esperado(disposicion[i], f))
                << nombre << " field " << i + 1 << " (" << disposicion[i] << ") of a " << f.size()
                << "-field row";
        }
    }

    // Members are initialized in declaration order, so the engine exists and has its parameters
    // loaded before pm binds to it.
    MotorConIdentidad motor{kRuc, "202401", "EMPRESA SAC", "T77"};
    const ProgramQuarnMain& pm = motor.motor();
};

TEST_F(RegistrosResultadoTest, LayoutsFieldByField) {
    // Short rows reach the writers under validation type 3, which makes no count test.
    const std::vector<std::vector<std::string>> filas = {fila(33, ""), fila(55, "3.512"), fila(9, "")};
    for (const auto& f : filas) {
        auto v = vistas(f);
        comprobar("PRO", pm.txtProp(v, kFila, kTotErr, kIgv), kPro, f);
        comprobar("LIB", pm.txtLibro(v, kFila, kTotErr, kIgv), kLib, f);
        comprobar("AJU", pm.txtAjus(v, kFila, kTotErr, kIgv), kAju, f);
        comprobar("CMP", pm.txtComp(v, kFila), kCmp, f);
    }
}

TEST_F(RegistrosResultadoTest, ModifiedDocumentLines) {
    // The third case's "000" shows that LIBM keeps an all-zero number.
    const std::vector<std::vector<std::string>> argumentos = {
        {"200000000010701F0010000000123", "01/12/2023", "01", "F001", "000045"},
        {"K", "", "", "", ""},
        {"K", "d", "03", "B001", "000"},
    };
    for (const auto& a : argumentos) {
        comprobar("PROM", pm.txtPropMod(a[0], a[1], a[2], a[3], a[4]), kProm, a);
        comprobar("LIBM", pm.txtLibroMod(a[0], a[1], a[2], a[3], a[4]), kLibm, a);
    }
    // The literal lines also pin the trailing empty fields that a token-wise count would not
    // describe on its own.
    EXPECT_EQ(pm.txtPropMod("K", "d", "01", "F001", "000045"), kRuc + "|202401|K||d|01|F001|000045||||");
    EXPECT_EQ(pm.txtLibroMod("K", "d", "01", "F001", "000045"),
              kRuc + "|202401|3|140000||K||d|01|F001|45||||");
}

TEST_F(RegistrosResultadoTest, NumberWithoutLeadingZeros) {
    // Field 9 as the row holds it and as the four records write it; the keys pad it instead.
    const struct {
        std::string numero;
        std::string escrito;
    } casos[] = {{"0000123", "123"}, {"0012", "12"}, {"0", "0"},       {"000", "000"},
                 {"A012", "A012"},   {"", ""},       {" 012", " 012"}, {"100", "100"}};
    for (const auto& c : casos) {
        auto f = fila(33, "");
        f[8] = c.numero;
        auto v = vistas(f);
        // Field 9 sits at zero-based index 5 in PRO, 8 in LIB, 9 in AJU and 8 in CMP.
        EXPECT_EQ(Utilitario().split(pm.txtProp(v, 1, 0, "0"), '|')[5], c.escrito) << c.numero;
        EXPECT_EQ(Utilitario().split(pm.txtLibro(v, 1, 0, "0"), '|')[8], c.escrito) << c.numero;
        EXPECT_EQ(Utilitario().split(pm.txtAjus(v, 1, 0, "0"), '|')[9], c.escrito) << c.numero;
        EXPECT_EQ(Utilitario().split(pm.txtComp(v, 1), '|')[8], c.escrito) << c.numero;
    }
}

TEST_F(RegistrosResultadoTest, ExchangeRateDefault) {
    // Field 28 and how ".PRO", ".LIB", ".AJU" (default when exactly empty) and ".CMP" (never) write it.
    const struct {
        std::string campo28;
        std::string conDefecto;
    } casos[] = {{"", "1.000"}, {" ", " "}, {"3.512", "3.512"}, {"0", "0"}};
    for (const auto& c : casos) {
        auto f = fila(33, c.campo28);
        auto v = vistas(f);
        // Zero-based index 31 in PRO, 34 in LIB and 35 in AJU is the "tc" position; CMP's index 29
        // holds field 28 as the row has it. " " is not exactly empty, so it gets no default.
        EXPECT_EQ(Utilitario().split(pm.txtProp(v, 1, 0, "0"), '|')[31], c.conDefecto) << c.campo28;
        EXPECT_EQ(Utilitario().split(pm.txtLibro(v, 1, 0, "0"), '|')[34], c.conDefecto) << c.campo28;
        EXPECT_EQ(Utilitario().split(pm.txtAjus(v, 1, 0, "0"), '|')[35], c.conDefecto) << c.campo28;
        EXPECT_EQ(Utilitario().split(pm.txtComp(v, 1), '|')[29], c.campo28) << c.campo28;
    }
}

// With a zero row number and zero errors, both are written as "0" rather than left empty. Index 38
// is PRO's error total, 7 its row number, and 60 field 50, which must come through whole at 100000
// bytes.
TEST_F(RegistrosResultadoTest, ZeroFindingsAndLongFields) {
    auto f = fila(50, "");
    std::string largo(100000, 'x');
    f[49] = largo;
    auto v = vistas(f);
    auto pro = Utilitario().split(pm.txtProp(v, 0, 0, "0"), '|');
    EXPECT_EQ(pro[38], "0");
    EXPECT_EQ(pro[60], largo);
    EXPECT_EQ(pro[7], "0");
    EXPECT_EQ(Utilitario().split(pm.txtLibro(v, 0, 0, "0"), '|')[41], "0");
    EXPECT_EQ(Utilitario().split(pm.txtAjus(v, 0, 0, "0"), '|')[45], "0");
}

}  // namespace

}  // namespace quarn
