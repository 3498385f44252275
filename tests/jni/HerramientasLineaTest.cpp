/*
 * Tests the JNI library's line tools, each on files in a fresh TempDir: cortarArchivo splits a
 * register into numbered parts, contarFilas and llenarLista count and read lines, diff,
 * interseccion and compararArchivos compare two files line by line. Inputs are written with LF,
 * and every line the tools write is expected back with CR LF. Calls that print run between
 * CaptureStdout and salidaCapturada. NUM_TICKET is a global shared with interseccion and
 * lineaComparacionCorta; the tests that touch it leave it empty again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "TempDir.h"
#include "jni/HerramientasLinea.h"
#include "jni/SalidaEstandar.h"
#include "jni/TablasReglasJni.h"

using namespace quarn::jni;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

std::string salidaCapturada() {
    // vaciarSalida runs before the capture is read, so the capture is taken only after the
    // library's own output step; every CaptureStdout in this file is ended here.
    vaciarSalida();
    return GetCapturedStdout();
}

// `n` lines "l1".."ln", each ended by LF.
std::string lineas(int n) {
    std::string s;
    // For example lineas(3) is "l1\nl2\nl3\n"; lineas(0) is "".
    for (int i = 1; i <= n; ++i) s += "l" + std::to_string(i) + "\n";
    return s;
}

// The same lines as written back in text mode.
std::string lineasCrLf(int desde, int hasta) {
    std::string s;
    // lineasCrLf(3, 4) is "l3\r\nl4\r\n"; with desde greater than hasta it is "", the content of
    // an empty last part.
    for (int i = desde; i <= hasta; ++i) s += "l" + std::to_string(i) + "\r\n";
    return s;
}

// A register line of `campos` fields: field n holds "c<n>", except those given.
std::string registro(int campos, std::initializer_list<std::pair<int, std::string>> fijos = {}) {
    std::vector<std::string> f;
    for (int i = 1; i <= campos; ++i) f.push_back("c" + std::to_string(i));
    // Positions in `fijos` count from 1 and must lie within `campos`; registro(3, {{2, "x"}})
    // gives "c1|x|c3".
    for (const auto& [n, v] : fijos) f[n - 1] = v;
    std::string s;
    for (size_t i = 0; i < f.size(); ++i) s += (i ? "|" : "") + f[i];
    return s;
}

}  // namespace

// When the line count is a multiple of cantCorte a last empty part is still made (4 lines by 2
// gives three parts), and an empty input gives a single empty part.
TEST(JniCortarArchivo, PartsOfCantCorteLines) {
    struct {
        std::string entrada;
        int cantCorte;
        std::vector<std::string> partes;
    } cases[] = {
        {lineas(5), 2, {lineasCrLf(1, 2), lineasCrLf(3, 4), lineasCrLf(5, 5)}},
        {lineas(4), 2, {lineasCrLf(1, 2), lineasCrLf(3, 4), ""}},
        {"", 2, {""}},
        {lineas(7), 3, {lineasCrLf(1, 3), lineasCrLf(4, 6), lineasCrLf(7, 7)}},
        {"a\n\nc\n", 2, {"a\r\n\r\n", "c\r\n"}},                  // empty lines are kept
        {"a\r\nb", 5, {"a\r\nb"}},                                // no line end added to the last line
        {"x\ry\r\r\n%s%d\n", 1, {"x\ry\r\r\n", "%s%d\r\n", ""}},  // lone CRs and "%" as they are
        {"a\nb\x1A"
         "c\n",
         5,
         {"a\r\nb"}},  // Ctrl-Z ends the input
        {std::string(5000, 'x') + "\n", 1, {std::string(5000, 'x') + "\r\n", ""}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        dir.write("r.txt", c.entrada);
        const std::string carpeta = dir.path().string() + "/";
        std::vector<std::string> partes = cortarArchivo(carpeta, "r.txt", c.cantCorte);
        ASSERT_EQ(partes.size(), c.partes.size()) << c.entrada;
        for (size_t i = 0; i < partes.size(); ++i) {
            // Parts are named by appending ".1", ".2", … to the input's path, in the order
            // returned.
            EXPECT_EQ(partes[i], carpeta + "r.txt." + std::to_string(i + 1)) << c.entrada;
            EXPECT_EQ(TempDir::readBytes(partes[i]), c.partes[i]) << c.entrada << " part " << i + 1;
        }
        // No part is left beyond those returned.
        EXPECT_FALSE(std::filesystem::exists(carpeta + "r.txt." + std::to_string(partes.size() + 1)));
    }
}

// A part that is the input itself under a second name: the parts are the usual ones. A hard link leaves
// the input with every line; a symbolic link stays a link, and the input it leads to gets the part, once
// the input has been read whole.
TEST(JniCortarArchivo, PartThatIsTheInput) {
    struct {
        // 1-based number of the part whose name is made a second name of the input before the
        // call.
        int parte;  // the part named as a second name of the input
        bool simbolico;
        std::string entrada;
        int cantCorte;
        std::vector<std::string> partes;
    } cases[] = {
        {1, false, lineas(5), 2, {lineasCrLf(1, 2), lineasCrLf(3, 4), lineasCrLf(5, 5)}},
        {2, false, lineas(5), 2, {lineasCrLf(1, 2), lineasCrLf(3, 4), lineasCrLf(5, 5)}},
        {3, false, lineas(4), 2, {lineasCrLf(1, 2), lineasCrLf(3, 4), ""}},
        {1, false, "a\n\nb", 5, {"a\r\n\r\nb"}},
#ifndef _WIN32
        {1, true, lineas(5), 2, {lineasCrLf(1, 2), lineasCrLf(3, 4), lineasCrLf(5, 5)}},
        {3, true, lineas(4), 2, {lineasCrLf(1, 2), lineasCrLf(3, 4), ""}},
#endif
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string entrada = dir.write("r.txt", c.entrada);
        const std::string enlace = dir.file("r.txt." + std::to_string(c.parte));
        if (c.simbolico) {
            std::filesystem::create_symlink("r.txt", enlace);
        } else {
            std::filesystem::create_hard_link(entrada, enlace);
        }
        const std::string carpeta = dir.path().string() + "/";
        const std::vector<std::string> partes = cortarArchivo(carpeta, "r.txt", c.cantCorte);
        const std::string caso =
            "part " + std::to_string(c.parte) + (c.simbolico ? " (symbolic) of " : " of ") + c.entrada;
        // Through a hard link the input keeps its bytes; through a symbolic link the part is
        // written into the file it leads to, so r.txt ends holding that part.
        EXPECT_EQ(dir.read("r.txt"), c.simbolico ? c.partes[static_cast<size_t>(c.parte - 1)] : c.entrada)
            << caso;
        EXPECT_EQ(std::filesystem::is_symlink(enlace), c.simbolico) << caso;
        EXPECT_EQ(partes.size(), c.partes.size()) << caso;
        // Skips the per-part checks when the counts differ, since indexing c.partes would then run
        // past its end.
        if (partes.size() != c.partes.size()) continue;
        for (size_t i = 0; i < partes.size(); ++i) {
            EXPECT_EQ(partes[i], carpeta + "r.txt." + std::to_string(i + 1)) << caso;
            EXPECT_EQ(TempDir::readBytes(partes[i]), c.partes[i]) << caso << ", part " << i + 1;
        }
        // Nothing is left beside the parts.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}),
                  static_cast<std::ptrdiff_t>(partes.size() + 1))
            << caso;
    }
}

TEST(JniCortarArchivo, NoPartsForSizeZeroOrLess) {
    // A part size of zero or below yields no paths and creates not even the first part.
    for (int cantCorte : {0, -3}) {
        TempDir dir;
        dir.write("r.txt", lineas(4));
        EXPECT_TRUE(cortarArchivo(dir.path().string() + "/", "r.txt", cantCorte).empty()) << cantCorte;
        EXPECT_FALSE(std::filesystem::exists(dir.file("r.txt.1"))) << cantCorte;
    }
}

TEST(JniCortarArchivo, MissingInputLeavesAnEmptyFirstPart) {
    TempDir dir;
    CaptureStdout();
    // A missing input prints the tools' message and returns no paths, yet the first part is
    // created empty.
    EXPECT_TRUE(cortarArchivo(dir.path().string() + "/", "falta.txt", 2).empty());
    EXPECT_EQ(salidaCapturada(), "Error: No se encontr el archivo.\n");
    EXPECT_EQ(dir.read("falta.txt.1"), "");
}

TEST(JniCortarArchivo, UnwritablePartGivesNoPaths) {
    TempDir dir;
    dir.write("r.txt", lineas(4));
    // A folder standing where part 2 goes makes the whole call return no paths, even though part 1
    // could be written.
    std::filesystem::create_directory(dir.file("r.txt.2"));  // part 2 cannot be created
    EXPECT_TRUE(cortarArchivo(dir.path().string() + "/", "r.txt", 2).empty());
}

TEST(JniContarFilas, CountsLinesAndPrintsThem) {
    struct {
        std::string contenido;
        int filas;
    } cases[] = {
        {"", 0},           {"\n", 1},           {"a\nb\nc", 3},
        {"a\nb\nc\n", 3},  {"\n\n\n", 3},       {std::string(5000, 'x'), 1},
        {"a\r\nb\r\n", 2}, {"a\n\x1A\nb\n", 1},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string ruta = dir.write("f.txt", c.contenido);
        CaptureStdout();
        // The input is cut to 20 bytes in the failure message so that the 5000-byte case stays
        // readable.
        EXPECT_EQ(contarFilas(ruta), c.filas) << c.contenido.substr(0, 20);
        EXPECT_EQ(salidaCapturada(), "Numero de Lineas en " + ruta + ": " + std::to_string(c.filas) + "\n");
    }
}

TEST(JniContarFilas, MissingFile) {
    TempDir dir;
    CaptureStdout();
    // A missing file gives -1 and prints only the tools' message, not a count.
    EXPECT_EQ(contarFilas(dir.file("falta.txt")), -1);
    EXPECT_EQ(salidaCapturada(), "Error: No se encontr el archivo.\n");
}

// Every line, a last one without a line end included; a final line end adds no empty line.
TEST(JniLlenarLista, EveryLineTheLastOneToo) {
    struct {
        std::string contenido;
        std::vector<std::string> lista;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\nb", {"a", "b"}},
        {"a\nb\r", {"a", "b\r"}},
        {"a\nb\x1A\n", {"a", "b"}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"a\r\nb\r\r\n", {"a", "b\r"}},
        {"b\na\na\n", {"b", "a", "a"}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string ruta = dir.write("f.txt", c.contenido);
        CaptureStdout();
        EXPECT_EQ(llenarLista(ruta.c_str()), c.lista) << c.contenido;
        EXPECT_EQ(salidaCapturada(), "\nNumero de lineas del: " + std::to_string(c.lista.size()) + "\n");
    }
    CaptureStdout();
    // A missing file gives an empty list and the message instead of the count.
    EXPECT_TRUE(llenarLista("/nonexistent/f.txt").empty());
    EXPECT_EQ(salidaCapturada(), "Error: No se encontr el archivo.\n");
}

TEST(JniDiff, MultisetDifferenceSorted) {
    struct {
        std::string a, b, salida;
    } cases[] = {
        {"b\na\na\n", "a\n", "a\r\nb\r\n"},
        {"x\nx\ny\n", "x\n", "x\r\ny\r\n"},
        {"b\na\nB\n", "", "B\r\na\r\nb\r\n"},
        {"a\nb\nc", "a\n", "b\r\nc\r\n"},  // the last line without a line end is a line too
        {"ab\na\n", "", "a\r\nab\r\n"},
        {"100%\n", "", "100%\r\n"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        diff(dir.write("a", c.a), dir.write("b", c.b), dir.file("s"));
        EXPECT_EQ(dir.read("s"), c.salida) << c.a << " - " << c.b;
    }
}

TEST(JniDiff, MissingInputs) {
    TempDir dir;
    dir.write("a", "b\na\n");
    CaptureStdout();
    diff(dir.file("falta"), dir.file("a"), dir.file("s1"));
    diff(dir.file("a"), dir.file("falta"), dir.file("s2"));
    // A missing first input prints the message before the second input's count and leaves the
    // output empty; a missing second input subtracts nothing, so the output is the first input
    // sorted.
    EXPECT_EQ(salidaCapturada(),
              "Error: No se encontr el archivo.\n\nNumero de lineas del: 2\n"
              "\nNumero de lineas del: 2\nError: No se encontr el archivo.\n");
    EXPECT_EQ(dir.read("s1"), "");
    EXPECT_EQ(dir.read("s2"), "a\r\nb\r\n");
}

TEST(JniInterseccion, ShortComparisonLine) {
    // NUM_TICKET is read by lineaComparacionCorta and appears after the joined key; it is cleared
    // at the end so no other test sees it.
    NUM_TICKET = "T1";
    std::string linea = registro(40, {{1, "20100070970"}, {7, "01"}, {8, "F001"}, {9, "00123"}, {28, ""}});
    // The joined key is field 1, fields 7 and 8, and field 9 zero-padded to ten digits ("00123"
    // becomes "0000000123"); the second argument follows the ticket, and the empty field 28 is
    // written as "0".
    std::string esperada =
        "20100070970|c3|20100070970"
        "01"
        "F001"
        "0000000123|T1|7|c2|01|F001|00123|c5|c6|";
    for (int n = 10; n <= 27; ++n) esperada += "c" + std::to_string(n) + "|";
    esperada += "0|c33|1|0|0||0||0|";
    EXPECT_EQ(lineaComparacionCorta(linea, 7), esperada);

    // A field 28 that is not exactly empty is written as it is.
    EXPECT_NE(lineaComparacionCorta(registro(33, {{28, "3.512"}}), 1).find("|c27|3.512|c33|1|0|0||0||0|"),
              std::string::npos);
    // A line of fewer than 33 fields: the fields it lacks are empty.
    EXPECT_EQ(lineaComparacionCorta("R|N|P", 1),
              "R|P|R0000000000|T1|1|N||||||" + std::string(18, '|') + "0||1|0|0||0||0|");
    NUM_TICKET.clear();
}

TEST(JniInterseccion, WritesPlainAndShortLinesAndKeepsTheTicket) {
    TempDir dir;
    const std::string l1 = registro(33, {{1, "R"}, {9, "9"}});
    const std::string l2 = registro(33, {{1, "Q"}, {9, "8"}});
    // The two files share l1 and l2 in different orders; "solo-a" and "solo-b" are each in one
    // file only.
    dir.write("a", l1 + "\n" + l2 + "\nsolo-a\n");
    dir.write("b", "solo-b\n" + l2 + "\n" + l1 + "\n");
    CaptureStdout();
    interseccion(dir.file("a"), dir.file("b"), dir.file("s"), "TK");
    EXPECT_EQ(salidaCapturada(), "\nNumero de lineas del: 3\n\nNumero de lineas del: 3\n");
    EXPECT_EQ(NUM_TICKET, "TK");
    EXPECT_EQ(dir.read("s.txt"), l2 + "\r\n" + l1 + "\r\n");  // "Q..." sorts before "R..."
    // The short lines take their numbers 1 and 2 from the sorted order of the common lines, not
    // from their order in either input.
    EXPECT_EQ(dir.read("s"), lineaComparacionCorta(l2, 1) + "\r\n" + lineaComparacionCorta(l1, 2) + "\r\n");
    EXPECT_NE(dir.read("s").find("|TK|1|"), std::string::npos);

    // With a missing input both outputs are created empty, and NUM_TICKET takes the new ticket ""
    // all the same.
    interseccion(dir.file("falta"), dir.file("b"), dir.file("t"), "");
    EXPECT_EQ(NUM_TICKET, "");
    EXPECT_EQ(dir.read("t"), "");
    EXPECT_EQ(dir.read("t.txt"), "");
}

TEST(JniCompararArchivos, SignedDifferencesAndCommonLines) {
    struct {
        std::string a, b, diferencias, comunes;
    } cases[] = {
        {"x\ny\n", "y\nx\n", "", "x\r\ny\r\n"},
        {"b\na\n", "d\nc\n", "-a\r\n-b\r\n+c\r\n+d\r\n", ""},
        {"a\na\nb\n", "a\nc\n", "-a\r\n-b\r\n+c\r\n", "a\r\n"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string a = dir.write("a", c.a), b = dir.write("b", c.b);
        CaptureStdout();
        compararArchivos(a, b, dir.file("s3"), dir.file("s4"));
        // Counting LF bytes gives the expected line count only because every input here ends with
        // LF.
        const auto cuenta = [](const std::string& s) {
            return std::to_string(std::count(s.begin(), s.end(), '\n'));
        };
        EXPECT_EQ(salidaCapturada(), "s1" + a + "\ns2" + b + "\ns3" + dir.file("s3") + "\ns4" +
                                         dir.file("s4") + "\n\nNumero de lineas del: " + cuenta(c.a) +
                                         "\n\nNumero de lineas del: " + cuenta(c.b) +
                                         "\nfinalizado\nInicia Proceso de comparacion: finalizado");
        EXPECT_EQ(dir.read("s3"), c.diferencias) << c.a << " vs " << c.b;
        EXPECT_EQ(dir.read("s4"), c.comunes) << c.a << " vs " << c.b;
    }
}
