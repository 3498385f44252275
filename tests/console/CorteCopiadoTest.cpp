// The cut that copies a clean register's pieces as raw bytes (with the count's map) gives the same
// pieces and piece count as the cut that reads line by line, whatever the file holds; and the count
// that makes the map counts lines as text mode reads them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TempDir.h"
#include "console/ArchivoUtil.h"
#include "console/FinProceso.h"
#include "platform/ArchivoCrudo.h"
#include "platform/ArchivosLlamada.h"
#include "platform/MapaLineas.h"
#include "platform/TextFile.h"

namespace quarn {

namespace {

namespace fs = std::filesystem;

// `n` numbered lines "k|row k", each closed by CR LF.
std::string lineas(int n) {
    std::string s;
    for (int k = 1; k <= n; ++k) s += std::to_string(k) + "|fila " + std::to_string(k) + "\r\n";
    return s;
}

struct Caso {
    const char* nombre;
    std::string bytes;
    bool limpio;
};

const Caso kCasos[] = {
    {"empty file", "", true},
    {"one line", lineas(1), true},
    {"lines that fill pieces exactly", lineas(11), true},
    {"many lines", lineas(37), true},
    {"a CR kept inside a line", "1|a\rb\r\n2|c\r\r\n", true},
    {"an empty line", lineas(3) + "\r\n" + lineas(5), false},
    {"a bare LF line end", lineas(3) + "x\n" + lineas(2), false},
    {"no final line end", lineas(4) + "ultima", false},
    {"Ctrl-Z inside", lineas(4) + "a\x1a" + "b\r\n" + lineas(2), false},
    {"an empty line first", "\r\n" + lineas(6), false},
    {"a lone LF", "\n", false},
};

TEST(CorteCopiado, SamePiecesAsTheLineByLineCut) {
    for (const Caso& caso : kCasos) {
        for (int tam : {2, 4, 6, 12}) {
            TempDir dir;
            const std::string ruta = dir.write("reg.txt", caso.bytes);
            ArchivoUtil herramientas;
            const int esperadas = herramientas.cortarFilas(ruta, tam, false);
            std::vector<std::string> piezas;
            for (int k = 1; k <= esperadas; ++k) piezas.push_back(dir.read("reg.txt" + std::to_string(k)));
            for (int k = 1; k <= esperadas; ++k) std::remove((ruta + std::to_string(k)).c_str());

            quarn::MapaLineas mapa(2);
            const int contadas = herramientas.contarFilas(ruta, &mapa);
            EXPECT_EQ(mapa.limpio, caso.limpio) << caso.nombre;
            quarn::TextReader lector;
            ASSERT_TRUE(lector.open(ruta));
            int leidas = 0;
            for (std::string linea; lector.readLine(linea);) ++leidas;
            EXPECT_EQ(contadas, leidas) << caso.nombre;
            const int n = herramientas.cortarFilas(ruta, tam, false, &mapa);
            ASSERT_EQ(n, esperadas) << caso.nombre << " size " << tam;
            for (int k = 1; k <= n; ++k)
                EXPECT_EQ(dir.read("reg.txt" + std::to_string(k)), piezas[static_cast<size_t>(k - 1)])
                    << caso.nombre << " size " << tam << " piece " << k;
        }
    }
}

// Writes reg.txt of 9 lines, counts it into `mapa` (every 2 lines noted) and rewrites it with its first
// 3 lines: a register changed since its count. Returns its path.
std::string acortadoTrasContarlo(const TempDir& dir, quarn::MapaLineas& mapa) {
    const std::string ruta = dir.write("reg.txt", lineas(9));
    ArchivoUtil().contarFilas(ruta, &mapa);
    dir.write("reg.txt", lineas(3));
    return ruta;
}

TEST(CorteCopiado, AFileChangedSinceItWasCountedIsCutAsItIsNow) {
    TempDir dir;
    ArchivoUtil herramientas;
    quarn::MapaLineas mapa(2);
    const std::string ruta = acortadoTrasContarlo(dir, mapa);
    ASSERT_EQ(herramientas.cortarFilas(ruta, 2, false, &mapa), 3);
    EXPECT_EQ(dir.read("reg.txt1"), lineas(1));
    EXPECT_EQ(dir.read("reg.txt2"), lineas(3).substr(lineas(1).size()));
    EXPECT_EQ(dir.read("reg.txt3"), "");
}

// A register that shrinks while its pieces are copied (after the cut found it as counted) fails the
// cut as a register that cannot be read, not as a piece that cannot be written, and leaves no piece.
// The shrink is made before the cut, with the count's map made to agree with the shorter file, which
// is what the copy meets when the file shrinks right after the cut's check.
TEST(CorteCopiado, ARegisterThatShrinksWhileCutIsAReadFailure) {
    TempDir dir;
    ArchivoUtil herramientas;
    quarn::MapaLineas mapa(2);
    const std::string ruta = acortadoTrasContarlo(dir, mapa);
    ASSERT_TRUE(mapa.limpio);
    {
        quarn::LecturaCruda ahora;
        ASSERT_TRUE(ahora.abrir(ruta));
        mapa.version = ahora.version();
        mapa.bytes = ahora.version().bytes;
    }
    testing::internal::CaptureStderr();
    EXPECT_THROW(herramientas.cortarFilas(ruta, 2, false, &mapa), quarn::FinProceso);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("ERROR:No se pudo leer el archivo " + ruta + " (", 0), 0u) << err;
    for (int k = 1; k <= 6; ++k) EXPECT_FALSE(fs::exists(ruta + std::to_string(k))) << "piece " << k;
    EXPECT_EQ(dir.read("reg.txt"), lineas(3));
}

TEST(ArchivoCrudo, CopiesSpansInOrderAcrossBlocks) {
    TempDir dir;
    std::string bytes;
    for (int k = 0; k < 5000; ++k) bytes += static_cast<char>('a' + k % 26);
    const std::string ruta = dir.write("origen", bytes);
    quarn::LecturaCruda origen(7);
    ASSERT_TRUE(origen.abrir(ruta));
    EXPECT_EQ(origen.version().bytes, bytes.size());
    quarn::ArchivosLlamada llamada;
    quarn::EscrituraCruda destino;
    ASSERT_TRUE(destino.crear(dir.file("destino"), llamada));
    origen.ubicar(10);
    ASSERT_TRUE(destino.copiar(origen, 1000));
    ASSERT_TRUE(destino.copiar(origen, 0));
    ASSERT_TRUE(destino.copiar(origen, 3990));
    EXPECT_EQ(origen.posicion(), bytes.size());
    EXPECT_FALSE(destino.copiar(origen, 1)) << "past the end";
    destino.cerrar();
    EXPECT_EQ(dir.read("destino"), bytes.substr(10));
}

TEST(ArchivoCrudo, MissingFilesAreReported) {
    TempDir dir;
    quarn::LecturaCruda origen;
    EXPECT_FALSE(origen.abrir(dir.file("no/existe")));
    EXPECT_NE(origen.error().find("cannot open"), std::string::npos);
    quarn::ArchivosLlamada llamada;
    quarn::EscrituraCruda destino;
    EXPECT_FALSE(destino.crear(dir.file("no/existe"), llamada));
    EXPECT_FALSE(destino.ok());
}

}  // namespace

}  // namespace quarn
