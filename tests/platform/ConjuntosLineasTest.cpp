/*
 * Checks that quarn::diff and quarn::intersection give multiset results over string lists, that
 * both leave their two arguments sorted by bytes, and how quarn::getCodCar joins its parts into
 * one key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ConjuntosLineas.h"

namespace {

using Lista = std::vector<std::string>;

struct Caso {
    Lista a;
    Lista b;
    Lista diferencia;
    Lista interseccion;
};

// Each case: the two lists, A minus B, and A and B in common, as multisets in byte order.
const Caso kCasos[] = {
    {{"x", "x", "y", ""}, {"x", ""}, {"x", "y"}, {"", "x"}},
    {{"b", "a", "B"}, {}, {"B", "a", "b"}, {}},
    {{"ab", "a"}, {"ab"}, {"a"}, {"ab"}},
    {{"b", "a", "a"}, {"a"}, {"a", "b"}, {"a"}},
    {{"a "}, {"a"}, {"a "}, {}},
    {{"\xE9", "z", "\x01"}, {"z"}, {"\x01", "\xE9"}, {"z"}},
    {{"x", "x", "x"}, {"x", "x", "x", "x"}, {}, {"x", "x", "x"}},
    {{}, {"a"}, {}, {}},
    {{"%d\\n", "|"}, {"%d\\n"}, {"|"}, {"%d\\n"}},
};

// Each text goes in quotes so that empty strings and trailing spaces can be seen in failure
// messages.
std::string mostrar(const Lista& l) {
    std::string s = "[";
    for (const auto& t : l) s += "'" + t + "' ";
    return s + "]";
}

TEST(ConjuntosLineas, DiferenciaEInterseccionComoMulticonjuntos) {
    for (const Caso& c : kCasos) {
        Lista a = c.a, b = c.b;
        EXPECT_EQ(quarn::diff(a, b), c.diferencia) << mostrar(c.a) << " - " << mostrar(c.b);
        // diff sorts its arguments, so fresh copies let intersection see the table's own order.
        a = c.a;
        b = c.b;
        EXPECT_EQ(quarn::intersection(a, b), c.interseccion) << mostrar(c.a) << " & " << mostrar(c.b);
    }
}

TEST(ConjuntosLineas, DejaAmbasListasOrdenadas) {
    Lista a = {"b", "\xFF", "a", "B"}, b = {"z", "a", "A"};
    quarn::diff(a, b);
    // "\xFF" comes last and "B" comes before "a", so the bytes are compared as unsigned values.
    EXPECT_EQ(a, (Lista{"B", "a", "b", "\xFF"}));
    EXPECT_EQ(b, (Lista{"A", "a", "z"}));
    a = {"c", "a"};
    b = {"d", "b"};
    quarn::intersection(a, b);
    EXPECT_EQ(a, (Lista{"a", "c"}));
    EXPECT_EQ(b, (Lista{"b", "d"}));
}

TEST(ConjuntosLineas, ClavePlana) {
    struct {
        const char *ruc, *tip, *serie, *cod, *clave;
    } casos[] = {
        {"A", "01", "F1", "45", "A01F10000000045"},
        {"20000000001", "01", "F001", "12345678901", "2000000000101F0012345678901"},
        {"20000000001", "01", "FF001", "7", "2000000000101FF0010000000007"},
        {"", "", "", "", "0000000000"},
        {"1", "2", "3", "0123456789", "1230123456789"},
    };
    // The code is zero-padded to ten digits after the other parts. For example, "45" becomes
    // "0000000045" after "A01F1", while the ten-digit "0123456789" stays as it is.
    for (const auto& c : casos) {
        EXPECT_EQ(quarn::getCodCar(c.ruc, c.tip, c.serie, c.cod), c.clave)
            << c.ruc << "," << c.tip << "," << c.serie << "," << c.cod;
    }
}

}  // namespace
