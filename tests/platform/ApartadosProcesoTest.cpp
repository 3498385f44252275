// The process's list of files apart: what eliminarApartados removes (what is listed, nothing else),
// a list without limit, many threads at once, and the output writer's files apart on and off the list.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "platform/ApartadosProceso.h"
#include "platform/ArchivosLlamada.h"
#include "platform/TextFile.h"

#ifdef _WIN32
#include <io.h>
#else
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// Every test leaves the list as it found it: empty.
class ApartadosProceso : public ::testing::Test {
  protected:
    void TearDown() override { quarn::eliminarApartados(); }
    TempDir dir;
};

// What happens to a file after it is created, before eliminarApartados runs.
enum class Paso { kNada, kAnotar, kAnotarYOlvidar, kAnotarYBorrarYCrearOtraVez };

TEST_F(ApartadosProceso, EliminaLoAnotadoYNadaMas) {
    const struct {
        const char* nombre;
        Paso paso;
        bool queda;
    } casos[] = {
        {"anotado.tmp", Paso::kAnotar, false},
        {"olvidado.tmp", Paso::kAnotarYOlvidar, true},
        {"nunca.tmp", Paso::kNada, true},
        {"borrado.tmp", Paso::kAnotarYBorrarYCrearOtraVez, true},
        // a name that starts another listed one: forgetting it forgets only itself
        {"prefijo", Paso::kAnotarYOlvidar, true},
        {"prefijo2", Paso::kAnotar, false},
    };
    for (const auto& c : casos) {
        const std::string ruta = dir.write(c.nombre, "x");
        if (c.paso != Paso::kNada) {
            quarn::anotarApartado(ruta);
        }
        if (c.paso == Paso::kAnotarYOlvidar) quarn::olvidarApartado(ruta);
        if (c.paso == Paso::kAnotarYBorrarYCrearOtraVez) {
            quarn::borrarApartado(ruta);
            EXPECT_FALSE(fs::exists(ruta)) << c.nombre;
            dir.write(c.nombre, "otro");
        }
    }
    quarn::eliminarApartados();
    for (const auto& c : casos) EXPECT_EQ(fs::exists(dir.file(c.nombre)), c.queda) << c.nombre;
    // The list is empty now: files made again under the removed names are someone else's.
    for (const auto& c : casos) dir.write(c.nombre, "nuevo");
    quarn::eliminarApartados();
    for (const auto& c : casos) EXPECT_TRUE(fs::exists(dir.file(c.nombre))) << c.nombre;
}

// The list has no fixed limit: far more files than a block of slots holds are listed, among them
// paths longer than the text a slot had (a slot freed by a short path takes a long one), and every
// one is removed.
TEST_F(ApartadosProceso, SinLimite) {
    constexpr int kArchivos = 1000;
    std::vector<std::string> rutas;
    for (int i = 0; i < kArchivos; ++i) {
        rutas.push_back(dir.write("a" + std::to_string(i) + ".tmp", "x"));
        quarn::anotarApartado(rutas.back());
    }
    for (int i = 0; i < kArchivos; i += 2) quarn::olvidarApartado(rutas[static_cast<size_t>(i)]);
    std::vector<std::string> largas;
    for (int i = 0; i < 10; ++i) {
        largas.push_back(dir.write(std::string(200, static_cast<char>('a' + i)), "x"));
        quarn::anotarApartado(largas.back());
    }
    const std::string honda = std::string(5000, 'x');  // longer than any path: listed all the same
    quarn::anotarApartado(honda);
    quarn::olvidarApartado(honda);
    quarn::eliminarApartados();
    for (int i = 0; i < kArchivos; ++i) EXPECT_EQ(fs::exists(rutas[static_cast<size_t>(i)]), i % 2 == 0) << i;
    for (const std::string& l : largas) EXPECT_FALSE(fs::exists(l)) << l.size();
}

// Threads list and forget at once (as the workers of a validation run do), each churning a name of
// its own between its files: every file left listed is removed, every one forgotten stays.
TEST_F(ApartadosProceso, MuchosHilosALaVez) {
    constexpr int kHilos = 8, kPorHilo = 40, kVueltas = 500;  // more than a block of slots
    auto nombre = [](int h, int i) { return "h" + std::to_string(h) + "-" + std::to_string(i) + ".tmp"; };
    std::vector<std::thread> hilos;
    for (int h = 0; h < kHilos; ++h) {
        hilos.emplace_back([&, h] {
            const std::string vaiven = dir.file("vaiven" + std::to_string(h));
            for (int i = 0; i < kPorHilo; ++i) {
                const std::string ruta = dir.write(nombre(h, i), "x");
                quarn::anotarApartado(ruta);
                for (int v = 0; v < kVueltas; ++v) {
                    quarn::anotarApartado(vaiven);
                    quarn::olvidarApartado(vaiven);
                }
                if (i % 2 == 1) quarn::olvidarApartado(ruta);
            }
        });
    }
    for (std::thread& t : hilos) t.join();
    quarn::eliminarApartados();
    for (int h = 0; h < kHilos; ++h) {
        for (int i = 0; i < kPorHilo; ++i) {
            EXPECT_EQ(fs::exists(dir.file(nombre(h, i))), i % 2 == 1) << nombre(h, i);
        }
    }
}

