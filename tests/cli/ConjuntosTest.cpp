// The tools "diff" and "intersec" run from the command line.
#include "Programa.h"

namespace {

using Lineas = std::vector<std::string>;

const std::string kInicioDiff = "diff :diferencia de 2 archivos \ninicaa.1..\n";
const std::string kInicioIntersec = "antest de llenar lista";
const std::string kNoEncontrado = "Error: No se encontro el archivo.\n";

// Each case is read as multisets of lines, the text after the last line feed counting even when
// empty, and the result is written sorted with CR LF. For example, "x\nx\ny\n" gives {x, x, y, ""}
// and "x\n" gives {x, ""}, so the difference is {x, y} and the intersection is {"", x}.
TEST_F(Cli, DiffEIntersecComoMulticonjuntos) {
    struct {
        std::string a, b, diferencia, interseccion;
    } casos[] = {
        // The empty texts after both final line ends cancel in the difference, meet once in the intersection.
        {"x\nx\ny\n", "x\n", "x\r\ny\r\n", "\r\nx\r\n"},
        {"a\nb\n", "a\nb", "\r\n", "a\r\nb\r\n"},
        {"b\na\nB", "", "B\r\na\r\nb\r\n", ""},
        {"ab\na", "zz", "a\r\nab\r\n", ""},
        {"100%d\\n\nx\n", "x\n", "100%d\\n\r\n", "\r\nx\r\n"},
        {"a \n", "a\n", "a \r\n", "\r\n"},
        {"a\r\nb\r\n", "b\n", "a\r\n", "\r\nb\r\n"},
        {"", "", "", "\r\n"},
    };
    // Every case rewrites a.txt and b.txt and the output files in the same folder, so each case
    // sees only its own files.
    for (const auto& c : casos) {
        escribir("a.txt", c.a);
        escribir("b.txt", c.b);
        Salida s = ejecutar({"diff", "a.txt", "b.txt", "dif.txt"});
        EXPECT_EQ(s.estado, 0) << c.a;
        EXPECT_EQ(s.out, kInicioDiff + "inicaa...\n");
        EXPECT_EQ(leer("dif.txt"), c.diferencia) << c.a << " - " << c.b;

        // intersec writes the same intersection twice: to the name it is given, and to that name
        // with ".txt" added.
        s = ejecutar({"intersec", "a.txt", "b.txt", "int.txt", "T1"});
        EXPECT_EQ(s.estado, 0) << c.a;
        EXPECT_EQ(s.out, kInicioIntersec + "despues de llenar lista");
        EXPECT_TRUE(existe("int.txt") && existe("int.txt.txt"));
        EXPECT_EQ(leer("int.txt"), c.interseccion) << c.a << " & " << c.b;
        EXPECT_EQ(leer("int.txt.txt"), c.interseccion) << c.a << " & " << c.b;
    }
}

TEST_F(Cli, DiffEIntersecRegistranSuInicioYFin) {
    escribir("a.txt", "a\n");
    ejecutar({"diff", "a.txt", "a.txt", "dif.txt"});
    // The first argument is the argument count plus one, the program's own path included.
    Lineas esperado = inicioLog(5, "diff");
    for (const char* t : {"diff :diferencia de 2 archivos ", "diff :culminado ", kCierreLog})
        esperado.push_back(t);
    EXPECT_EQ(log(), esperado);

    // Cleared so that the intersec run's lines are compared alone.
    borrarLog();
    ejecutar({"intersec", "a.txt", "a.txt", "int.txt", "T"});
    esperado = inicioLog(6, "intersec");
    for (const char* t : {"intersec :inteserccion de 2 archivos ", "intersec :culminado ", kCierreLog}) {
        esperado.push_back(t);
    }
    EXPECT_EQ(log(), esperado);
}

TEST_F(Cli, DiffEIntersecConArchivoFaltante) {
    escribir("a.txt", "a\n");
    // Both orders, so a missing file stops the run whether it is read first or second.
    for (auto [primero, segundo] : {std::pair{"noexiste", "a.txt"}, std::pair{"a.txt", "noexiste"}}) {
        Salida s = ejecutar({"diff", primero, segundo, "dif.txt"});
        EXPECT_EQ(s.estado, 255) << primero;
        EXPECT_EQ(s.out, kInicioDiff + kNoEncontrado);
        EXPECT_FALSE(existe("dif.txt"));

        s = ejecutar({"intersec", primero, segundo, "int.txt", "T"});
        EXPECT_EQ(s.estado, 255) << primero;
        EXPECT_EQ(s.out, kInicioIntersec + kNoEncontrado);
        EXPECT_FALSE(existe("int.txt") || existe("int.txt.txt"));
    }
    // A run stopped by a missing file never writes the log's closing line.
    EXPECT_NE(log().back(), kCierreLog);
}

TEST_F(Cli, DiffEIntersecConSalidaQueNoSePuedeEscribir) {
    escribir("a.txt", "a\n");
    // Two outputs that cannot be written: a path in a folder that does not exist, and a device
    // whose writes fail for lack of space.
    for (std::string salida : {"nodir/dif.txt", "/dev/full"}) {
        if (kProgramaWindows && salida == "/dev/full") continue;  // /dev/full: the Linux program only
        Salida s = ejecutar({"diff", "a.txt", "b.txt", salida});
        EXPECT_EQ(s.estado, 255);  // b.txt is missing: the reading fails first
        // Once b.txt exists and is empty, both reads succeed and the write is what fails.
        escribir("b.txt", "");
        s = ejecutar({"diff", "a.txt", "b.txt", salida});
        EXPECT_EQ(s.estado, 255) << salida;
        // rfind at position 0 returns 0 only when the text starts with the message.
        EXPECT_EQ(s.err.rfind("ERROR:No se pudo escribir el archivo " + salida, 0), 0u) << s.err;
        EXPECT_EQ(log().back().rfind("ERROR:No se pudo escribir el archivo " + salida, 0), 0u);

        s = ejecutar({"intersec", "a.txt", "a.txt", salida, "T"});
        EXPECT_EQ(s.estado, 255) << salida;
        EXPECT_EQ(s.err.rfind("ERROR:No se pudo escribir el archivo " + salida, 0), 0u) << s.err;
    }
}

}  // namespace
