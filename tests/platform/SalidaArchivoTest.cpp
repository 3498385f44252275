// The output writer: where each output goes (in place or apart), links kept, files apart put in place
// whole, and failures that name the output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "TempDir.h"
#include "platform/ArchivoCrudo.h"
#include "platform/ArchivosLlamada.h"
#include "platform/MismoArchivo.h"
#include "platform/TextFile.h"

#ifndef _WIN32
#include <sys/stat.h>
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
        ASSERT_FALSE(ll.colocar()) << c.destino;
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

#ifndef _WIN32
// The call works in what it resolved: a link to the data folder retargeted after the call met the folder
// changes neither what its readers read nor where its writers write, names it meets only later in that
// folder included; messages still name the paths as given.
TEST_F(SalidaArchivoTest, EnlaceDeCarpetaCambiadoNoCambiaNada) {
    fs::create_directory(dir.path() / "nov");
    fs::create_directory(dir.path() / "dic");
    dir.write("nov/e.txt", "noviembre\n");
    dir.write("dic/e.txt", "diciembre\n");
    fs::create_directory_symlink("nov", dir.path() / "actual");
    const std::string actual = dir.file("actual") + "/";
    quarn::ArchivosLlamada ll;
    ll.agregarEntrada(actual + "e.txt");
    ASSERT_FALSE(ll.agregarSalida(actual + "s.txt"));
    fs::remove(dir.path() / "actual");
    fs::create_directory_symlink("dic", dir.path() / "actual");

    quarn::TextReader r;
    std::string linea;
    ASSERT_TRUE(r.open(actual + "e.txt", ll)) << r.error();
    ASSERT_TRUE(r.readLine(linea));
    EXPECT_EQ(linea, "noviembre");
    quarn::LecturaCruda cruda;
    ASSERT_TRUE(cruda.abrir(actual + "e.txt", ll)) << cruda.error();
    std::string_view bloque;
    ASSERT_TRUE(cruda.leer(bloque));
    EXPECT_EQ(bloque, "noviembre\n");
    quarn::TextWriter w;
    ASSERT_TRUE(w.open(actual + "s.txt", ll)) << w.error();
    w.write("s\n");
    ASSERT_TRUE(w.close()) << w.error();
    quarn::EscrituraCruda copia;  // a name the call meets only now, in a folder it met before
    ASSERT_TRUE(copia.crear(actual + "tarde.txt", ll)) << copia.error();
    ASSERT_TRUE(copia.copiar(cruda, 0) && copia.cerrar()) << copia.error();
    EXPECT_FALSE(ll.colocar());
    EXPECT_EQ(dir.read("nov/s.txt"), "s\r\n");
    EXPECT_TRUE(fs::exists(dir.path() / "nov" / "tarde.txt"));
    EXPECT_EQ(nombres().count("dic/s.txt") + nombres().count("dic/tarde.txt"), 0u);
    EXPECT_EQ(ll.lectura(actual + "s.txt"), fs::canonical(dir.path() / "nov").string() + "/s.txt");

    quarn::TextReader falta;
    EXPECT_FALSE(falta.open(actual + "no.txt", ll));
    EXPECT_EQ(falta.error().rfind("cannot open " + actual + "no.txt: ", 0), 0u) << falta.error();
}
#endif

