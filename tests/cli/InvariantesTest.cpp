// Data-safety invariants of whole runs ("enum", then "valida-parametrico") over generated registers of
// several pieces, for every origin 1 to 5 and validation type 1 to 3: every non-empty input row shows
// up either in ".PAR" or as exactly one record of its origin's file; each joined file holds exactly the
// lines of its pieces in piece order; no line of any output is cut or merged (every line ends with
// CR LF and has its layout's number of fields).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "TempDir.h"
#include "cli/DatosValidacion.h"
#include "cli/Programa.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFilas = 11000;  // three pieces of the validation run's cut: 4999, 5000 and 1001 rows

struct Salida8 {
    const char* sufijo;
    size_t campos;  // fields of every line of the layout
};
constexpr Salida8 kSalidas[] = {{".PAR", 21}, {".FUN", 21},  {".PRO", 66}, {".PROM", 12},
                                {".LIB", 69}, {".LIBM", 15}, {".CMP", 63}, {".AJU", 71}};

// The record file of each origin and the field (from 0) that identifies the row in it: the row number
// in the proposal, book and adjustment records, the document number (the row's own number here) in the
// comparison record, which carries no row number.
struct Destino {
    const char* sufijo;
    size_t campoFila;
};
Destino destino(int origen) {
    switch (origen) {
        case 1:
            return {".PRO", 7};
        case 2:
        case 3:
            return {".LIB", 10};
        case 4:
            return {".AJU", 11};
        default:
            return {".CMP", 8};
    }
}

// One run per origin code and validation type, so that CTest runs them side by side.
class Invariantes : public Cli, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(Invariantes, CadaFilaUnaVezYArchivosUnidosEnteros) {
    const auto [origen, tipo] = GetParam();
    fs::create_directories(raiz.path() / "datos");
    const std::string datos = raiz.file("datos") + "/";
    const datos::Generado g = datos::generar(static_cast<unsigned>(origen * 10 + tipo), kFilas);
    const std::string base = datos + "propuesta.db";
    ASSERT_EQ(datos::crearBase(base, "BEGIN;" + g.sql + "COMMIT;"), "");
    raiz.write("datos/prop.properties", datos::propiedades(base));
    raiz.write("datos/reg.txt", g.registro);
    ASSERT_EQ(ejecutar({"enum", datos + "reg.txt"}).estado, 0);
    Salida s =
        ejecutar({"valida-parametrico", datos, "reg.txt.enu", std::to_string(origen), std::to_string(tipo)});
    ASSERT_EQ(s.estado, 0) << s.err;

    // Joined files: the pieces' lines in piece order; every line whole.
    std::map<std::string, std::vector<std::string>> unidos;
    int piezas = 0;
    while (fs::exists(datos + "reg.txt.enu" + std::to_string(piezas + 1))) ++piezas;
    ASSERT_GE(piezas, 3);
    for (const Salida8& k : kSalidas) {
        std::string dePiezas;
        for (int p = 1; p <= piezas; ++p)
            dePiezas += TempDir::readBytes(datos + "reg.txt.enu" + std::to_string(p) + k.sufijo);
        const std::string bytes = TempDir::readBytes(datos + "reg.txt.enu" + k.sufijo);
        EXPECT_EQ(bytes, dePiezas) << k.sufijo;
        bool cortada = false;
        unidos[k.sufijo] = datos::lineasCrLf(bytes, &cortada);
        EXPECT_FALSE(cortada) << k.sufijo;
        for (const std::string& l : unidos[k.sufijo])
            ASSERT_EQ(datos::campos(l).size(), k.campos) << k.sufijo << ": " << l;
    }

    // Every row once: in ".PAR", or as one record of its origin's file, never both.
    std::set<std::string> conHallazgo;
    for (const std::string& l : unidos[".PAR"]) conHallazgo.insert(datos::campos(l).at(9));
    std::map<std::string, int> registros;
    const Destino d = destino(origen);
    for (const std::string& l : unidos[d.sufijo]) ++registros[datos::campos(l).at(d.campoFila)];
    for (int i = 1; i <= kFilas; ++i) {
        const std::string n = std::to_string(i);
        const int veces = registros.count(n) ? registros[n] : 0;
        ASSERT_TRUE((conHallazgo.count(n) == 1 && veces == 0) || (conHallazgo.count(n) == 0 && veces == 1))
            << "row " << i << ": in .PAR " << conHallazgo.count(n) << ", records " << veces;
    }
    EXPECT_EQ(conHallazgo.size() + unidos[d.sufijo].size(), static_cast<size_t>(kFilas));
    for (const std::string& l : unidos[".FUN"]) EXPECT_EQ(conHallazgo.count(datos::campos(l).at(9)), 0u) << l;
    // The other record files stay empty; modified documents only beside proposal and book records.
    for (const char* otro : {".PRO", ".LIB", ".AJU", ".CMP"}) {
        if (std::string(otro) != d.sufijo) {
            EXPECT_TRUE(unidos[otro].empty()) << otro;
        }
    }
    EXPECT_TRUE(origen == 1 || unidos[".PROM"].empty());
    EXPECT_TRUE(origen == 2 || origen == 3 || unidos[".LIBM"].empty());
}

// Forty pieces through the five slots (also run under ThreadSanitizer): every row once in the joined
// book records, in piece order, whatever order the workers ended in.
class Despacho : public Cli {};

TEST_F(Despacho, CuarentaPiezas) {
    fs::create_directories(raiz.path() / "datos");
    const std::string datos = raiz.file("datos") + "/";
    raiz.write("datos/prop.properties", datos::propiedades(datos + "propuesta.db"));
    ASSERT_EQ(datos::crearBase(datos + "propuesta.db", datos::kEsquema), "");
    constexpr int kPiezas = 40, kFilasPieza = 60;
    for (int p = 1, fila = 1; p <= kPiezas; ++p) {
        std::string pieza;
        for (int i = 0; i < kFilasPieza; ++i, ++fila)
            pieza += datos::lineaEnumerada(fila, datos::factura("0001", std::to_string(fila))) + "\n";
        raiz.write("datos/reg.enu" + std::to_string(p), pieza);
    }
    Salida s = ejecutar({"valida-parametrico", datos, "reg.enu", "2", "2", std::to_string(kPiezas)});
    ASSERT_EQ(s.estado, 0) << s.err;
    bool cortada = false;
    const std::vector<std::string> libro =
        datos::lineasCrLf(TempDir::readBytes(datos + "reg.enu.LIB"), &cortada);
    EXPECT_FALSE(cortada);
    ASSERT_EQ(libro.size(), static_cast<size_t>(kPiezas * kFilasPieza));
    for (size_t i = 0; i < libro.size(); ++i)
        ASSERT_EQ(datos::campos(libro[i]).at(10), std::to_string(i + 1));
}

INSTANTIATE_TEST_SUITE_P(OrigenesYTipos, Invariantes,
                         ::testing::Combine(::testing::Range(1, 6), ::testing::Range(1, 4)));

}  // namespace
