// The output writer: where each output goes (in place or apart), links kept, files apart put in place
// whole, and failures that name the output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "TempDir.h"
#include "platform/ArchivoCrudo.h"
#include "platform/ArchivosLlamada.h"
#include "platform/MismoArchivo.h"
#include "platform/TextFile.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

class SalidaArchivoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir.write("f.txt", "uno\n");
        dir.write("g.txt", "otro\n");
        fs::create_directory(dir.path() / "sub");
        fs::create_hard_link(dir.path() / "f.txt", dir.path() / "sub" / "enlace.txt");
        llamada.agregarEntrada(dir.file("f.txt"));
    }
    // Every name in the folder and its subfolder.
    std::set<std::string> nombres() const {
        std::set<std::string> r;
        for (const auto& e : fs::recursive_directory_iterator(dir.path()))
            r.insert(fs::relative(e.path(), dir.path()).generic_string());
        return r;
    }
    TempDir dir;
    quarn::ArchivosLlamada llamada;
};

// Each output written with "dos": whether it goes apart, and what the folder holds once the outputs
// written apart are put in place.
TEST_F(SalidaArchivoTest, DondeVaCadaSalida) {
    struct Caso {
        std::string destino;
        bool aparte;
        std::string entradaDespues;  // f.txt once put in place
    };
    std::vector<Caso> casos = {
        {"g.txt", false, "uno\n"},           // another file: in place
        {"nueva.txt", false, "uno\n"},       // a new file: in place
        {"f.txt", true, "dos\r\n"},          // the input by its own name
        {"sub/enlace.txt", true, "uno\n"},   // a hard link of the input: the input keeps its bytes
        {"./sub/../f.txt", true, "dos\r\n"}  // another spelling of the input
    };
#ifndef _WIN32
    casos.push_back({"simbolico.txt", true, "dos\r\n"});  // a link to the input: the input gets the output
#endif
    for (const Caso& c : casos) {
        TempDir d;
        d.write("f.txt", "uno\n");
        d.write("g.txt", "otro\n");
        fs::create_directory(d.path() / "sub");
        fs::create_hard_link(d.path() / "f.txt", d.path() / "sub" / "enlace.txt");
#ifndef _WIN32
        fs::create_symlink("f.txt", d.path() / "simbolico.txt");
#endif
        quarn::ArchivosLlamada ll;
        ll.agregarEntrada(d.file("f.txt"));
        quarn::TextWriter w;
        ASSERT_TRUE(w.open(d.file(c.destino), ll)) << c.destino << ": " << w.error();
        EXPECT_EQ(w.writtenApart(), c.aparte) << c.destino;
        w.write("dos\n");
        ASSERT_TRUE(w.close()) << w.error();
        EXPECT_EQ(d.read("f.txt"), "uno\n") << c.destino;  // nothing replaced before colocar
        std::string destino, error;
        ASSERT_TRUE(ll.colocar(destino, error)) << error;
        EXPECT_EQ(d.read(c.destino), "dos\r\n") << c.destino;
        EXPECT_EQ(d.read("f.txt"), c.entradaDespues) << c.destino;
        EXPECT_EQ(d.read("g.txt"), c.destino == "g.txt" ? "dos\r\n" : "otro\n") << c.destino;
#ifndef _WIN32
        EXPECT_TRUE(fs::is_symlink(d.path() / "simbolico.txt")) << c.destino;
#endif
        size_t archivos = 0;
        for (const auto& e : fs::recursive_directory_iterator(d.path()))
            archivos += e.is_regular_file() && !e.is_symlink() ? 1 : 0;
        EXPECT_EQ(archivos, c.destino == "nueva.txt" ? 4u : 3u) << c.destino;  // no file apart left
    }
}

