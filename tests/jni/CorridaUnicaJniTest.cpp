// One validation run at a time per register, for the library's run: a call on a register that another
// run holds, under any of its names, reports so on standard error and returns at once, creating
// nothing; the call in progress ends as it would alone.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "jni/ValidacionArchivo.h"
#include "platform/BloqueoRegistro.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;
using quarn::jni::validaArchivoParametrico;

namespace {

// Two records, each with findings.
const std::string kRegistro = "a|b\n1|2|3\n";

void validar(const std::string& carpeta, const std::string& archivo) {
    validaArchivoParametrico(carpeta, archivo, "20000000001", "EMPRESA", "202303", "PEN", "0.18");
}

std::string rechazo(const std::string& ruta) {
    return "Error: validaArchivoParametrico: El registro " + ruta + " ya se esta validando en otra corrida\n";
}

// While another run holds the register (here the test itself), a call under any of its names prints
// only the refusal on standard error and creates no output; once the hold is released a call runs.
TEST(CorridaUnicaJni, RegistroTomadoRechazaLaLlamada) {
    TempDir dir;
    const std::string carpeta = dir.path().string() + "/";
    dir.write("reg.txt", kRegistro);
    fs::create_directory(dir.path() / "sub");
    fs::create_hard_link(dir.path() / "reg.txt", dir.path() / "sub" / "duro.txt");
    std::vector<std::pair<std::string, std::string>> nombres = {{carpeta, "reg.txt"},
                                                                {carpeta + "./", "reg.txt"},
                                                                {carpeta + "sub/", "duro.txt"},
                                                                {carpeta + "sub/../", "reg.txt"}};
#ifndef _WIN32
    fs::create_symlink("../reg.txt", dir.path() / "sub" / "simbolico.txt");
    nombres.push_back({carpeta + "sub/", "simbolico.txt"});
#endif
    std::optional<quarn::BloqueoRegistro> otraCorrida(std::in_place, dir.file("reg.txt"));
    ASSERT_TRUE(otraCorrida->tomado());
    for (const auto& [c, archivo] : nombres) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        validar(c, archivo);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c << archivo;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), rechazo(c + archivo));
        EXPECT_FALSE(fs::exists(c + archivo + ".inc")) << c << archivo;
        EXPECT_FALSE(fs::exists(c + archivo + ".cor")) << c << archivo;
    }
    otraCorrida.reset();
    testing::internal::CaptureStdout();
    validar(carpeta + "sub/", "duro.txt");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nNumero de lineas del: 2\n");
    EXPECT_NE(dir.read("sub/duro.txt.inc"), "");
}

// Two calls at once in one process (two Java threads): the first validates a register that is a FIFO,
// so it stays in progress until the test has written the register and closed it. The second, on a
// symbolic link to it, is refused meanwhile; the first then gives what a call alone gives.
TEST(CorridaUnicaJni, SegundaLlamadaMientrasLaPrimeraValida) {
#ifdef _WIN32
    GTEST_SKIP() << "Linux only: the call in progress reads a FIFO, which Windows lacks";
#else
    TempDir dir;
    const std::string carpeta = dir.path().string() + "/";
    const std::string fifo = dir.file("reg.txt");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("reg.txt", dir.path() / "enlace.txt");
    auto esperar = [](const auto& listo) {
        for (int i = 0; i < 30000 && !listo(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return listo();
    };

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    std::thread primera([&] { validar(carpeta, "reg.txt"); });
    // A writer opens without waiting once a reader holds the FIFO: the first call then holds the register.
    int escritor = -1;
    const bool abierta = esperar([&] {
        if (escritor < 0) escritor = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        return escritor >= 0;
    });
    EXPECT_TRUE(abierta) << "the first call never opened the register";
    if (!abierta) escritor = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
    // In a thread of its own: without the hold it would read the FIFO too, and wait.
    std::future<void> segunda = std::async(std::launch::async, [&] { validar(carpeta, "enlace.txt"); });
    EXPECT_EQ(segunda.wait_for(std::chrono::seconds(30)), std::future_status::ready)
        << "the second call did not stop at once";
    EXPECT_EQ(write(escritor, kRegistro.data(), kRegistro.size()), static_cast<ssize_t>(kRegistro.size()));
    // The register's end only once the first call has read its bytes (a reader that opens after the
    // last writer has gone would wait for another).
    EXPECT_TRUE(esperar([&] {
        int pendientes = 0;
        return ioctl(escritor, FIONREAD, &pendientes) == 0 && pendientes == 0;
    })) << "the first call never read the register";
    close(escritor);
    primera.join();
    segunda.wait();
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, rechazo(carpeta + "enlace.txt"));
    EXPECT_FALSE(fs::exists(dir.file("enlace.txt.inc")));
    EXPECT_FALSE(fs::exists(dir.file("enlace.txt.cor")));

    TempDir solo;
    solo.write("reg.txt", kRegistro);
    testing::internal::CaptureStdout();
    validar(solo.path().string() + "/", "reg.txt");
    EXPECT_EQ(out, testing::internal::GetCapturedStdout());
    EXPECT_NE(solo.read("reg.txt.inc"), "");
    EXPECT_EQ(dir.read("reg.txt.inc"), solo.read("reg.txt.inc"));
    EXPECT_EQ(dir.read("reg.txt.cor"), solo.read("reg.txt.cor"));
#endif
}

}  // namespace
