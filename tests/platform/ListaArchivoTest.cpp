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

std::string caso(const std::string& a, size_t bloque, bool todoIntento) {
    return testing::PrintToString(a.substr(0, 80)) + " block " + std::to_string(bloque) +
           (todoIntento ? " every attempt" : " every line");
}

TEST(ListaArchivo, GruposComoElModelo) {
    TempDir dir;
    for (const auto& par : referencia::casosDificiles(60)) {
        const std::string& a = par.first;
        const std::string ruta = dir.write("a.txt", a);
        for (const size_t bloque : bloques(a.size())) {
            for (const bool todoIntento : {true, false}) {
                quarn::TextReader entrada(bloque);
                ASSERT_TRUE(entrada.open(ruta));
                Lista leidas;
                bool grupoDeMas = false;
                quarn::recorrerGrupos(entrada, todoIntento ? FinLista::kTodoIntento : FinLista::kCadaLinea,
                                      [&](std::span<const std::string_view> grupo) {
                                          grupoDeMas |= grupo.empty() || grupo.size() > quarn::kMaximoGrupo;
                                          for (const std::string_view l : grupo) leidas.emplace_back(l);
                                      });
                EXPECT_FALSE(grupoDeMas);
                EXPECT_EQ(leidas, referencia::lista(a, todoIntento)) << caso(a, bloque, todoIntento);
            }
        }
    }
}

// The library's lines at the end of a file: a last line without a line end is a line, with whatever
// text mode leaves of it (a final CR that no LF follows stays, 0x1A ends the input); a final line end
// adds no empty line, and an empty file has none. The console's list, for contrast, always ends with
// the text after the last line feed.
TEST(ListaArchivo, UltimaLinea) {
    const struct {
        std::string bytes;
        Lista cadaLinea;
        Lista todoIntento;
    } casos[] = {
        {"", {}, {""}},
        {"\n", {""}, {"", ""}},
        {"\r\n", {""}, {"", ""}},
        {"x", {"x"}, {"x"}},
        {"x\r\ny", {"x", "y"}, {"x", "y"}},
        {"x\r\ny\r\n", {"x", "y"}, {"x", "y", ""}},
        {"x\ny\n\n", {"x", "y", ""}, {"x", "y", "", ""}},
        {"x\ny\r", {"x", "y\r"}, {"x", "y\r"}},
        {"x\r", {"x\r"}, {"x\r"}},
        {"\r", {"\r"}, {"\r"}},
        {"x\ny\x1Az\n", {"x", "y"}, {"x", "y"}},
        {"x\n\x1Az\n", {"x"}, {"x", ""}},
        {"\x1Ax\n", {}, {""}},
    };
    TempDir dir;
    for (const auto& c : casos) {
        const std::string ruta = dir.write("a.txt", c.bytes);
        for (const size_t bloque : {size_t{1}, size_t{2}, quarn::TextReader::kDefaultBlock}) {
            for (const bool todoIntento : {true, false}) {
                quarn::TextReader entrada(bloque);
                ASSERT_TRUE(entrada.open(ruta));
                Lista leidas;
                quarn::recorrerLista(entrada, todoIntento ? FinLista::kTodoIntento : FinLista::kCadaLinea,
                                     [&](std::string_view l) { leidas.emplace_back(l); });
                EXPECT_EQ(leidas, todoIntento ? c.todoIntento : c.cadaLinea)
                    << caso(c.bytes, bloque, todoIntento);
            }
        }
    }
}

TEST(ListaArchivo, ConteosComoElModelo) {
    TempDir dir;
    for (const auto& [a, b] : referencia::casosDificiles(60)) {
        const std::string ra = dir.write("a.txt", a), rb = dir.write("b.txt", b);
        for (const size_t bloque : bloques(a.size() + b.size())) {
            for (const bool todoIntento : {true, false}) {
                const FinLista fin = todoIntento ? FinLista::kTodoIntento : FinLista::kCadaLinea;
                const Lista la = referencia::lista(a, todoIntento), lb = referencia::lista(b, todoIntento);
                quarn::TextReader ea(bloque), eb(bloque);
                ASSERT_TRUE(ea.open(ra));
                ASSERT_TRUE(eb.open(rb));
                quarn::ConteoLineas conteo(b.size()), faltantes;
                EXPECT_EQ(quarn::contarLista(eb, fin, conteo), static_cast<long long>(lb.size()));
                EXPECT_EQ(quarn::tomarLista(ea, fin, conteo, &faltantes), static_cast<long long>(la.size()));
                const std::string donde = caso(a, bloque, todoIntento);
                EXPECT_EQ(textos(faltantes.restantes()), referencia::diferencia(la, lb)) << donde;
                EXPECT_EQ(textos(conteo.tomadas()), referencia::interseccion(la, lb)) << donde;
                EXPECT_EQ(textos(conteo.restantes()), referencia::diferencia(lb, la)) << donde;
            }
        }
    }
}

}  // namespace