#ifndef _WIN32
// A link that leads to no file yet: the file it names is created and gets the output; the link stays.
// A link that the output brings into existence (an input noted before it led anywhere) counts as that
// input: the output is written apart.
TEST_F(SalidaArchivoTest, EnlacesSinArchivo) {
    fs::create_symlink("nuevo.txt", dir.path() / "roto.txt");
    quarn::TextWriter w;
    ASSERT_TRUE(w.open(dir.file("roto.txt"), llamada)) << w.error();
    EXPECT_FALSE(w.writtenApart());
    w.write("a\n");
    ASSERT_TRUE(w.close());
    EXPECT_TRUE(fs::is_symlink(dir.path() / "roto.txt"));
    EXPECT_EQ(dir.read("nuevo.txt"), "a\r\n");

    fs::create_symlink("o.txt", dir.path() / "p2");
    llamada.agregarEntrada(dir.file("p2"));  // leads to no file yet
    ASSERT_TRUE(w.open(dir.file("o.txt"), llamada)) << w.error();
    EXPECT_TRUE(w.writtenApart());
    w.discard();
}
#endif

// Two outputs that are one file under two names: the second is written apart, and each name ends with
// its own output.
TEST_F(SalidaArchivoTest, DosSalidasQueSonUnArchivo) {
    fs::create_hard_link(dir.path() / "g.txt", dir.path() / "h.txt");
    quarn::TextWriter a, b;
    ASSERT_TRUE(a.open(dir.file("g.txt"), llamada));
    ASSERT_TRUE(b.open(dir.file("h.txt"), llamada));
    EXPECT_FALSE(a.writtenApart());
    EXPECT_TRUE(b.writtenApart());
    a.write("a\n");
    b.write("b\n");
    ASSERT_TRUE(a.close() && b.close());
    std::string destino, error;
    ASSERT_TRUE(llamada.colocar(destino, error)) << error;
    EXPECT_EQ(dir.read("g.txt"), "a\r\n");
    EXPECT_EQ(dir.read("h.txt"), "b\r\n");
}

// The raw writer goes through the same decision: a copy into the input's other name is made apart.
TEST_F(SalidaArchivoTest, EscrituraCrudaAparte) {
    quarn::LecturaCruda origen;
    ASSERT_TRUE(origen.abrir(dir.file("g.txt")));
    quarn::EscrituraCruda copia;
    ASSERT_TRUE(copia.crear(dir.file("sub/enlace.txt"), llamada)) << copia.error();
    ASSERT_TRUE(copia.copiar(origen, 5));
    ASSERT_TRUE(copia.cerrar()) << copia.error();
    EXPECT_EQ(dir.read("sub/enlace.txt"), "uno\n");
    std::string destino, error;
    ASSERT_TRUE(llamada.colocar(destino, error)) << error;
    EXPECT_EQ(dir.read("sub/enlace.txt"), "otro\n");
    EXPECT_EQ(dir.read("f.txt"), "uno\n");
}

#ifndef _WIN32
// A destination name of 251 bytes: the file apart has a short name of its own. (Windows paths are
// shorter than the temporary folder and such a name here.)
TEST_F(SalidaArchivoTest, NombreLargo) {
    const std::string largo = dir.file(std::string(251, 'n'));
    fs::create_hard_link(dir.path() / "f.txt", largo);
    quarn::TextWriter w;
    ASSERT_TRUE(w.open(largo, llamada)) << w.error();
    EXPECT_TRUE(w.writtenApart());
    w.write("dos\n");
    ASSERT_TRUE(w.close()) << w.error();
    std::string destino, error;
    ASSERT_TRUE(llamada.colocar(destino, error)) << error;
    EXPECT_EQ(TempDir::readBytes(largo), "dos\r\n");
    EXPECT_EQ(dir.read("f.txt"), "uno\n");
}

