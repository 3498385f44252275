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

// A last line without a line end is a record, numbered and counted like the others; a final line end
// adds no record. So each register without its final line end gives the outputs and the count of the
// same register with it.
TEST(ValidacionArchivo, UltimaLineaSinSaltoEsUnRegistro) {
    const std::string inc999 = "R|202303|R0000000000|999|||||2|";
    const struct {
        std::string sinSalto, conSalto;
        int registros;
        std::string inc;
    } casos[] = {
        {"\n\r\nsin salto", "\n\r\nsin salto\r\n", 3,
         inc999 + "1|0|4|0||1|5\r\n" + inc999 + "2|0|4|0||1|5\r\n" + inc999 + "3|0|4|0||1|5\r\n"},
        {"a", "a\n", 1, inc999 + "1|0|4|0||1|5\r\n"},
        // A CR that no LF follows stays in the record, as text mode reads it.
        {"a|\r", "a|\r\r\n", 1, inc999 + "1|0|4|0||1|5\r\n"},
        // 0x1A ends the register: what stands before it is the last line.
        {"a\x1A\n", "a\r\n\x1A\n", 1, inc999 + "1|0|4|0||1|5\r\n"},
        {"", "", 0, ""},
    };
    for (const auto& c : casos) {
        for (const std::string& registro : {c.sinSalto, c.conSalto}) {
            TempDir dir;
            dir.write("reg.txt", registro);
            testing::internal::CaptureStdout();
            validaArchivoParametrico(dir.path().string() + "/", "reg.txt", "R", "N", "202303", "PEN", "0.18");
            EXPECT_EQ(testing::internal::GetCapturedStdout(),
                      "\nNumero de lineas del: " + std::to_string(c.registros) + "\n")
                << testing::PrintToString(registro);
            EXPECT_EQ(dir.read("reg.txt.inc"), c.inc) << testing::PrintToString(registro);
            EXPECT_EQ(dir.read("reg.txt.cor"), "") << testing::PrintToString(registro);
        }
    }
}
