#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "platform/ConteoLineas.h"

namespace {

using quarn::LineaRepetida;

std::vector<std::string> textos(std::span<const LineaRepetida> lineas) {
    std::vector<std::string> r;
    for (const LineaRepetida& l : lineas) r.insert(r.end(), l.veces, std::string(l.texto));
    return r;
}

std::vector<LineaRepetida> vistas(const std::vector<std::string>& lineas) {
    std::vector<LineaRepetida> r;
    for (const std::string& l : lineas) r.push_back({l, 1});
    return r;
}

// Byte order with unsigned bytes, prefixes first, NUL bytes and equal 8-byte blocks included.
TEST(OrdenarLineas, ComoElOrdenDeBytes) {
    std::mt19937 azar(7);
    const std::string comun(40, 'k');
    const std::string nul(1, '\0');
    std::vector<std::vector<std::string>> casos = {
        {},
        {"a"},
        {"b", "a", "B", "ab", "", "a" + nul, "a" + nul + nul, "\xFF", "\x80", "\x7F"},
        {"12345678", "1234567", "123456789", "12345678" + nul, "12345678\xFF", "12345677\xFF"},
        {comun + "b", comun + "a", comun, comun + "a", comun + nul, comun + "ab"},
    };
    for (int i = 0; i < 200; ++i) {
        std::vector<std::string> l(azar() % 300);
        for (std::string& s : l) {
            s = std::string(azar() % 3 == 0 ? comun : "");
            const size_t n = azar() % 20;
            for (size_t k = 0; k < n; ++k) s += "ab\xF0\0"[azar() % 4];
        }
        casos.push_back(l);
    }
    for (const auto& c : casos) {
        std::vector<LineaRepetida> l = vistas(c);
        quarn::ordenarLineas(l);
        std::vector<std::string> esperado = c;
        std::sort(esperado.begin(), esperado.end());
        EXPECT_EQ(textos(l), esperado);
    }
}

// Many lines sharing a long prefix sort in time linear in their bytes, not per comparison of them.
TEST(OrdenarLineas, PrefijosLargosCompartidos) {
    const std::string prefijo(100000, 'x');
    std::vector<std::string> c;
    for (int i = 300; i > 0; --i) c.push_back(prefijo + std::to_string(i));
    c.push_back(prefijo);
    std::vector<LineaRepetida> l = vistas(c);
    quarn::ordenarLineas(l);
    std::sort(c.begin(), c.end());
    EXPECT_EQ(textos(l), c);
}

TEST(ConteoLineas, TomaCadaOcurrenciaUnaVez) {
    quarn::ConteoLineas conteo;
    for (const char* l : {"x", "x", "", "y", "x\r"}) conteo.agregar(l);
    EXPECT_TRUE(conteo.tomar("x"));
    EXPECT_TRUE(conteo.tomar("x"));
    EXPECT_FALSE(conteo.tomar("x"));
    EXPECT_FALSE(conteo.tomar("z"));
    EXPECT_TRUE(conteo.tomar(""));
    EXPECT_FALSE(conteo.tomar("x\r\r"));
    EXPECT_EQ(textos(conteo.tomadas()), (std::vector<std::string>{"", "x", "x"}));
    EXPECT_EQ(textos(conteo.restantes()), (std::vector<std::string>{"x\r", "y"}));
}

// Enough distinct lines to grow the table several times, each found again afterwards.
TEST(ConteoLineas, CreceSinPerderLineas) {
    quarn::ConteoLineas conteo;
    const int n = 100000;
    for (int i = 0; i < n; ++i) conteo.agregar("l" + std::to_string(i));
    for (int i = 0; i < n; i += 2) EXPECT_TRUE(conteo.tomar("l" + std::to_string(i))) << i;
    EXPECT_FALSE(conteo.tomar("l" + std::to_string(n)));
    EXPECT_EQ(conteo.tomadas().size(), static_cast<size_t>(n / 2));
    EXPECT_EQ(conteo.restantes().size(), static_cast<size_t>(n / 2));
}

TEST(ConteoLineas, OrdenaYAgrupa) {
    quarn::ConteoLineas lista;
    for (const char* l : {"b", "a", "b", "", "b"}) lista.agregar(l);
    const quarn::LineasRepetidas r = lista.restantes();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[2].texto, "b");
    EXPECT_EQ(r[2].veces, 3u);
    EXPECT_EQ(textos(r), (std::vector<std::string>{"", "a", "b", "b", "b"}));
}

}  // namespace
