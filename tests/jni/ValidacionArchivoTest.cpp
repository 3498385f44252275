#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "jni/ValidacionArchivo.h"

using namespace quarn::jni;

// The error paths of the run; whole runs on fixture registers are tested from Java.

TEST(ValidacionArchivo, RegistroAusenteDejaSalidasVacias) {
    TempDir dir;
    const std::string carpeta = dir.path().string() + "/";
    testing::internal::CaptureStdout();
    validaArchivoParametrico(carpeta, "no-existe.txt", "R", "N", "202303", "PEN", "0.18");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error: No se encontr el archivo.\n");
    EXPECT_TRUE(std::filesystem::exists(dir.file("no-existe.txt.inc")));
    EXPECT_TRUE(std::filesystem::exists(dir.file("no-existe.txt.cor")));
    EXPECT_EQ(dir.read("no-existe.txt.inc"), "");
    EXPECT_EQ(dir.read("no-existe.txt.cor"), "");
}

TEST(ValidacionArchivo, SalidasQueNoSePuedenCrear) {
    TempDir dir;
    dir.write("reg.txt", "a|b\n");
    // A folder in the way of the findings file: it cannot be created, and the register is not read.
    std::filesystem::create_directory(dir.file("reg.txt.inc"));
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    validaArchivoParametrico(dir.path().string() + "/", "reg.txt", "R", "N", "202303", "PEN", "0.18");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("reg.txt.inc"), std::string::npos);
    EXPECT_EQ(dir.read("reg.txt.cor"), "");
}

TEST(ValidacionArchivo, CuentaSoloLineasTerminadas) {
    TempDir dir;
    dir.write("reg.txt", "\n\r\nsin salto");
    testing::internal::CaptureStdout();
    validaArchivoParametrico(dir.path().string() + "/", "reg.txt", "R", "N", "202303", "PEN", "0.18");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nNumero de lineas del: 2\n");
    EXPECT_EQ(
        dir.read("reg.txt.inc"),
        "R|202303|R0000000000|999|||||2|1|0|4|0||1|5\r\nR|202303|R0000000000|999|||||2|2|0|4|0||1|5\r\n");
    EXPECT_EQ(dir.read("reg.txt.cor"), "");
}
