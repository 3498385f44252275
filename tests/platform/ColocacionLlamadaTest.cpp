// The placement of a call's files apart as one transaction: a replacement that fails, however late,
// leaves every file the call would have replaced with its bytes and identity, and nothing apart; a
// file put under a name after the writer's check is never replaced.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/ApartadosProceso.h"
#include "platform/ArchivosLlamada.h"
#include "platform/ColocacionLlamada.h"
#include "platform/MismoArchivo.h"
#include "platform/TextFile.h"

namespace fs = std::filesystem;

namespace {

class ColocacionLlamada : public ::testing::Test {
  protected:
    void TearDown() override { quarn::eliminarApartados(); }

    // Every name in the folder.
    std::set<std::string> nombres() const {
        std::set<std::string> r;
        for (const auto& e : fs::directory_iterator(dir.path())) r.insert(e.path().filename().string());
        return r;
    }

    // The file apart "apartado<k>" with "nuevo<k>", listed, to replace `nombre` (which holds "viejo<k>"
    // unless `existe` is false: then the place holds no file).
    quarn::Colocacion preparar(int k, const std::string& nombre, bool existe) {
        const std::string n = std::to_string(k);
        quarn::Colocacion c;
        c.aparte = dir.write("apartado" + n, "nuevo" + n);
        quarn::anotarApartado(c.aparte);
        c.objetivo = dir.file(nombre);
        c.destino = nombre;
        if (existe) {
            dir.write(nombre, "viejo" + n);
            c.id = *quarn::identidadEnDisco(c.objetivo);
        }
        return c;
    }

    TempDir dir;
};

// How a step fails in the cases below.
enum class Falla {
    kNinguna,   // every step succeeds
    kPaso,      // the step itself fails, nothing done
    kPlantado,  // another file is put under the name after the check, just before the step
};

TEST_F(ColocacionLlamada, UnaQueFallaDejaTodoComoEstaba) {
    const struct Caso {
        const char* nombre;
        int archivos;
        int falla;  // the index whose step fails
        Falla como;
        int sinArchivo = -1;  // the index whose place holds no file
    } casos[] = {
        {"all placed", 3, -1, Falla::kNinguna},
        {"all placed, one into a free name", 3, -1, Falla::kNinguna, 1},
        {"the first fails", 3, 0, Falla::kPaso},
        {"the last fails", 3, 2, Falla::kPaso},
        {"the last of five fails, one went into a free name", 5, 4, Falla::kPaso, 2},
        {"a file planted under the second name", 3, 1, Falla::kPlantado},
        {"a file planted under the last name", 4, 3, Falla::kPlantado},
    };
    for (const Caso& c : casos) {
        for (const std::string& n : nombres()) fs::remove(dir.path() / n);
        std::vector<quarn::Colocacion> colocaciones;
        std::vector<std::optional<quarn::IdentidadEnDisco>> antes;
        for (int k = 0; k < c.archivos; ++k) {
            colocaciones.push_back(preparar(k, "f" + std::to_string(k), k != c.sinArchivo));
            antes.push_back(quarn::identidadEnDisco(colocaciones.back().objetivo));
        }
        int llamadas = 0;
        const quarn::PasoReemplazo paso = [&](const quarn::Colocacion& col,
                                              quarn::Reemplazo& hecho) -> std::optional<std::string> {
            const int k = llamadas++;
            if (k == c.falla && c.como == Falla::kPaso) return std::string("injected");
            if (k == c.falla && c.como == Falla::kPlantado) {
                // Made before the old one goes, so that it cannot take the old one's number.
                fs::rename(dir.write("plantado", "plantado"), col.objetivo);
            }
            return quarn::reemplazarGuardando(col, hecho);
        };
        const std::optional<quarn::FalloSalida> fallo = quarn::colocarTodas(colocaciones, paso);
        std::set<std::string> esperados;
        for (int k = 0; k < c.archivos; ++k) {
            const std::string n = "f" + std::to_string(k), numero = std::to_string(k);
            const bool existe = k != c.sinArchivo || c.falla < 0;
            if (existe) esperados.insert(n);
            if (c.falla < 0) {
                EXPECT_EQ(dir.read(n), "nuevo" + numero) << c.nombre << ", " << n;
            } else if (k == c.falla && c.como == Falla::kPlantado) {
                EXPECT_EQ(dir.read(n), "plantado") << c.nombre << ", " << n;
            } else if (existe) {
                EXPECT_EQ(dir.read(n), "viejo" + numero) << c.nombre << ", " << n;
                EXPECT_EQ(quarn::identidadEnDisco(dir.file(n)), antes[static_cast<size_t>(k)])
                    << c.nombre << ", " << n;
            }
        }
        EXPECT_EQ(nombres(), esperados) << c.nombre;  // nothing apart nor kept is left
        if (c.falla < 0) {
            EXPECT_FALSE(fallo) << c.nombre << ": " << fallo->error;
            EXPECT_EQ(llamadas, c.archivos) << c.nombre;
            continue;
        }
        ASSERT_TRUE(fallo) << c.nombre;
        const std::string destino = "f" + std::to_string(c.falla);
        EXPECT_EQ(fallo->destino, destino) << c.nombre;
        EXPECT_EQ(fallo->error,
                  "cannot replace " + destino + ": " +
                      (c.como == Falla::kPaso ? "injected" : "the file changed while the call ran"))
            << c.nombre;
        EXPECT_EQ(llamadas, c.falla + 1) << c.nombre;  // no step after the one that failed
        // Nothing listed is left: a file made again under a name apart is someone else's.
        for (const quarn::Colocacion& col : colocaciones)
            dir.write(fs::path(col.aparte).filename().string(), "ajeno");
        quarn::eliminarApartados();
        for (const quarn::Colocacion& col : colocaciones) EXPECT_TRUE(fs::exists(col.aparte)) << c.nombre;
    }
}

// Every replacement is checked before the first is made: a later output whose file was replaced by
// another hand since the writer checked it fails the placement before the earlier one replaces the
// input it leads to.
TEST_F(ColocacionLlamada, SeCompruebaTodoAntesDeReemplazar) {
    dir.write("f.txt", "uno\n");
    dir.write("g.txt", "otro\n");
    quarn::ArchivosLlamada llamada;
    llamada.agregarEntrada(dir.file("f.txt"));
    llamada.agregarEntrada(dir.file("g.txt"));
    quarn::TextWriter a, b;
    ASSERT_TRUE(a.open(dir.file("f.txt"), llamada) && a.writtenApart());
    ASSERT_TRUE(b.open(dir.file("g.txt"), llamada) && b.writtenApart());
    a.write("a\n");
    b.write("b\n");
    ASSERT_TRUE(a.close() && b.close());
    fs::rename(dir.write("de-otro.txt", "de otro\n"), dir.path() / "g.txt");  // a file of its own number
    const std::optional<quarn::FalloSalida> fallo = llamada.colocar();
    ASSERT_TRUE(fallo);
    EXPECT_EQ(fallo->error, "cannot replace " + dir.file("g.txt") + ": the file changed while the call ran");
    EXPECT_EQ(dir.read("f.txt"), "uno\n");
    EXPECT_EQ(dir.read("g.txt"), "de otro\n");
    EXPECT_EQ(nombres(), (std::set<std::string>{"f.txt", "g.txt"}));
}

}  // namespace