// Written apart, the output keeps the permission bits it had, as it does when written where it stands.
TEST_F(SalidaArchivoTest, AparteConservaLosPermisos) {
    fs::permissions(dir.path() / "f.txt",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    quarn::TextWriter w;
    ASSERT_TRUE(w.open(dir.file("sub/enlace.txt"), llamada));
    ASSERT_TRUE(w.writtenApart());
    ASSERT_TRUE(w.close());
    std::string destino, error;
    ASSERT_TRUE(llamada.colocar(destino, error)) << error;
    EXPECT_EQ(fs::status(dir.path() / "sub" / "enlace.txt").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A destination that cannot be written (read-only for a user, immutable for root) is refused, named
// with the reason; the input is left as it was and nothing is made beside it.
TEST_F(SalidaArchivoTest, DestinoDeSoloLectura) {
    const std::string destino = dir.file("sub/enlace.txt");
    bool inmutable = false;
    if (::geteuid() == 0) {
        if (std::system(("chattr +i '" + destino + "' 2>/dev/null").c_str()) != 0)
            GTEST_SKIP() << "chattr +i is not available here";
        inmutable = true;
    } else {
        fs::permissions(destino, fs::perms::owner_read);
    }
    const std::set<std::string> antes = nombres();
    quarn::TextWriter w;
    const bool abierta = w.open(destino, llamada);
    if (inmutable) (void)std::system(("chattr -i '" + destino + "'").c_str());
    EXPECT_FALSE(abierta);
    EXPECT_EQ(w.error().rfind("cannot open " + destino + ": ", 0), 0u) << w.error();
    EXPECT_EQ(dir.read("f.txt"), "uno\n");
    EXPECT_EQ(nombres(), antes);
}
#endif

// A file apart that cannot be put in place: colocar() names its output (never the file apart) and the
// reason, removes what is left apart, and the outputs are as they were.
TEST_F(SalidaArchivoTest, ColocarQueFallaNombraLaSalida) {
    fs::create_hard_link(dir.path() / "g.txt", dir.path() / "sub" / "g2.txt");
    llamada.agregarEntrada(dir.file("g.txt"));
    quarn::TextWriter a, b;
    ASSERT_TRUE(a.open(dir.file("sub/enlace.txt"), llamada) && a.writtenApart());
    ASSERT_TRUE(b.open(dir.file("sub/g2.txt"), llamada) && b.writtenApart());
    ASSERT_TRUE(a.close() && b.close());
    fs::remove_all(dir.path() / "sub");  // the folder goes before anything is moved
    std::string destino, error;
    EXPECT_FALSE(llamada.colocar(destino, error));
    EXPECT_EQ(destino, dir.file("sub/enlace.txt"));
    EXPECT_EQ(error.rfind("cannot replace " + dir.file("sub/enlace.txt") + ": ", 0), 0u) << error;
    EXPECT_EQ(error.find(".tmp"), std::string::npos) << error;
    EXPECT_EQ(nombres(), (std::set<std::string>{"f.txt", "g.txt"}));
}

// Files apart that are not delivered or not put in place are removed; eliminar() removes an output's
// file apart, or the output itself, but never an input.
TEST_F(SalidaArchivoTest, NadaQuedaAparte) {
    const std::set<std::string> antes = nombres();
    {
        quarn::ArchivosLlamada ll;
        ll.agregarEntrada(dir.file("f.txt"));
        quarn::TextWriter descartada, entregada, eliminada;
        ASSERT_TRUE(descartada.open(dir.file("f.txt"), ll) && descartada.writtenApart());
        descartada.write("x\n");
        descartada.discard();
        ASSERT_TRUE(entregada.open(dir.file("sub/enlace.txt"), ll) && entregada.writtenApart());
        ASSERT_TRUE(entregada.close());
        ASSERT_TRUE(eliminada.open(dir.file("f.txt"), ll) && eliminada.writtenApart());
        ASSERT_TRUE(eliminada.close());
        {
            quarn::TextWriter olvidada;  // never closed (an exception on the way): not delivered
            ASSERT_TRUE(olvidada.open(dir.file("sub/enlace.txt"), ll) && olvidada.writtenApart());
            olvidada.write("a medias\n");
        }
        ll.eliminar(dir.file("f.txt"));  // its file apart
        ll.eliminar(dir.file("f.txt"));  // now the output itself, which is an input: left alone
        EXPECT_EQ(nombres().size(), antes.size() + 1);  // only the delivered file apart is left
        EXPECT_EQ(dir.read("f.txt"), "uno\n");
    }
    EXPECT_EQ(nombres(), antes);
    EXPECT_EQ(dir.read("sub/enlace.txt"), "uno\n");
    quarn::ArchivosLlamada otra;
    otra.eliminar(dir.file("g.txt"));  // an output that is no input: removed
    EXPECT_FALSE(fs::exists(dir.path() / "g.txt"));
}

}  // namespace