// Two outputs that are one file under two names (a hard link, a "./" spelling, a symbolic link, a link
// to a file not made yet, a name declared ahead): the second is refused, naming both, and nothing is
// written to it; the first is written where it stands.
TEST_F(SalidaArchivoTest, DosSalidasQueSonUnArchivo) {
    struct Caso {
        std::string primera, segunda;
        bool declarada;  // the first only declared (agregarSalida), never opened
    };
    std::vector<Caso> casos = {
        {"g.txt", "h.txt", false}, {"g.txt", "./sub/../g.txt", false}, {"h.txt", "g.txt", true}};
#ifdef _WIN32
    // Names that differ only in case are one file there, also before it exists.
    casos.push_back({"nueva.txt", "NUEVA.TXT", true});
    casos.push_back({"G.txt", "g.TXT", false});
#else
    casos.push_back({"g.txt", "simbolico.txt", false});
    casos.push_back({"nueva.txt", "rota.txt", false});
    casos.push_back({"rota.txt", "nueva.txt", true});
#endif
    for (const Caso& c : casos) {
        TempDir d;
        d.write("g.txt", "otro\n");
        fs::create_directory(d.path() / "sub");
        fs::create_hard_link(d.path() / "g.txt", d.path() / "h.txt");
#ifndef _WIN32
        fs::create_symlink("g.txt", d.path() / "simbolico.txt");
        fs::create_symlink("nueva.txt", d.path() / "rota.txt");
#endif
        quarn::ArchivosLlamada ll;
        quarn::TextWriter a, b;
        if (c.declarada) {
            ASSERT_FALSE(ll.agregarSalida(d.file(c.primera))) << c.primera;
        } else {
            ASSERT_TRUE(a.open(d.file(c.primera), ll)) << a.error();
            EXPECT_FALSE(a.writtenApart());
            a.write("a\n");
        }
        EXPECT_FALSE(b.open(d.file(c.segunda), ll)) << c.segunda;
        EXPECT_EQ(b.error(), "cannot write " + d.file(c.segunda) + ": it is the same file as the output " +
                                 d.file(c.primera));
        ASSERT_TRUE(a.close()) << a.error();
        EXPECT_FALSE(ll.colocar());
        // A declaration that is the file of an output opened before is refused the same way.
        if (!c.declarada) {
            EXPECT_EQ(d.read(c.primera), "a\r\n") << c.segunda;
            const std::optional<quarn::FalloSalida> f = ll.agregarSalida(d.file(c.segunda));
            ASSERT_TRUE(f) << c.segunda;
            EXPECT_EQ(f->destino, d.file(c.segunda));
        }
    }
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
    ASSERT_FALSE(llamada.colocar());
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
    ASSERT_FALSE(llamada.colocar());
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
    ASSERT_FALSE(llamada.colocar());
    EXPECT_EQ(fs::status(dir.path() / "sub" / "enlace.txt").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Written apart as root, the output keeps the owner and group of the file it replaces: their user can
// still write their own file.
TEST_F(SalidaArchivoTest, AparteConservaElDueno) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    constexpr uid_t kOtro = 65534;
    ASSERT_EQ(::chown(dir.file("f.txt").c_str(), kOtro, kOtro), 0);
    quarn::TextWriter w;
    ASSERT_TRUE(w.open(dir.file("sub/enlace.txt"), llamada));
    ASSERT_TRUE(w.writtenApart());
    ASSERT_TRUE(w.close());
    ASSERT_FALSE(llamada.colocar());
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("sub/enlace.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kOtro);
    EXPECT_EQ(st.st_gid, kOtro);
}

// Names taken beside the output: a link or a file planted under the next names of files apart is never
// followed nor written; when every name tried is taken the output is refused, naming it, and otherwise
// it takes the next free name.
TEST_F(SalidaArchivoTest, NombresApartadosOcupados) {
    dir.write("victima.txt", "intacta\n");
    // The number the next file apart takes: one is made and dropped to see it.
    quarn::TextWriter sonda;
    ASSERT_TRUE(sonda.open(dir.file("f.txt"), llamada) && sonda.writtenApart());
    std::string apartado;
    for (const auto& e : fs::directory_iterator(dir.path()))
        if (e.path().extension() == ".tmp") apartado = e.path().filename().string();
    sonda.discard();
    const std::string prefijo = "quarn-" + std::to_string(::getpid()) + "-";
    ASSERT_EQ(apartado.rfind(prefijo, 0), 0u) << apartado;
    const long siguiente = std::stol(apartado.substr(prefijo.size())) + 1;
    auto nombre = [&](long n) { return prefijo + std::to_string(n) + ".tmp"; };
    auto plantar = [&](long desde, long hasta) {
        for (long n = desde; n < hasta; ++n) {
            if (n % 2 == 0) {
                fs::create_symlink(dir.path() / "victima.txt", dir.path() / nombre(n));
            } else {
                dir.write(nombre(n), "plantado\n");
            }
        }
    };
    plantar(siguiente, siguiente + 100);  // every name the next output will try
    quarn::TextWriter llena;
    EXPECT_FALSE(llena.open(dir.file("f.txt"), llamada));
    EXPECT_EQ(llena.error(),
              "cannot write " + dir.file("f.txt") + ": every name tried for a file beside it is taken");

    plantar(siguiente + 100, siguiente + 105);
    quarn::TextWriter w;
    ASSERT_TRUE(w.open(dir.file("f.txt"), llamada)) << w.error();
    w.write("dos\n");
    ASSERT_TRUE(w.close());
    ASSERT_FALSE(llamada.colocar());
    EXPECT_EQ(dir.read("f.txt"), "dos\r\n");
    EXPECT_EQ(dir.read("victima.txt"), "intacta\n");
    for (long n = siguiente; n < siguiente + 105; ++n) {
        if (n % 2 == 0) {
            EXPECT_TRUE(fs::is_symlink(dir.path() / nombre(n))) << n;
        } else {
            EXPECT_EQ(dir.read(nombre(n)), "plantado\n") << n;
        }
    }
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
    const std::optional<quarn::FalloSalida> fallo = llamada.colocar();
    ASSERT_TRUE(fallo);
    EXPECT_EQ(fallo->destino, dir.file("sub/enlace.txt"));
    EXPECT_EQ(fallo->error.rfind("cannot replace " + dir.file("sub/enlace.txt") + ": ", 0), 0u)
        << fallo->error;
    EXPECT_EQ(fallo->error.find(".tmp"), std::string::npos) << fallo->error;
    EXPECT_EQ(nombres(), (std::set<std::string>{"f.txt", "g.txt"}));
}

// The file replaced is the file whose identity was checked when the output was opened: one put in its
// place since is left as it is, the placement fails naming the output, and every file apart is removed.
TEST_F(SalidaArchivoTest, ColocarNoReemplazaOtroArchivo) {
    fs::create_hard_link(dir.path() / "g.txt", dir.path() / "sub" / "g2.txt");
    llamada.agregarEntrada(dir.file("g.txt"));
    quarn::TextWriter a, b;
    ASSERT_TRUE(a.open(dir.file("sub/enlace.txt"), llamada) && a.writtenApart());
    ASSERT_TRUE(b.open(dir.file("sub/g2.txt"), llamada) && b.writtenApart());
    a.write("a\n");
    b.write("b\n");
    ASSERT_TRUE(a.close() && b.close());
    fs::remove(dir.path() / "sub" / "enlace.txt");
    dir.write("sub/enlace.txt", "de otro\n");
    const std::optional<quarn::FalloSalida> fallo = llamada.colocar();
    ASSERT_TRUE(fallo);
    EXPECT_EQ(fallo->error,
              "cannot replace " + dir.file("sub/enlace.txt") + ": the file changed while the call ran");
    EXPECT_EQ(dir.read("sub/enlace.txt"), "de otro\n");
    EXPECT_EQ(dir.read("sub/g2.txt"), "otro\n");
    EXPECT_EQ(nombres(), (std::set<std::string>{"f.txt", "g.txt", "sub", "sub/enlace.txt", "sub/g2.txt"}));
}

// A call that failed places nothing: every file apart is removed and the files it would have replaced,
// which the call reads, keep their bytes.
TEST_F(SalidaArchivoTest, LlamadaFallidaNoReemplazaEntradas) {
    const std::set<std::string> antes = nombres();
    llamada.agregarEntrada(dir.file("g.txt"));
    quarn::TextWriter a;
    quarn::EscrituraCruda b;
    ASSERT_TRUE(a.open(dir.file("f.txt"), llamada) && a.writtenApart());
    ASSERT_TRUE(b.crear(dir.file("g.txt"), llamada)) << b.error();
    a.write("nuevo\n");
    ASSERT_TRUE(a.close() && b.cerrar());
    EXPECT_TRUE(llamada.hayApartadas());
    EXPECT_FALSE(llamada.colocar(false));
    EXPECT_FALSE(llamada.hayApartadas());
    EXPECT_EQ(dir.read("f.txt"), "uno\n");
    EXPECT_EQ(dir.read("g.txt"), "otro\n");
    EXPECT_EQ(nombres(), antes);
}

// An output written apart is read, until the call places it, from its file apart; others by their name.
TEST_F(SalidaArchivoTest, LecturaAntesDeColocar) {
    quarn::TextWriter w;
    ASSERT_TRUE(w.open(dir.file("f.txt"), llamada) && w.writtenApart());
    w.write("dos\n");
    EXPECT_EQ(llamada.lectura(dir.file("f.txt")), dir.file("f.txt"));  // not yet delivered
    ASSERT_TRUE(w.close());
    const std::string aparte = llamada.lectura(dir.file("f.txt"));
    EXPECT_NE(aparte, dir.file("f.txt"));
    EXPECT_EQ(TempDir::readBytes(aparte), "dos\r\n");
    EXPECT_EQ(llamada.lectura(dir.file("g.txt")), dir.file("g.txt"));
    ASSERT_FALSE(llamada.colocar());
    EXPECT_EQ(llamada.lectura(dir.file("f.txt")), dir.file("f.txt"));
}

// Files apart that are not delivered or not put in place are removed, for both writers; eliminar()
// removes an output's file apart, or the file the call created for it, but never a file it did not
// create, an input, or a link.
TEST_F(SalidaArchivoTest, NadaQuedaAparte) {
    const std::set<std::string> antes = nombres();
    {
        quarn::ArchivosLlamada ll;
        ll.agregarEntrada(dir.file("f.txt"));
        ll.agregarEntrada(dir.file("g.txt"));
        quarn::TextWriter descartada, entregada, eliminada;
        ASSERT_TRUE(descartada.open(dir.file("f.txt"), ll) && descartada.writtenApart());
        descartada.write("x\n");
        descartada.discard();
        ASSERT_TRUE(entregada.open(dir.file("g.txt"), ll) && entregada.writtenApart());
        ASSERT_TRUE(entregada.close());
        ASSERT_TRUE(eliminada.open(dir.file("f.txt"), ll) && eliminada.writtenApart());
        ASSERT_TRUE(eliminada.close());
        {
            quarn::TextWriter olvidada;  // never closed (an exception on the way): not delivered
            ASSERT_TRUE(olvidada.open(dir.file("f.txt"), ll) && olvidada.writtenApart());
            olvidada.write("a medias\n");
        }
        {
            quarn::LecturaCruda origen;
            ASSERT_TRUE(origen.abrir(dir.file("g.txt")));
            quarn::EscrituraCruda cruda;  // the raw writer, never closed either
            ASSERT_TRUE(cruda.crear(dir.file("f.txt"), ll));
            ASSERT_TRUE(cruda.copiar(origen, 5));
        }
        ll.eliminar(dir.file("f.txt"));  // its file apart
        ll.eliminar(dir.file("f.txt"));  // now the output itself, which is an input: left alone
        EXPECT_EQ(nombres().size(), antes.size() + 1);  // only the delivered file apart is left
        EXPECT_EQ(dir.read("f.txt"), "uno\n");
    }
    EXPECT_EQ(nombres(), antes);
    EXPECT_EQ(dir.read("g.txt"), "otro\n");

    quarn::ArchivosLlamada otra;
    quarn::TextWriter existente, nueva;
    ASSERT_TRUE(existente.open(dir.file("g.txt"), otra) && existente.close());
    ASSERT_TRUE(nueva.open(dir.file("nueva.txt"), otra) && nueva.close());
    otra.eliminar(dir.file("g.txt"));      // there before the call: left
    otra.eliminar(dir.file("nueva.txt"));  // made by the call: removed
    EXPECT_TRUE(fs::exists(dir.path() / "g.txt"));
    EXPECT_FALSE(fs::exists(dir.path() / "nueva.txt"));
#ifndef _WIN32
    fs::create_symlink("hecha.txt", dir.path() / "enlace-roto.txt");
    quarn::TextWriter porEnlace;
    ASSERT_TRUE(porEnlace.open(dir.file("enlace-roto.txt"), otra) && porEnlace.close());
    otra.eliminar(dir.file("enlace-roto.txt"));  // the file the link led to was made: it goes, the link stays
    EXPECT_TRUE(fs::is_symlink(dir.path() / "enlace-roto.txt"));
    EXPECT_FALSE(fs::exists(dir.path() / "hecha.txt"));
#endif
}

}  // namespace