#ifndef _WIN32
// SIGTERM that comes while a section is held, nested, raised on the same thread or sent by another, waits:
// the process goes on to the end of the outer section, and only then removes its files apart and ends
// by that signal. Run in a child process that installs the handler.
TEST_F(ApartadosProceso, SenalEsperaAlFinDeLaSeccion) {
    const struct {
        const char* como;
        bool otroHilo;
    } casos[] = {{"raised on the thread that holds the section", false}, {"sent by another thread", true}};
    for (const auto& c : casos) {
        const std::string aparte = dir.write("aparte.tmp", "x");
        const std::string marca = dir.file("marca");
        fs::remove(marca);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            quarn::instalarEliminacionApartados();
            quarn::anotarApartado(aparte);
            {
                const quarn::SenalesRetenidas seccion;
                {
                    const quarn::SenalesRetenidas anidada;
                    if (c.otroHilo) {
                        std::thread([] { ::kill(::getpid(), SIGTERM); }).join();
                    } else {
                        ::raise(SIGTERM);
                    }
                }
                dir.write("marca", "viva");  // the inner section's end acted on nothing
            }
            ::_exit(0);  // not reached: the outer section's end ends the process
        }
        int estado = 0;
        ASSERT_EQ(::waitpid(pid, &estado, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGTERM) << c.como << ": " << estado;
        EXPECT_EQ(dir.read("marca"), "viva") << c.como;
        EXPECT_FALSE(fs::exists(aparte)) << c.como;
    }
}
#endif

// --- The writer's files apart ------------------------------------------------------------------------

// The name of the one file apart in `carpeta` ("quarn-<pid>-<n>.tmp"); empty when there is none.
std::string archivoAparte(const fs::path& carpeta) {
    std::string hallado;
    for (const auto& e : fs::directory_iterator(carpeta)) {
        const std::string n = e.path().filename().string();
        if (n.rfind("quarn-", 0) == 0 && n.size() > 4 && n.substr(n.size() - 4) == ".tmp") hallado = n;
    }
    return hallado;
}

// The output written over the input f.txt goes apart, and its file is listed while it is being
// written: eliminarApartados removes it though it is still open (on Windows, too), and the input
// keeps its bytes.
TEST_F(ApartadosProceso, LaSalidaAparteAbiertaSeElimina) {
    dir.write("f.txt", "uno\n");
    quarn::ArchivosLlamada llamada;
    llamada.agregarEntrada(dir.file("f.txt"));
    quarn::TextWriter salida;
    ASSERT_TRUE(salida.open(dir.file("f.txt"), llamada)) << salida.error();
    ASSERT_TRUE(salida.writtenApart());
    const std::string aparte = archivoAparte(dir.path());
    ASSERT_NE(aparte, "");
    salida.write("dos\n");
    ASSERT_TRUE(salida.flush());
    quarn::eliminarApartados();
    salida.discard();
    EXPECT_FALSE(fs::exists(dir.file(aparte)));
    EXPECT_EQ(dir.read("f.txt"), "uno\n");
}

// However a file apart ends (put in place, discarded, removed by its call, or left to the call's
// end), it leaves the list with it: a file made afterwards under its old name is someone else's, and
// eliminarApartados leaves it alone, as it leaves the output put in place.
TEST_F(ApartadosProceso, ElFinDeUnaSalidaAparteLaOlvida) {
    struct Caso {
        const char* como;
        // Ends the output `salida`, written whole and still open, within `llamada`.
        std::function<void(quarn::TextWriter&, std::optional<quarn::ArchivosLlamada>&)> terminar;
        std::string entradaDespues;
    };
    const Caso casos[] = {
        {"put in place",
         [](quarn::TextWriter& s, std::optional<quarn::ArchivosLlamada>& ll) {
             EXPECT_TRUE(s.close());
             EXPECT_FALSE(ll->colocar());
         },
         "dos\r\n"},
        {"discarded by the writer",
         [](quarn::TextWriter& s, std::optional<quarn::ArchivosLlamada>&) { s.discard(); }, "uno\n"},
        {"removed by the call",
         [this](quarn::TextWriter& s, std::optional<quarn::ArchivosLlamada>& ll) {
             EXPECT_TRUE(s.close());
             ll->eliminar(dir.file("f.txt"));
         },
         "uno\n"},
        {"left to the call's end",
         [](quarn::TextWriter& s, std::optional<quarn::ArchivosLlamada>& ll) {
             EXPECT_TRUE(s.close());
             ll.reset();
         },
         "uno\n"},
        {"not put in place (a folder stands where it goes)",
         [this](quarn::TextWriter& s, std::optional<quarn::ArchivosLlamada>& ll) {
             EXPECT_TRUE(s.close());
             fs::remove(dir.file("f.txt"));
             fs::create_directory(dir.file("f.txt"));
             EXPECT_TRUE(ll->colocar());
         },
         ""},
    };
    for (const Caso& c : casos) {
        fs::remove_all(dir.file("f.txt"));
        dir.write("f.txt", "uno\n");
        std::optional<quarn::ArchivosLlamada> llamada(std::in_place);
        llamada->agregarEntrada(dir.file("f.txt"));
        quarn::TextWriter salida;
        ASSERT_TRUE(salida.open(dir.file("f.txt"), *llamada)) << c.como << ": " << salida.error();
        const std::string aparte = archivoAparte(dir.path());
        ASSERT_NE(aparte, "") << c.como;
        salida.write("dos\n");
        c.terminar(salida, llamada);
        EXPECT_FALSE(fs::exists(dir.file(aparte))) << c.como;
        dir.write(aparte, "ajeno");
        quarn::eliminarApartados();
        EXPECT_EQ(dir.read(aparte), "ajeno") << c.como;
        if (!c.entradaDespues.empty()) {
            EXPECT_EQ(dir.read("f.txt"), c.entradaDespues) << c.como;
        }
        fs::remove(dir.file(aparte));
    }
}

}  // namespace
