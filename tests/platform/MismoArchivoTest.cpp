#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "platform/MismoArchivo.h"
#include "platform/SalidasAparte.h"

namespace fs = std::filesystem;

namespace {

// Two spellings of paths and whether they lead to the same file.
struct Par {
    std::string a;
    std::string b;
    bool mismo;
};

class MismoArchivoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir.write("f.txt", "uno\n");
        dir.write("g.txt", "uno\n");  // same bytes, another file
        fs::create_directory(dir.path() / "sub");
        fs::create_hard_link(dir.path() / "f.txt", dir.path() / "sub" / "enlace.txt");
    }
    // `ruta` with "@" replaced by the folder's absolute path.
    std::string ruta(const std::string& r) const {
        std::string s;
        for (char c : r) {
            if (c == '@') {
                s += dir.path().string();
            } else {
                s += c;
            }
        }
        return s;
    }
    TempDir dir;
};

TEST_F(MismoArchivoTest, ComparaElArchivoNoLaEscritura) {
    std::vector<Par> casos = {
        {"@/f.txt", "@/f.txt", true},
        {"@/f.txt", "@/./f.txt", true},
        {"@/f.txt", "@//sub/../f.txt", true},
        {"@/f.txt", "f.txt", true},             // relative to the working folder, which is the folder
        {"@/f.txt", "@/sub/enlace.txt", true},  // a second hard link
        {"./f.txt", "sub/enlace.txt", true},
        {"@/f.txt", "@/g.txt", false},          // same contents, another file
        {"@/f.txt", "@/falta.txt", false},      // a missing file
        {"@/falta.txt", "@/falta.txt", false},  // a missing file is no file at all
        {"@/sub", "@/sub/.", false},            // a folder is no regular file
    };
#ifndef _WIN32
    fs::create_symlink("f.txt", dir.path() / "simbolico.txt");
    fs::create_symlink("falta.txt", dir.path() / "roto.txt");
    casos.push_back({"@/f.txt", "@/simbolico.txt", true});
    casos.push_back({"@/roto.txt", "@/falta.txt", false});
#endif
    const fs::path anterior = fs::current_path();
    fs::current_path(dir.path());
    for (const Par& c : casos) {
        EXPECT_EQ(quarn::mismoArchivo(ruta(c.a), ruta(c.b)), c.mismo) << c.a << " " << c.b;
        EXPECT_EQ(quarn::mismoArchivo(ruta(c.b), ruta(c.a)), c.mismo) << c.b << " " << c.a;
    }
    fs::current_path(anterior);
    EXPECT_FALSE(quarn::identidadRuta(ruta("@/falta.txt")).has_value());
    EXPECT_TRUE(quarn::identidadRuta(ruta("@/f.txt")).has_value());
}

// An output that is an input is written apart and put in place by colocar(); the input under its other
// name keeps its bytes. Any other output is written where it is named.
TEST_F(MismoArchivoTest, SalidaQueEsEntradaSeEscribeAparte) {
    quarn::SalidasAparte aparte;
    aparte.agregarEntrada(dir.file("f.txt"));
    aparte.agregarEntrada(dir.file("falta.txt"));  // adds nothing
    std::string error;
    EXPECT_EQ(aparte.rutaDeEscritura(dir.file("g.txt"), error), dir.file("g.txt"));
    EXPECT_EQ(aparte.rutaDeEscritura(dir.file("nueva.txt"), error), dir.file("nueva.txt"));
    const std::string destino = dir.file("sub/enlace.txt");
    const std::string escrita = aparte.rutaDeEscritura(destino, error);
    ASSERT_NE(escrita, destino) << error;
    EXPECT_EQ(fs::path(escrita).parent_path(), fs::path(destino).parent_path());
    EXPECT_EQ(TempDir::readBytes(escrita), "");
    dir.write("sub/" + fs::path(escrita).filename().string(), "dos\n");
    std::string fallido;
    ASSERT_TRUE(aparte.colocar(fallido, error)) << error;
    EXPECT_EQ(dir.read("f.txt"), "uno\n");
    EXPECT_EQ(dir.read("sub/enlace.txt"), "dos\n");
    EXPECT_FALSE(quarn::mismoArchivo(dir.file("f.txt"), destino));
    EXPECT_FALSE(fs::exists(escrita));
}

