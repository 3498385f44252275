#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "console/Separadores.h"

namespace quarn {

namespace {

// Every position of '|' in `linea`, the plain way.
std::vector<size_t> posiciones(const std::string& linea) {
    std::vector<size_t> out;
    for (size_t i = 0; i < linea.size(); ++i) {
        if (linea[i] == '|') out.push_back(i);
    }
    return out;
}

// Lines of every length up to a few blocks, with sparse and dense separators and bytes on both sides of
// '|' (0x7C) and with the high bit set, against the plain scan, for every number of wanted positions.
TEST(Separadores, IgualQueLaBusquedaSimple) {
    std::mt19937 azar(7);
    const std::string alfabeto = std::string("|||a{}\x7B\x7D\xFC\x80\0 ", 13);
    for (int largo = 0; largo <= 300; ++largo) {
        for (int densidad = 1; densidad <= 13; densidad += 6) {
            std::string linea;
            for (int i = 0; i < largo; ++i) linea.push_back(alfabeto[azar() % densidad]);
            const std::vector<size_t> esperado = posiciones(linea);
            for (int maxPos : {0, 1, 9, 40}) {
                std::vector<size_t> pos(static_cast<size_t>(maxPos) + 1, 12345);
                const int total = quarn::buscarSeparadores(linea, pos.data(), maxPos);
                ASSERT_EQ(total, static_cast<int>(esperado.size())) << largo << " " << maxPos;
                for (int k = 0; k < maxPos && k < total; ++k)
                    ASSERT_EQ(pos[k], esperado[k]) << largo << " " << k;
                ASSERT_EQ(pos[static_cast<size_t>(maxPos)], 12345u) << "wrote past maxPos";
            }
        }
    }
}

TEST(Separadores, LineaLargaCuentaMasDe255PorCarril) {
    const std::string linea(100000, '|');
    size_t pos[3];
    EXPECT_EQ(quarn::buscarSeparadores(linea, pos, 3), 100000);
    EXPECT_EQ(pos[2], 2u);
}

}  // namespace

}  // namespace quarn
