#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "platform/BloqueoRegistro.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;
using quarn::BloqueoRegistro;

namespace {

// A register reg.txt, a hard link to it in sub/, a symbolic link to it (Linux) and another file of the
// same bytes.
class BloqueoRegistroTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir.write("reg.txt", "1|a\n");
        dir.write("otro.txt", "1|a\n");
        fs::create_directory(dir.path() / "sub");
        fs::create_hard_link(dir.path() / "reg.txt", dir.path() / "sub" / "enlace.txt");
    }
    std::string ruta(const std::string& nombre) const { return dir.path().string() + "/" + nombre; }

    // The names of reg.txt that must meet its hold.
    std::vector<std::string> nombresDelRegistro() const {
        std::vector<std::string> nombres = {ruta("reg.txt"), ruta("./reg.txt"), ruta("sub/../reg.txt"),
                                            ruta("sub/enlace.txt")};
#ifndef _WIN32
        fs::create_symlink("reg.txt", dir.path() / "simbolico.txt");
        nombres.push_back(ruta("simbolico.txt"));
        fs::create_symlink(dir.path() / "sub", dir.path() / "carpeta");
        nombres.push_back(ruta("carpeta/enlace.txt"));
#endif
        return nombres;
    }

    TempDir dir;
};

// Every name of the register meets a hold taken under any other; another file of the same bytes does
// not. A hold ends with its object.
TEST_F(BloqueoRegistroTest, DosNombresDeUnRegistroSeExcluyen) {
    const std::vector<std::string> nombres = nombresDelRegistro();
    for (const std::string& primero : nombres) {
        for (const std::string& segundo : nombres) {
            std::optional<BloqueoRegistro> a(std::in_place, primero);
            ASSERT_TRUE(a->tomado()) << primero;
            EXPECT_FALSE(a->ocupado()) << primero;
            {
                const BloqueoRegistro b(segundo);
                EXPECT_TRUE(b.ocupado()) << primero << " then " << segundo;
                EXPECT_FALSE(b.tomado()) << primero << " then " << segundo;
                const BloqueoRegistro otro(ruta("otro.txt"));
                EXPECT_TRUE(otro.tomado()) << "another file, held with " << primero;
            }
            a.reset();
            const BloqueoRegistro c(segundo);
            EXPECT_TRUE(c.tomado()) << segundo << " after " << primero << " was released";
            EXPECT_FALSE(c.ocupado()) << segundo << " after " << primero << " was released";
        }
    }
}

// A hold taken by another thread excludes this one's, and is free once that thread has released it.
TEST_F(BloqueoRegistroTest, OtroHiloExcluye) {
    bool tomadoAlla = false;
    bool ocupadoAqui = false;
    std::thread([&] {
        const BloqueoRegistro a(ruta("reg.txt"));
        tomadoAlla = a.tomado();
        std::thread([&] { ocupadoAqui = BloqueoRegistro(ruta("sub/enlace.txt")).ocupado(); }).join();
    }).join();
    EXPECT_TRUE(tomadoAlla);
    EXPECT_TRUE(ocupadoAqui);
    EXPECT_TRUE(BloqueoRegistro(ruta("reg.txt")).tomado());
}

