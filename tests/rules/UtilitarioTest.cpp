/*
 * Tests Utilitario's string helpers and the free date-number functions, mostly with tables of
 * inputs and expected answers. A randomized test draws 200000 texts of digits and slashes and
 * compares esFechaValida, anioMesFecha and numeroFecha with an answer rebuilt from split and atoi.
 * Every test shares one const Utilitario, so each method called through it must be usable on a
 * const object.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "rules/AnioMes.h"
#include "rules/Utilitario.h"
#include "tests/rules/TextosAleatorios.h"

namespace quarn {

namespace {
using Lista = std::vector<std::string>;
const Utilitario u;
}  // namespace

TEST(Utilitario, Split) {
    struct {
        std::string in;
        char sep;
        Lista out;
    } cases[] = {
        {"", '|', {}},
        {"|", '|', {"", ""}},
        {"abc", '|', {"abc"}},
        {"a||b", '|', {"a", "", "b"}},
        {"a|", '|', {"a", ""}},
        {"|a", '|', {"", "a"}},
        {"01/02/2023", '/', {"01", "02", "2023"}},
    };
    // n separators give n+1 pieces, so "|" yields two empty pieces; the only exception is empty
    // input, which yields no pieces at all.
    for (const auto& c : cases) EXPECT_EQ(u.split(c.in, c.sep), c.out) << c.in;
}

TEST(Utilitario, TrimAndEmptiness) {
    // trim strips blanks, tabs, CR and LF but keeps \f and \v, and isNullorEmptyString treats "\f"
    // as content in the same way.
    EXPECT_EQ(u.trim("\t x \r\n"), "x");
    EXPECT_EQ(u.trim(" \t\r\n "), "");
    EXPECT_EQ(u.trim("\fx\v"), "\fx\v");
    EXPECT_TRUE(u.isNullorEmptyString(" \t\r\n"));
    EXPECT_TRUE(u.isNullorEmptyString(""));
    EXPECT_FALSE(u.isNullorEmptyString("0"));
    EXPECT_FALSE(u.isNullorEmptyString("\f"));
}

TEST(Utilitario, IsNumber) {
    // The empty string counts as a number, so a caller that needs a value has to check for
    // emptiness separately.
    EXPECT_TRUE(u.isNumber(""));
    EXPECT_TRUE(u.isNumber("0123456789"));
    EXPECT_FALSE(u.isNumber("12a"));
    EXPECT_FALSE(u.isNumber("-1"));
}

TEST(Utilitario, EsFechaValida) {
    struct {
        const char* in;
        bool ok;
    } cases[] = {
        {"29/02/2024", true},   {"29/02/2000", true},  {"29/02/2023", false}, {"29/02/1900", false},
        {"29/02/2100", false},  {"31/04/2023", false}, {"00/01/2023", false}, {"01/13/2023", false},
        {"01/01/0000", false},  {"01-01-2023", false}, {"1/1/2023", true},    {"1a/01/2023", true},
        {"01/01/2023/", false}, {"-1/01/2023", false}, {"31/12/-5", true},    {"", false},
        {"30/02/2024", false},  {"31/01/2023", true},  {"32/01/2023", false}, {"01/00/2023", false},
    };
    // The rows show leap years following the century rule (2000 leap, 1900 and 2100 not),
    // single-digit pieces accepted, and pieces read up to their first non-digit, which is why
    // "1a/01/2023" passes.
    for (const auto& c : cases) EXPECT_EQ(u.esFechaValida(c.in), c.ok) << c.in;
}

// Dates of the register's form ("dd/mm/yyyy"), read without splitting, answer as the pieces read with
// the C runtime's atoi do; so do the year-month number and the full number built from those pieces.
TEST(Utilitario, FechasDeDigitosComoSusPiezas) {
    for (const std::string& t : textosAleatorios("0123456789/", 11, 200000, 3)) {
        std::string fecha = t;
        // A 10-byte text with no slash gets slashes at positions 2 and 5, so that the draw also
        // yields many texts in dd/mm/yyyy form: "1234567890" becomes "12/45/7890".
        if (fecha.size() == 10 && fecha.find('/') == std::string::npos) {
            fecha[2] = '/';
            fecha[5] = '/';
        }
        std::vector<std::string> piezas = u.split(fecha, '/');
        const bool valida =
            piezas.size() == 3 && Utilitario::esCorrecta(static_cast<unsigned>(std::atoi(piezas[0].c_str())),
                                                         static_cast<unsigned>(std::atoi(piezas[1].c_str())),
                                                         std::atoi(piezas[2].c_str()));
        ASSERT_EQ(u.esFechaValida(fecha), valida) << fecha;
        if (piezas.size() == 3) {
            // Computed as long long so the expected numbers cannot overflow; "12/45/7890" must
            // give 789045 and 78904512 even though the date is invalid.
            const long long anio = std::atoi(piezas[2].c_str()), mes = std::atoi(piezas[1].c_str()),
                            dia = std::atoi(piezas[0].c_str());
            ASSERT_EQ(anioMesFecha(fecha), anio * 100 + mes) << fecha;
            ASSERT_EQ(numeroFecha(fecha), anio * 10000 + mes * 100 + dia) << fecha;
        }
    }
}

TEST(Utilitario, ContarSaltos) {
    // The expected counts equal the number of '\n' bytes after the first byte, so a newline at the
    // very start is not counted and "\n\n" gives 1.
    EXPECT_EQ(u.contarSaltos(""), 0);
    EXPECT_EQ(u.contarSaltos("\n"), 0);
    EXPECT_EQ(u.contarSaltos("a\n"), 1);
    EXPECT_EQ(u.contarSaltos("a\nb\nc\n"), 3);
    EXPECT_EQ(u.contarSaltos("\nabc"), 0);
    EXPECT_EQ(u.contarSaltos("\n\n"), 1);
}

TEST(Utilitario, ValidarDecimales) {
    struct {
        int e, d;
        const char* num;
        int tipo;
        bool ok;
    } cases[] = {
        {12, 2, "123.45", 1, true},
        {12, 2, "-7", 1, true},
        {12, 2, "0.5", 1, true},
        {12, 2, "123.", 1, false},
        {12, 2, ".5", 1, false},
        {12, 2, "1,5", 1, false},
        {12, 2, "+3", 1, false},
        {12, 2, " 3", 1, false},
        {12, 2, "1234567890123", 1, false},
        {12, 2, "123456789012.99", 1, true},
        {12, 2, "1.234", 1, false},
        {12, 2, "-0.01", 2, true},
        {12, 2, "5", 2, false},
        {12, 2, "5", 3, true},
        {12, 2, "-5", 3, false},
        {12, 2, "5", 0, false},
        {12, 2, "", 1, false},
        {12, 2, "5\n", 1, false},
        {1, 3, "3.512", 3, true},
        {1, 3, "35.1", 3, false},
        {1, 3, "3.5123", 3, false},
    };
    // With 12 and 2, up to 12 integer and 2 decimal digits pass; a point needs digits on both
    // sides, and "+", "," and surrounding whitespace fail. In these rows tipo 1 accepts "-7", tipo
    // 2 refuses "5" but accepts "-0.01", tipo 3 refuses "-5", and tipo 0 refuses "5".
    for (const auto& c : cases)
        EXPECT_EQ(u.validarDecimales(c.e, c.d, c.num, c.tipo), c.ok)
            << c.e << "," << c.d << " " << c.num << " " << c.tipo;
}

}  // namespace quarn
