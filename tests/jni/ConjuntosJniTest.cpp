// The library's diff, interseccion and compararArchivos against a plain sorted model, file bytes in,
// file bytes and printed lines out, on the hard shapes and on random files.
#include <gtest/gtest.h>

#include "ReferenciaConjuntos.h"
#include "TempDir.h"
#include "jni/HerramientasLinea.h"
#include "jni/SalidaEstandar.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// vaciarSalida runs before GetCapturedStdout ends the capture. Each CaptureStdout below is paired
// with exactly one call to this.
std::string capturada() {
    quarn::jni::vaciarSalida();
    return GetCapturedStdout();
}

// The two count lines the tools print, first list then second. Sizes 2 and 3 give "\nNumero de
// lineas del: 2\n\nNumero de lineas del: 3\n".
std::string cuentas(const referencia::Lista& a, const referencia::Lista& b) {
    return "\nNumero de lineas del: " + std::to_string(a.size()) +
           "\n\nNumero de lineas del: " + std::to_string(b.size()) + "\n";
}

TEST(ConjuntosJni, IgualesAlModeloOrdenado) {
    TempDir dir;
    for (const auto& [a, b] : referencia::casosDificiles(300)) {
        const std::string ra = dir.write("a.txt", a), rb = dir.write("b.txt", b);
        const referencia::Lista la = referencia::lista(a, false), lb = referencia::lista(b, false);
        const referencia::Lista soloA = referencia::diferencia(la, lb),
                                soloB = referencia::diferencia(lb, la);
        const referencia::Lista comunes = referencia::interseccion(la, lb);
        // Labels each failure with both inputs.
        const std::string caso = a + " | " + b;

        CaptureStdout();
        quarn::jni::diff(ra, rb, dir.file("dif.txt"));
        EXPECT_EQ(capturada(), cuentas(la, lb));
        EXPECT_EQ(dir.read("dif.txt"), referencia::escritas(soloA)) << caso;

        CaptureStdout();
        quarn::jni::interseccion(ra, rb, dir.file("int"), "T");
        EXPECT_EQ(capturada(), cuentas(la, lb));
        EXPECT_EQ(dir.read("int.txt"), referencia::escritas(comunes)) << caso;
        const std::string cortas = dir.read("int");
        // The short output "int" holds one line per common element, so its line feeds count the
        // intersection.
        EXPECT_EQ(static_cast<size_t>(std::count(cortas.begin(), cortas.end(), '\n')), comunes.size())
            << caso;

        CaptureStdout();
        quarn::jni::compararArchivos(ra, rb, dir.file("s3"), dir.file("s4"));
        // compararArchivos echoes its four paths under the prefixes s1 to s4, then prints the
        // counts and two closing texts. The output has no final line feed.
        EXPECT_EQ(capturada(), "s1" + ra + "\ns2" + rb + "\ns3" + dir.file("s3") + "\ns4" + dir.file("s4") +
                                   "\n" + cuentas(la, lb) +
                                   "finalizado\nInicia Proceso de comparacion: finalizado");
        // s3 holds the lines only in a, marked "-", followed by the lines only in b, marked "+".
        EXPECT_EQ(dir.read("s3"), referencia::escritas(soloA, "-") + referencia::escritas(soloB, "+"))
            << caso;
        EXPECT_EQ(dir.read("s4"), referencia::escritas(comunes)) << caso;
    }
}

// A missing file reads as an empty list, reported in the order the two lists are named.
TEST(ConjuntosJni, ArchivoFaltanteEnSuOrden) {
    TempDir dir;
    const std::string ra = dir.write("a.txt", "b\na\n");
    const std::string falta = dir.file("falta.txt");
    const std::string noEncontrado = "Error: No se encontr el archivo.\n";
    CaptureStdout();
    quarn::jni::diff(falta, ra, dir.file("dif.txt"));
    // With the first file missing, the error is printed before the other file's count, and the
    // difference is empty.
    EXPECT_EQ(capturada(), noEncontrado + "\nNumero de lineas del: 2\n");
    EXPECT_EQ(dir.read("dif.txt"), "");
    CaptureStdout();
    quarn::jni::diff(ra, falta, dir.file("dif.txt"));
    EXPECT_EQ(capturada(), "\nNumero de lineas del: 2\n" + noEncontrado);
    // With the second file missing, every line of a is written, sorted and ending in CR LF:
    // "b\na\n" gives "a\r\nb\r\n".
    EXPECT_EQ(dir.read("dif.txt"), "a\r\nb\r\n");
}

}  // namespace