// A register's name stays held while its file changes: a register replaced by a rename, a link to it
// retargeted, a register that is not there (a run given its pieces). Each row holds `primero`, makes
// its change, then takes `segundo`, which must be busy, and `libre`, which must not.
TEST(BloqueoRegistroNombre, ElNombreSigueTomadoTrasCambiarSuArchivo) {
    struct Caso {
        const char* caso;
        std::function<void(const TempDir&)> antes, cambio;
        std::string primero, segundo, libre;
    };
    auto nada = [](const TempDir&) {};
    const std::vector<Caso> casos = {
        {"a register replaced by a rename", nada,
         [](const TempDir& d) {
             d.write("nuevo.txt", "2|b\n");
             fs::rename(d.path() / "nuevo.txt", d.path() / "reg.txt");
         },
         "reg.txt", "reg.txt", "otro.txt"},
        {"a register that is not there", nada, nada, "falta.txt", "falta.txt", "sub/falta.txt"},
        {"a register that is not there, under another spelling", nada, nada, "falta.txt", "sub/../falta.txt",
         "sub/falta.txt"},
#ifdef _WIN32
        {"another letter case", nada, nada, "falta.txt", "FALTA.TXT", "sub/falta.txt"},
        {"another letter case of the folder", nada, nada, "sub/reg.txt", "SUB/Reg.Txt", "reg.txt"},
#else
        {"a link to the register retargeted",
         [](const TempDir& d) { fs::create_symlink("reg.txt", d.path() / "enlace.txt"); },
         [](const TempDir& d) {
             fs::remove(d.path() / "enlace.txt");
             fs::create_symlink("otro.txt", d.path() / "enlace.txt");
         },
         "enlace.txt", "enlace.txt", "otro.txt"},
        {"a link to the folder retargeted",
         [](const TempDir& d) { fs::create_directory_symlink("sub", d.path() / "actual"); },
         [](const TempDir& d) {
             fs::create_directory(d.path() / "otra");
             fs::remove(d.path() / "actual");
             fs::create_directory_symlink("otra", d.path() / "actual");
         },
         "actual/falta.txt", "sub/falta.txt", "actual/falta.txt"},
#endif
    };
    for (const Caso& c : casos) {
        TempDir dir;
        dir.write("reg.txt", "1|a\n");
        dir.write("otro.txt", "1|a\n");
        fs::create_directory(dir.path() / "sub");
        c.antes(dir);
        const BloqueoRegistro a(dir.file(c.primero));
        ASSERT_TRUE(a.tomado()) << c.caso;
        c.cambio(dir);
        const BloqueoRegistro b(dir.file(c.segundo));
        EXPECT_TRUE(b.ocupado()) << c.caso;
        EXPECT_FALSE(b.tomado()) << c.caso;
        const BloqueoRegistro libre(dir.file(c.libre));
        EXPECT_TRUE(libre.tomado()) << c.caso;
        EXPECT_FALSE(libre.ocupado()) << c.caso;
        EXPECT_FALSE(fs::exists(dir.file("falta.txt"))) << c.caso << ": holding made a file";
    }
}

