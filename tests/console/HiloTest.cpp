#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "TempDir.h"
#include "console/Hilo.h"
#include "console/Logger.h"
#include "platform/ArchivosLlamada.h"

namespace quarn {

namespace {

// A data folder with parameters (no database) and pieces reg1 .. regN of one short row each.
std::string prepararCarpeta(const TempDir& tmp, int piezas) {
    tmp.write("prop.properties", "NUM_RUC=20000000001\nPER_PERI_TRIBUTA=202303\n");
    for (int p = 1; p <= piezas; ++p) tmp.write("reg" + std::to_string(p), std::to_string(p) + "|a|b\n");
    return tmp.path().string() + "/";
}

// Notes the files a run over the folder `carpeta` reads: its parameters and pieces reg1 .. regN.
void notarEntradas(ArchivosLlamada& corrida, const std::string& carpeta, int piezas) {
    corrida.agregarEntrada(carpeta + "prop.properties");
    for (int p = 1; p <= piezas; ++p) corrida.agregarEntrada(carpeta + "reg" + std::to_string(p));
}

TEST(Hilo, ValidatesEveryPiece) {
    TempDir tmp;
    const std::string carpeta = prepararCarpeta(tmp, 7);
    Logger log(tmp.file("log.txt"));
    ArchivosLlamada corrida;
    notarEntradas(corrida, carpeta, 7);
    EXPECT_TRUE(Hilo(&log).gestorValidadorParametricoHilo(7, carpeta, "reg", 1, 1, corrida));
    EXPECT_FALSE(corrida.colocar());
    for (int p = 1; p <= 7; ++p) {
        // One structural finding (too few fields) per piece.
        EXPECT_NE(tmp.read("reg" + std::to_string(p) + ".PAR").find("|999|"), std::string::npos) << p;
    }
}

// A worker thread the system refuses: reported, the other pieces still validated and joined, and the
// run reported as failed instead of hanging on the slot the worker never freed.
TEST(Hilo, AWorkerThatCannotStartFailsTheRun) {
    TempDir tmp;
    const std::string carpeta = prepararCarpeta(tmp, 8);
    Logger log(tmp.file("log.txt"));
    int intentos = 0;
    Hilo hilo(&log, [&intentos](std::function<void()> cuerpo) {
        if (++intentos % 2 == 0)
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        return std::thread(std::move(cuerpo));
    });
    ArchivosLlamada corrida;
    notarEntradas(corrida, carpeta, 8);
    EXPECT_FALSE(hilo.gestorValidadorParametricoHilo(8, carpeta, "reg", 1, 1, corrida));
    EXPECT_FALSE(corrida.colocar(false));
    for (int p = 1; p <= 8; ++p) {
        EXPECT_EQ(std::filesystem::exists(tmp.file("reg" + std::to_string(p) + ".PAR")), p % 2 == 1) << p;
    }
    const std::string registro = tmp.read("log.txt");
    EXPECT_NE(registro.find("no se pudo iniciar el hilo de " + carpeta + "reg2"), std::string::npos)
        << registro;
    EXPECT_NE(registro.find("<<<< culmino procesar hilos -  8"), std::string::npos);
}

}  // namespace

}  // namespace quarn