#ifndef _WIN32
// Written apart, the output keeps the permission bits it had, as it does when written where it stands.
TEST_F(MismoArchivoTest, SalidaAparteConservaLosPermisos) {
    fs::permissions(dir.path() / "f.txt",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    quarn::SalidasAparte aparte;
    aparte.agregarEntrada(dir.file("f.txt"));
    std::string error, fallido;
    const std::string escrita = aparte.rutaDeEscritura(dir.file("sub/enlace.txt"), error);
    ASSERT_FALSE(escrita.empty()) << error;
    ASSERT_TRUE(aparte.colocar(fallido, error)) << error;
    EXPECT_EQ(fs::status(dir.path() / "sub" / "enlace.txt").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}
#endif

// A file apart that cannot be put in place: colocar() names its destination and the reason, removes what
// is left apart, and the destination is as it was.
TEST_F(MismoArchivoTest, ColocarQueFalla) {
    quarn::SalidasAparte aparte;
    std::string error, fallido;
    const std::string primera = aparte.apartar(dir.file("f.txt"), error);
    const std::string segunda = aparte.apartar(dir.file("g.txt"), error);
    ASSERT_FALSE(primera.empty() || segunda.empty()) << error;
    fs::remove(primera);  // gone before it is moved
    EXPECT_FALSE(aparte.colocar(fallido, error));
    EXPECT_EQ(fallido, dir.file("f.txt"));
    EXPECT_NE(error.find(dir.file("f.txt")), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(segunda));
    EXPECT_EQ(dir.read("f.txt"), "uno\n");
    EXPECT_EQ(dir.read("g.txt"), "uno\n");
}

// Files apart that are not put in place are removed; eliminar() removes the one of a destination and
// leaves the destination, an input, alone.
TEST_F(MismoArchivoTest, AparteNoColocadoSeElimina) {
    std::string primera, segunda;
    {
        quarn::SalidasAparte aparte;
        std::string error;
        aparte.agregarEntrada(dir.file("f.txt"));
        primera = aparte.rutaDeEscritura(dir.file("sub/enlace.txt"), error);
        segunda = aparte.apartar(dir.file("g.txt"), error);
        ASSERT_TRUE(fs::exists(primera) && fs::exists(segunda));
        aparte.eliminar(dir.file("sub/enlace.txt"));
        EXPECT_FALSE(fs::exists(primera));
        EXPECT_EQ(dir.read("sub/enlace.txt"), "uno\n");
    }
    EXPECT_FALSE(fs::exists(segunda));
    EXPECT_EQ(dir.read("g.txt"), "uno\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 3);
}

TEST(MismoQueAlgunNumerado, BuscaEntreLosNumerados) {
    TempDir dir;
    dir.write("p1", "a");
    dir.write("p3", "c");
    fs::create_hard_link(dir.path() / "p3", dir.path() / "todo");
    const std::string p = dir.file("p");
    EXPECT_TRUE(quarn::mismoQueAlgunNumerado(dir.file("todo"), p, "", 3));
    EXPECT_FALSE(quarn::mismoQueAlgunNumerado(dir.file("todo"), p, "", 2));
    EXPECT_TRUE(quarn::mismoQueAlgunNumerado(dir.file("./p1"), p, "", 1));
    EXPECT_FALSE(quarn::mismoQueAlgunNumerado(dir.file("p1"), p, ".x", 3));
    EXPECT_FALSE(quarn::mismoQueAlgunNumerado(dir.file("falta"), p, "", 3));
}

}  // namespace
