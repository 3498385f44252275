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
    // Lists large enough to be sorted by their bytes as well as small ones sorted by comparisons.
    for (int i = 0; i < 206; ++i) {
        std::vector<std::string> l(i < 200 ? azar() % 300 : 1000 + azar() % 5000);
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

// Thousands of lines sharing their first 8 bytes, told apart by their length (trailing NULs) or by
// one byte anywhere in the next 8: each digit of the sort's keys varies on its own.
TEST(OrdenarLineas, GruposGrandesPorCadaByte) {
    const std::string base = "12345678abcdefgh";
    std::vector<std::string> c;
    for (int i = 0; i < 3000; ++i) {
        std::string s = base;
        if (i % 3 == 0) {
            s.resize(8 + static_cast<size_t>(i % 11), '\0');
        } else {
            s[8 + static_cast<size_t>(i % 8)] = static_cast<char>(i * 37 % 256);
        }
        c.push_back(s);
    }
    std::vector<LineaRepetida> l = vistas(c);
    quarn::ordenarLineas(l);
    std::vector<std::string> esperado = c;  // the views point into c's own texts: c stays as it is
    std::sort(esperado.begin(), esperado.end());
    EXPECT_EQ(textos(l), esperado);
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

// Lines handed over in groups give what one at a time gives: repeats inside a group, and groups in
// which the table grows.
TEST(ConteoLineas, PorGruposComoUnaAUna) {
    std::mt19937 azar(11);
    std::vector<std::string> lineas(20000);
    for (std::string& s : lineas) s = "l" + std::to_string(azar() % 6000) + (azar() % 5 == 0 ? "\r" : "");
    quarn::ConteoLineas unaAUna, porGrupos;
    std::vector<std::string_view> vistasLineas(lineas.begin(), lineas.end());
    auto grupos = [&](auto&& usar) {
        for (size_t i = 0; i < vistasLineas.size();) {
            const size_t n = std::min<size_t>(1 + azar() % 40, vistasLineas.size() - i);
            usar(std::span<const std::string_view>(vistasLineas.data() + i, n));
            i += n;
        }
    };
    grupos([&](std::span<const std::string_view> g) {
        porGrupos.agregar(g);
        for (const std::string_view l : g) unaAUna.agregar(l);
    });
    std::reverse(vistasLineas.begin(), vistasLineas.end());
    for (size_t i = 0; i < vistasLineas.size(); i += 3) vistasLineas[i] = "otra";
    bool iguales = true;
    grupos([&](std::span<const std::string_view> g) {
        bool tomada[64];
        porGrupos.tomar(g, tomada);
        for (size_t i = 0; i < g.size(); ++i) iguales &= tomada[i] == unaAUna.tomar(g[i]);
    });
    EXPECT_TRUE(iguales);
    EXPECT_EQ(textos(porGrupos.tomadas()), textos(unaAUna.tomadas()));
    EXPECT_EQ(textos(porGrupos.restantes()), textos(unaAUna.restantes()));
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
