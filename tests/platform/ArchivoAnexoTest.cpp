#include <gtest/gtest.h>

#include "TempDir.h"
#include "platform/ArchivoAnexo.h"

namespace quarn {

namespace {

// Two opens of one file, as two runs sharing the log: each record goes to the end as it stands when it
// is written, after the other open's records and the file's earlier contents, never over them.
TEST(ArchivoAnexo, CadaRegistroVaAlFinal) {
    TempDir dir;
    dir.write("a.log", "previa\r\n");
    const std::string grande(3 << 20, 'g');  // far larger than any buffer, still one record
    {
        ArchivoAnexo uno, dos;
        ASSERT_TRUE(uno.abrir(dir.file("a.log"))) << uno.error();
        ASSERT_TRUE(dos.abrir(dir.file("a.log"))) << dos.error();
        EXPECT_TRUE(uno.anexar("uno 1\r\n"));
        EXPECT_TRUE(dos.anexar("dos 1\r\n"));
        EXPECT_TRUE(uno.anexar(grande));
        EXPECT_TRUE(dos.anexar(""));
        EXPECT_TRUE(dos.anexar("dos 2\r\n"));
        EXPECT_TRUE(uno.cerrar());
        EXPECT_TRUE(dos.cerrar());
        EXPECT_FALSE(uno.abierto());
    }
    EXPECT_EQ(dir.read("a.log"), "previa\r\nuno 1\r\ndos 1\r\n" + grande + "dos 2\r\n");
}

// Opening creates a missing file and writes nothing: the log path's probe leaves an empty log.
TEST(ArchivoAnexo, AbrirCreaElArchivoVacio) {
    TempDir dir;
    ArchivoAnexo a;
    ASSERT_TRUE(a.abrir(dir.file("nuevo.log"))) << a.error();
    EXPECT_TRUE(a.abierto());
    EXPECT_TRUE(a.cerrar());
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "nuevo.log"));
    EXPECT_EQ(dir.read("nuevo.log"), "");
}

// Every failure is kept, names the file, and stops further writes.
TEST(ArchivoAnexo, FallosNombranElArchivo) {
    TempDir dir;
    const std::string sinCarpeta = dir.file("falta/a.log");
    ArchivoAnexo a;
    EXPECT_FALSE(a.abrir(sinCarpeta));
    EXPECT_FALSE(a.abierto());
    EXPECT_EQ(a.error().rfind("cannot open " + sinCarpeta + ": ", 0), 0u) << a.error();
    EXPECT_FALSE(a.anexar("x\r\n"));
    EXPECT_FALSE(a.ok());

    ArchivoAnexo nunca;
    EXPECT_FALSE(nunca.anexar("x\r\n"));
    EXPECT_NE(nunca.error(), "");
#ifndef _WIN32
    // A device that takes no byte: the write fails, and later records are not attempted.
    ArchivoAnexo lleno;
    ASSERT_TRUE(lleno.abrir("/dev/full")) << lleno.error();
    EXPECT_FALSE(lleno.anexar("x\r\n"));
    EXPECT_EQ(lleno.error(), "cannot write /dev/full: No space left on device");
    EXPECT_FALSE(lleno.anexar("y\r\n"));
    EXPECT_FALSE(lleno.cerrar());
#endif
}

}  // namespace

}  // namespace quarn
