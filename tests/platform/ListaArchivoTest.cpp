// Line lists read in groups of views and the line sets counted from them, with reader blocks smaller
// than the lines (a line then runs past the block, a CR may end one block and its LF start the next),
// against the plain sorted model.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

#include "ReferenciaConjuntos.h"
#include "TempDir.h"
#include "platform/ConteoLineas.h"
#include "platform/ListaArchivo.h"
#include "platform/TextFile.h"

namespace {

using quarn::FinLista;
using referencia::Lista;

Lista textos(std::span<const quarn::LineaRepetida> lineas) {
    Lista r;
    for (const quarn::LineaRepetida& l : lineas) r.insert(r.end(), l.veces, std::string(l.texto));
    return r;
}

// Read blocks for a file of `bytes` bytes: tiny ones only for small files, which a byte-sized block
// reads one call per byte.
std::vector<size_t> bloques(size_t bytes) {
    if (bytes > 20000) return {64, 4096, quarn::TextReader::kDefaultBlock};
    return {1, 3, 7, 64, quarn::TextReader::kDefaultBlock};
}

std::string caso(const std::string& a, size_t bloque, bool conUltima) {
    return testing::PrintToString(a.substr(0, 80)) + " block " + std::to_string(bloque) +
           (conUltima ? " every attempt" : " closed lines");
}

TEST(ListaArchivo, GruposComoElModelo) {
    TempDir dir;
    for (const auto& par : referencia::casosDificiles(60)) {
        const std::string& a = par.first;
        const std::string ruta = dir.write("a.txt", a);
        for (const size_t bloque : bloques(a.size())) {
            for (const bool conUltima : {true, false}) {
                quarn::TextReader entrada(bloque);
                ASSERT_TRUE(entrada.open(ruta));
                Lista leidas;
                bool grupoDeMas = false;
                quarn::recorrerGrupos(entrada, conUltima ? FinLista::kTodoIntento : FinLista::kSoloConSalto,
                                      [&](std::span<const std::string_view> grupo) {
                                          grupoDeMas |= grupo.empty() || grupo.size() > quarn::kMaximoGrupo;
                                          for (const std::string_view l : grupo) leidas.emplace_back(l);
                                      });
                EXPECT_FALSE(grupoDeMas);
                EXPECT_EQ(leidas, referencia::lista(a, conUltima)) << caso(a, bloque, conUltima);
            }
        }
    }
}

TEST(ListaArchivo, ConteosComoElModelo) {
    TempDir dir;
    for (const auto& [a, b] : referencia::casosDificiles(60)) {
        const std::string ra = dir.write("a.txt", a), rb = dir.write("b.txt", b);
        for (const size_t bloque : bloques(a.size() + b.size())) {
            for (const bool conUltima : {true, false}) {
                const FinLista fin = conUltima ? FinLista::kTodoIntento : FinLista::kSoloConSalto;
                const Lista la = referencia::lista(a, conUltima), lb = referencia::lista(b, conUltima);
                quarn::TextReader ea(bloque), eb(bloque);
                ASSERT_TRUE(ea.open(ra));
                ASSERT_TRUE(eb.open(rb));
                quarn::ConteoLineas conteo(b.size()), faltantes;
                EXPECT_EQ(quarn::contarLista(eb, fin, conteo), static_cast<long long>(lb.size()));
                EXPECT_EQ(quarn::tomarLista(ea, fin, conteo, &faltantes), static_cast<long long>(la.size()));
                const std::string donde = caso(a, bloque, conUltima);
                EXPECT_EQ(textos(faltantes.restantes()), referencia::diferencia(la, lb)) << donde;
                EXPECT_EQ(textos(conteo.tomadas()), referencia::interseccion(la, lb)) << donde;
                EXPECT_EQ(textos(conteo.restantes()), referencia::diferencia(lb, la)) << donde;
            }
        }
    }
}

}  // namespace
