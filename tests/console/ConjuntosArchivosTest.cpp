// "diff" and "intersec" of the console program against a plain sorted model, file bytes in, file
// bytes out, on the hard shapes and on random files.
#include <gtest/gtest.h>

#include "ReferenciaConjuntos.h"
#include "TempDir.h"
#include "console/ArchivoUtil.h"

namespace quarn {

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

std::string mostrar(const std::string& s) {
    std::string r;
    for (const unsigned char c : s)
        r += c >= 0x20 && c < 0x7F ? std::string(1, static_cast<char>(c)) : "\\x" + std::to_string(c);
    return r;
}

TEST(ConjuntosArchivos, IgualesAlModeloOrdenado) {
    TempDir dir;
    ArchivoUtil util;
    for (const auto& [a, b] : referencia::casosDificiles(400)) {
        const std::string ra = dir.write("a.txt", a), rb = dir.write("b.txt", b);
        const referencia::Lista la = referencia::lista(a, true), lb = referencia::lista(b, true);
        const std::string caso = mostrar(a) + " | " + mostrar(b);

        CaptureStdout();
        EXPECT_TRUE(util.diferencia(ra, rb, dir.file("dif.txt")));
        EXPECT_EQ(GetCapturedStdout(), "inicaa.1..\ninicaa...\n");
        EXPECT_EQ(dir.read("dif.txt"), referencia::escritas(referencia::diferencia(la, lb))) << caso;

        CaptureStdout();
        EXPECT_TRUE(util.interseccion(ra, rb, dir.file("int.txt"), "T"));
        EXPECT_EQ(GetCapturedStdout(), "antest de llenar listadespues de llenar lista");
        const std::string comunes = referencia::escritas(referencia::interseccion(la, lb));
        EXPECT_EQ(dir.read("int.txt"), comunes) << caso;
        EXPECT_EQ(dir.read("int.txt.txt"), comunes) << caso;

        EXPECT_EQ(util.llenarLista(ra.c_str()), la) << caso;
    }
}

// The output may be one of the inputs: both are read whole before it is written.
TEST(ConjuntosArchivos, SalidaSobreUnaEntrada) {
    TempDir dir;
    ArchivoUtil util;
    const std::string ra = dir.write("a.txt", "c\nb\na\n"), rb = dir.write("b.txt", "b\n");
    CaptureStdout();
    EXPECT_TRUE(util.diferencia(ra, rb, rb));
    EXPECT_TRUE(util.interseccion(ra, ra, ra, "T"));
    GetCapturedStdout();
    EXPECT_EQ(dir.read("b.txt"), "a\r\nc\r\n");
    EXPECT_EQ(dir.read("a.txt"), "\r\na\r\nb\r\nc\r\n");
}

}  // namespace

}  // namespace quarn