#ifndef _WIN32
// A lock that another program takes on the register (flock, shared or exclusive, from another open
// file) is not a run: the register is taken.
TEST_F(BloqueoRegistroTest, OtroProgramaConFlockNoEsUnaCorrida) {
    for (const int modo : {LOCK_SH, LOCK_EX}) {
        const int fd = open(ruta("reg.txt").c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(flock(fd, modo | LOCK_NB), 0);
        {
            const BloqueoRegistro b(ruta("sub/enlace.txt"));
            EXPECT_TRUE(b.tomado()) << modo;
            EXPECT_FALSE(b.ocupado()) << modo;
        }
        close(fd);
    }
}
#endif

// Holding leaves the folder as it was: no lock file beside the register (nor for one that is not
// there), before or after.
TEST_F(BloqueoRegistroTest, NoDejaArchivos) {
    auto nombres = [this] {
        std::vector<std::string> r;
        for (const auto& e : fs::recursive_directory_iterator(dir.path())) r.push_back(e.path().string());
        std::sort(r.begin(), r.end());
        return r;
    };
    const std::vector<std::string> antes = nombres();
    {
        const BloqueoRegistro a(ruta("reg.txt"));
        const BloqueoRegistro ausente(ruta("falta.txt"));
        ASSERT_TRUE(a.tomado());
        ASSERT_TRUE(ausente.tomado());
        EXPECT_EQ(nombres(), antes);
    }
    EXPECT_EQ(nombres(), antes);
    EXPECT_EQ(dir.read("reg.txt"), "1|a\n");
}

TEST(BloqueoRegistro, Motivo) {
    EXPECT_EQ(BloqueoRegistro::motivoOcupado("c/reg.enu"),
              "El registro c/reg.enu ya se esta validando en otra corrida");
}

// --- A holder in another process, killed while it holds the register --------------------------------

// Waits for `archivo` to exist, up to a minute (a child that never gets there fails the test).
bool esperarArchivo(const std::string& archivo) {
    for (int i = 0; i < 60000; ++i) {
        if (fs::exists(archivo)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

#ifdef _WIN32

// The holder's side of BloqueoRegistroTest.ProcesoMatadoNoBloquea: run only in the child process that
// test starts (QUARN_BLOQUEO_SOSTENER names the register, QUARN_BLOQUEO_AVISO the file it creates once it
// holds it); it then waits until it is killed.
TEST(BloqueoRegistro, SostenedorEnOtroProceso) {
    const char* registro = std::getenv("QUARN_BLOQUEO_SOSTENER");
    const char* aviso = std::getenv("QUARN_BLOQUEO_AVISO");
    if (registro == nullptr || aviso == nullptr) GTEST_SKIP() << "the child's side of ProcesoMatadoNoBloquea";
    const BloqueoRegistro b(registro);
    if (!b.tomado()) std::_Exit(3);
    std::ofstream(aviso) << "";
    Sleep(INFINITE);
}

// Starts this test program again, holding `registro` in SostenedorEnOtroProceso; returns its process.
HANDLE lanzarSostenedor(const std::string& registro, const std::string& aviso) {
    char programa[MAX_PATH];
    GetModuleFileNameA(nullptr, programa, MAX_PATH);
    SetEnvironmentVariableA("QUARN_BLOQUEO_SOSTENER", registro.c_str());
    SetEnvironmentVariableA("QUARN_BLOQUEO_AVISO", aviso.c_str());
    std::string linea =
        std::string("\"") + programa + "\" --gtest_filter=BloqueoRegistro.SostenedorEnOtroProceso";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    const BOOL creado =
        CreateProcessA(nullptr, linea.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
    SetEnvironmentVariableA("QUARN_BLOQUEO_SOSTENER", nullptr);
    SetEnvironmentVariableA("QUARN_BLOQUEO_AVISO", nullptr);
    if (!creado) return nullptr;
    CloseHandle(pi.hThread);
    return pi.hProcess;
}

// A child holds the register; while it lives this process cannot take it; once it is killed
// (TerminateProcess: no release of its own) the register is free.
TEST_F(BloqueoRegistroTest, ProcesoMatadoNoBloquea) {
    const HANDLE hijo = lanzarSostenedor(ruta("reg.txt"), ruta("aviso"));
    ASSERT_NE(hijo, nullptr);
    const bool avisado = esperarArchivo(ruta("aviso"));
    EXPECT_TRUE(avisado) << "the child never held the register";
    if (avisado) {
        EXPECT_TRUE(BloqueoRegistro(ruta("sub/enlace.txt")).ocupado());
    }
    TerminateProcess(hijo, 9);
    WaitForSingleObject(hijo, INFINITE);
    CloseHandle(hijo);
    const BloqueoRegistro despues(ruta("reg.txt"));
    EXPECT_TRUE(despues.tomado());
}

#else

// A child holds the register; while it lives this process cannot take it; once SIGKILL has ended it
// the register is free.
TEST_F(BloqueoRegistroTest, ProcesoMatadoNoBloquea) {
    const std::string registro = ruta("reg.txt");
    const std::string aviso = ruta("aviso");
    const pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        const BloqueoRegistro b(registro);
        if (!b.tomado()) _exit(3);
        std::ofstream(aviso) << "";
        for (;;) pause();
    }
    const bool avisado = esperarArchivo(aviso);
    EXPECT_TRUE(avisado) << "the child never held the register";
    if (avisado) {
        EXPECT_TRUE(BloqueoRegistro(ruta("sub/enlace.txt")).ocupado());
    }
    kill(hijo, SIGKILL);
    int estado = 0;
    ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
    EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL);
    const BloqueoRegistro despues(ruta("reg.txt"));
    EXPECT_TRUE(despues.tomado());
}

#endif

}  // namespace
