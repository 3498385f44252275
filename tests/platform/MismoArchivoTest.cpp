#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "platform/MismoArchivo.h"
#include "platform/ResolucionRutas.h"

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
    auto mismo = [](const std::string& a, const std::string& b) {
        const std::optional<quarn::IdentidadEnDisco> ia = quarn::identidadEnDisco(a);
        return ia.has_value() && ia == quarn::identidadEnDisco(b);
    };
    for (const Par& c : casos) {
        EXPECT_EQ(mismo(ruta(c.a), ruta(c.b)), c.mismo) << c.a << " " << c.b;
        EXPECT_EQ(mismo(ruta(c.b), ruta(c.a)), c.mismo) << c.b << " " << c.a;
    }
    fs::current_path(anterior);
    EXPECT_FALSE(quarn::identidadEnDisco(ruta("@/falta.txt")).has_value());
    EXPECT_TRUE(quarn::identidadEnDisco(ruta("@/f.txt")).has_value());
}

#ifndef _WIN32
// The final path of a name: one text for every spelling of one file, whether the file exists yet or not,
// links followed (a chain of them, relative and absolute, and one that leads to no file yet).
TEST_F(MismoArchivoTest, RutaFinalSigueLosEnlaces) {
    fs::create_symlink("f.txt", dir.path() / "simbolico.txt");
    fs::create_symlink("sub/nuevo.txt", dir.path() / "roto.txt");
    fs::create_symlink(dir.path() / "roto.txt", dir.path() / "sub" / "cadena.txt");
    const std::string real = fs::canonical(dir.path()).string();
    const struct {
        std::string ruta, final;
    } casos[] = {
        {"@/f.txt", real + "/f.txt"},
        {"@/sub/../f.txt", real + "/f.txt"},
        {"@/simbolico.txt", real + "/f.txt"},
        {"@/sub/enlace.txt", real + "/sub/enlace.txt"},  // a hard link is a name of its own
        {"@/roto.txt", real + "/sub/nuevo.txt"},
        {"@/sub/cadena.txt", real + "/sub/nuevo.txt"},
        {"@/./falta.txt", real + "/falta.txt"},
        {"f.txt", real + "/f.txt"},
    };
    const fs::path anterior = fs::current_path();
    fs::current_path(dir.path());
    for (const auto& c : casos) EXPECT_EQ(quarn::rutaFinal(ruta(c.ruta)), c.final) << c.ruta;
    fs::current_path(anterior);
}
#endif

// The folder part of a path, as a prefix for a name beside it: up to and including its last separator;
// nothing for a bare name.
TEST(CarpetaDe, HastaElUltimoSeparador) {
    const struct {
        const char* ruta;
        const char* carpeta;
    } casos[] = {
        {"reg.txt", ""},
        {"", ""},
        {"/reg.txt", "/"},
        {"a/b/reg.txt", "a/b/"},
        {"a//reg.txt", "a//"},
        {"a/b/", "a/b/"},
        {"./reg", "./"},
#ifdef _WIN32
        {"C:\\datos\\reg.txt", "C:\\datos\\"},
        {"C:reg.txt", "C:"},
        {"a/b\\reg", "a/b\\"},
#else
        {"a\\reg", ""},  // a backslash is part of a name here
#endif
    };
    for (const auto& c : casos) EXPECT_EQ(quarn::carpetaDe(c.ruta), c.carpeta) << c.ruta;
}

}  // namespace
