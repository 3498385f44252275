// The tools "wc", "split", "join" and "enum" run from the command line.
#include <filesystem>

#include "Programa.h"

namespace fs = std::filesystem;

namespace {

using Lineas = std::vector<std::string>;

// "L1\n".."Ln\n" (the line end of the last one only when `finDeLinea`).
std::string lineas(int desde, int hasta, bool finDeLinea = true) {
    // Each line is "L" plus its number; the conditional adds "\n" after every line before `hasta`,
    // and after the last only when finDeLinea. For example, lineas(1, 3, false) gives
    // "L1\nL2\nL3", and desde greater than hasta gives "".
    std::string s;
    for (int i = desde; i <= hasta; ++i) s += "L" + std::to_string(i) + (i < hasta || finDeLinea ? "\n" : "");
    return s;
}

// The same lines as written by the program: CR LF after each.
std::string lineasCrLf(int desde, int hasta) {
    std::string s;
    // When hasta is desde - 1 the loop never runs and the result is "", which is how the split
    // table expects a piece with 0 lines.
    for (int i = desde; i <= hasta; ++i) s += "L" + std::to_string(i) + "\r\n";
    return s;
}

std::string unir(const Lineas& campos) {
    std::string s;
    // A bar goes only between fields, never before the first or after the last: {"a", "", "b"}
    // gives "a||b", and an empty vector gives "".
    for (size_t i = 0; i < campos.size(); ++i) s += (i ? "|" : "") + campos[i];
    return s;
}

// The cases pin the counting rules. Text after the last line end still counts as a line, and a
// final line end adds none. CR LF counts once. Counting stops at the 0x1A byte, so "a\nb\x1A\nc\n"
// gives 2. A 200000-byte line still counts as one.
TEST_F(Cli, WcCuentaLasLineas) {
    struct {
        std::string bytes;
        std::string cuenta;
    } casos[] = {
        {"a\nb\nc", "3"},
        {"a\nb\nc\n", "3"},
        {"\n", "1"},
        {"", "0"},
        {"a\r\nb\r\n", "2"},
        {"\n\n\n", "3"},
        {"a\nb\x1A\nc\n", "2"},
        {std::string(200000, 'x') + "\ny", "2"},
    };
    for (const auto& c : casos) {
        // The log is cleared for each case so that log() holds only this run; inicioLog(3, ...)
        // because the count includes the program's own name.
        borrarLog();
        escribir("reg.txt", c.bytes);
        Salida s = ejecutar({"wc", "reg.txt"});
        // Only the size, and below only the first 20 bytes, go into failure messages, since the
        // last case is 200000 bytes long.
        EXPECT_EQ(s.estado, 0) << c.bytes.size();
        EXPECT_EQ(s.out, c.cuenta) << c.bytes.substr(0, 20);
        EXPECT_EQ(s.err, "");
        Lineas esperado = inicioLog(3, "wc");
        esperado.push_back("WC total de lineas " + c.cuenta);
        esperado.push_back(kCierreLog);
        EXPECT_EQ(log(), esperado);
    }
}

TEST_F(Cli, WcDeArchivoFaltanteSoloLoRegistra) {
    Salida s = ejecutar({"wc", "noexiste.txt"});
    EXPECT_EQ(s.estado, 255);
    EXPECT_EQ(s.out + s.err, "");
    // There is no closing line: a failed run logs the error and stops before kCierreLog.
    Lineas esperado = inicioLog(3, "wc");
    esperado.push_back("ERROR:No se encontro el archivo.noexiste.txt");
    EXPECT_EQ(log(), esperado);
}

// A folder opens on some systems but cannot be read: reported, never counted as empty. On Windows a
// folder does not open at all: each tool reports it as it reports a missing file of that name.
TEST_F(Cli, EntradaQueNoSePuedeLeer) {
    fs::create_directory(trabajo() / "carpeta");
    if (kProgramaWindows) {
        // On Windows each tool runs twice, first with the folder present and then with it removed.
        // Both runs must agree in status, both streams and the log.
        for (std::vector<std::string> args : {std::vector<std::string>{"wc", "carpeta"},
                                              {"split", "carpeta", "5"},
                                              {"diff", "carpeta", "carpeta", "dif.txt"},
                                              {"enum", "carpeta"}}) {
            // The folder is created again here because the end of each pass removes it for the run
            // without the folder.
            fs::create_directory(trabajo() / "carpeta");
            borrarLog();
            const Salida s = ejecutar(args);
            const Lineas registro = log();
            fs::remove(trabajo() / "carpeta");
            borrarLog();
            const Salida faltante = ejecutar(args);
            EXPECT_EQ(s.estado, faltante.estado) << args[0];
            EXPECT_NE(s.estado, 0) << args[0];
            EXPECT_EQ(s.out, faltante.out) << args[0];
            EXPECT_EQ(s.err, faltante.err) << args[0];
            EXPECT_EQ(registro, log()) << args[0];
            EXPECT_FALSE(existe("dif.txt"));
            EXPECT_FALSE(existe("carpeta1")) << args[0];
        }
        return;
    }
    for (std::vector<std::string> args : {std::vector<std::string>{"wc", "carpeta"},
                                          {"split", "carpeta", "5"},
                                          {"diff", "carpeta", "carpeta", "dif.txt"}}) {
        // On other systems every tool must fail with 255 and name the folder on standard error,
        // and diff must not create its output.
        Salida s = ejecutar(args);
        EXPECT_EQ(s.estado, 255) << args[0];
        EXPECT_NE(s.err.find("carpeta"), std::string::npos) << args[0] << ": " << s.err;
        EXPECT_FALSE(existe("dif.txt"));
        EXPECT_FALSE(existe("carpeta1")) << args[0];  // a cut that could not read leaves no piece
    }
    Salida s = ejecutar({"enum", "carpeta"});
    EXPECT_EQ(s.estado, 255);
    // rfind(..., 0) == 0 checks that the message starts with this text, whatever follows it.
    EXPECT_EQ(s.err.rfind("ERROR:No se pudo leer el archivo carpeta", 0), 0u) << s.err;
}

// The cut table with size 5: the pieces' line counts and the printed result.
TEST_F(Cli, SplitCortaSegunLaTabla) {
    // piezas gives the line count of each piece in order. The first piece takes 4 lines and later
    // ones 5, and an input ending in a line end after a full piece adds one empty piece. Empty
    // input lines never reach a piece, since each piece must hold consecutive L lines.
    struct {
        std::string entrada;
        std::vector<int> piezas;
    } casos[] = {
        {lineas(1, 10), {4, 5, 1}},
        {lineas(1, 9), {4, 5, 0}},
        {lineas(1, 9, false), {4, 5}},
        {lineas(1, 4), {4, 0}},
        {lineas(1, 4, false), {4}},
        {lineas(1, 5), {4, 1}},
        {lineas(1, 4) + "\n" + lineas(5, 10), {4, 0, 5, 1}},
        {"\n" + lineas(1, 9), {0, 4, 5, 0}},
        {"", {0}},
    };
    for (const auto& c : casos) {
        fs::remove_all(trabajo());
        fs::create_directories(trabajo());
        borrarLog();
        escribir("reg.txt", c.entrada);
        Salida s = ejecutar({"split", "reg.txt", "5"});
        EXPECT_EQ(s.estado, 0) << c.entrada;
        EXPECT_EQ(s.out, std::to_string(c.piezas.size())) << c.entrada;
        int siguiente = 1;
        for (size_t k = 0; k < c.piezas.size(); ++k) {
            const std::string pieza = "reg.txt" + std::to_string(k + 1);
            // For {4, 5, 1}, siguiente runs 1, 5, 10, so reg.txt2 must be lineasCrLf(5, 9), and
            // reg.txt3 must be "L10\r\n".
            EXPECT_EQ(leer(pieza), lineasCrLf(siguiente, siguiente + c.piezas[k] - 1)) << c.entrada << pieza;
            siguiente += c.piezas[k];
        }
        EXPECT_FALSE(existe("reg.txt" + std::to_string(c.piezas.size() + 1))) << c.entrada;
        // The count is 4: the program name plus the three arguments.
        Lineas esperado = inicioLog(4, "split");
        for (const char* t : {"split inicia ", "Inicia Corte:reg.txt", "split finaliza ", kCierreLog}) {
            esperado.push_back(t);
        }
        EXPECT_EQ(log(), esperado);
    }
}

TEST_F(Cli, SplitDeTamano1YNegativo) {
    escribir("reg.txt", "a\nb\nc\n");
    // With size 1, the three lines each land in their own piece, and the final line end adds a
    // fourth, empty piece.
    Salida s = ejecutar({"split", "reg.txt", "1"});
    EXPECT_EQ(s.out, "4");
    EXPECT_EQ(leer("reg.txt1") + "/" + leer("reg.txt2") + "/" + leer("reg.txt3") + "/" + leer("reg.txt4"),
              "a\r\n/b\r\n/c\r\n/");
    escribir("reg.txt", lineas(1, 10));
    // A negative size cuts as its absolute value: 10 lines give 4, 5 and 1, with reg.txt2 holding
    // L5 to L9.
    s = ejecutar({"split", "reg.txt", "-5"});
    EXPECT_EQ(s.estado, 0);
    EXPECT_EQ(s.out, "3");
    EXPECT_EQ(leer("reg.txt2"), lineasCrLf(5, 9));
}

TEST_F(Cli, SplitNumeraSoloConS) {
    // An empty line takes no number: the sixth non-empty line is L6 wherever it lands.
    escribir("reg.txt", lineas(1, 3) + "\n" + lineas(4, 12));
    // With "s" each written line starts with its number and "<".
    Salida s = ejecutar({"split", "reg.txt", "5", "s"});
    EXPECT_EQ(s.out, "3");
    EXPECT_EQ(leer("reg.txt1"), "1<L1\r\n2<L2\r\n3<L3\r\n4<L4\r\n");
    EXPECT_EQ(leer("reg.txt2"), "5<L5\r\n6<L6\r\n7<L7\r\n8<L8\r\n9<L9\r\n");
    EXPECT_EQ(leer("reg.txt3"), "10<L10\r\n11<L11\r\n12<L12\r\n");
    // Any other fourth argument, including "S" and the empty string, leaves the lines unnumbered;
    // each run writes reg.txt1 again, so the check sees that run's piece.
    for (std::string otro : {"S", "n", "si", ""}) {
        s = ejecutar({"split", "reg.txt", "5", otro});
        EXPECT_EQ(leer("reg.txt1"), lineasCrLf(1, 4)) << otro;
    }
}

TEST_F(Cli, SplitDeArchivoFaltante) {
    Salida s = ejecutar({"split", "noexiste.txt", "5"});
    // This message goes to standard output, not to standard error, and the log ends after "Inicia
    // Corte" with no error or closing line.
    EXPECT_EQ(s.estado, 255);
    EXPECT_EQ(s.out, "Error: No se encontr el archivo.\n");
    EXPECT_FALSE(existe("noexiste.txt1"));
    Lineas esperado = inicioLog(4, "split");
    esperado.push_back("split inicia ");
    esperado.push_back("Inicia Corte:noexiste.txt");
    EXPECT_EQ(log(), esperado);
}

TEST_F(Cli, SplitConPiezaQueNoSePuedeCrear) {
    escribir("reg.txt", lineas(1, 10));
    // A folder named like the second piece makes that piece impossible to write.
    fs::create_directory(trabajo() / "reg.txt2");
    Salida s = ejecutar({"split", "reg.txt", "5"});
    EXPECT_EQ(s.estado, 255);
    EXPECT_EQ(s.out, "");
    EXPECT_EQ(s.err.rfind("ERROR:No se pudo escribir el archivo reg.txt2", 0), 0u) << s.err;
    EXPECT_EQ(log().back().rfind("ERROR:No se pudo escribir el archivo reg.txt2", 0), 0u);
    // The failed cut removes the piece it had written; the folder in a piece's place stays.
    EXPECT_FALSE(existe("reg.txt1"));
    EXPECT_TRUE(fs::is_directory(trabajo() / "reg.txt2"));
}

TEST_F(Cli, JoinSaltaLaPiezaFaltante) {
    escribir("out1.PAR", "a\r\n\nb\n");
    escribir("out3.PAR", "c");
    // Each [N] in the pattern takes a number from 1 to 3. The missing out2.PAR is reported on
    // standard output and the run still ends with status 0.
    Salida s = ejecutar({"join", "todo.PAR", "out[N].PAR", "3"});
    EXPECT_EQ(s.estado, 0);
    EXPECT_EQ(s.out, "No encontrado el archivo out2.PAR\n");
    // Empty lines are dropped, LF and CR LF ends both become CR LF, and the last line "c" gets CR
    // LF though it had none.
    EXPECT_EQ(leer("todo.PAR"), "a\r\nb\r\nc\r\n");
    Lineas esperado = inicioLog(5, "join");
    for (const char* t : {"join inicia ", "join finaliza ", kCierreLog}) esperado.push_back(t);
    EXPECT_EQ(log(), esperado);

    // With a count of 0 no piece is read, yet the output file is still created, and it is empty.
    s = ejecutar({"join", "vacio.PAR", "out[N].PAR", "0"});
    EXPECT_EQ(s.estado, 0);
    EXPECT_EQ(s.out, "");
    EXPECT_EQ(leer("vacio.PAR"), "");
    EXPECT_TRUE(existe("vacio.PAR"));
}

TEST_F(Cli, JoinReemplazaSoloElPrimerN) {
    escribir("p1[N]", "uno\n");
    // Only the first [N] is replaced, so the one piece read is "p1[N]".
    Salida s = ejecutar({"join", "todo", "p[N][N]", "1"});
    EXPECT_EQ(s.estado, 0);
    EXPECT_EQ(leer("todo"), "uno\r\n");
}

TEST_F(Cli, JoinRechazaPatronSinN) {
    escribir("out1.PAR", "a\n");
    // A pattern without [N] is rejected before the output is created, with the message on standard
    // error and as the last log line.
    Salida s = ejecutar({"join", "todo.PAR", "out1.PAR", "1"});
    EXPECT_EQ(s.estado, 255);
    EXPECT_EQ(s.out, "");
    EXPECT_EQ(s.err, "ERROR:El patron de union no contiene [N]: out1.PAR\n");
    EXPECT_FALSE(existe("todo.PAR"));
    EXPECT_EQ(log().back(), "ERROR:El patron de union no contiene [N]: out1.PAR");
}

TEST_F(Cli, JoinConSalidaQueNoSePuedeEscribir) {
    escribir("out1.PAR", "a\n");
    // One path lies in a folder that does not exist; writes to /dev/full fail once data reaches
    // it.
    for (std::string salida : {"nodir/todo.PAR", "/dev/full"}) {
        if (kProgramaWindows && salida == "/dev/full") continue;  // /dev/full: the Linux program only
        Salida s = ejecutar({"join", salida, "out[N].PAR", "1"});
        EXPECT_EQ(s.estado, 255) << salida;
        EXPECT_EQ(s.err.rfind("ERROR:No se pudo escribir el archivo " + salida, 0), 0u) << s.err;
    }
}

TEST_F(Cli, EnumNumeraYRellena) {
    // The fields per row are 31, 32, 60 and 32, and all fields of vacioAlInicio are empty.
    Lineas con30(31, "f"), con31(32, "f"), con60(60, "g"), vacioAlInicio(32, "");
    for (Lineas* l : {&con31, &vacioAlInicio}) {
        (*l)[6] = "1";
        (*l)[7] = "F1";
        (*l)[8] = "123";
    }
    con31[0] = "20000000001";
    con31[3] = "viejo";
    con60[0] = "20000000001";
    con60[6] = "01";
    con60[7] = "FF001";
    con60[8] = "12345678901";
    // The input mixes LF and CR LF ends and has runs of empty lines. The expected output numbers
    // only the five non-empty rows, 1 to 5, and ends each with CR LF.
    escribir("reg.txt", "a|b\n\n" + unir(con30) + "\r\n" + unir(con31) + "\n\n\n" + unir(vacioAlInicio) +
                            "\n" + unir(con60));

    Salida s = ejecutar({"enum", "reg.txt"});
    EXPECT_EQ(s.estado, 0);
    EXPECT_EQ(s.out + s.err, "");

    Lineas con31Clave = con31, vacioClave = vacioAlInicio, con60Clave = con60;
    // The 32- and 60-field rows get a key in field 3, replacing "viejo"; the 31-field row does
    // not. From this row: field 0 zero-padded to 11 ("20000000001"), field 6 to 2 ("01"), field 7
    // to 4 ("00F1"), field 8 to 10 ("0000000123").
    con31Clave[3] = "200000000010100F10000000123";
    vacioClave[3] = "000000000000100F10000000123";
    // Longer values keep their last digits: "FF001" gives "F001" and "12345678901" gives
    // "2345678901".
    con60Clave[3] = "2000000000101F0012345678901";
    // Short rows are padded with bars to 51 fields, counting the number. "1|a|b" has 3 and gets 48
    // more; con30 has 1+31 and gets 19. The 61-field row gets none.
    const std::string esperado = "1|a|b" + std::string(48, '|') + "\r\n" +  //
                                 "2|" + unir(con30) + std::string(19, '|') + "\r\n" + "3|" +
                                 unir(con31Clave) + std::string(18, '|') + "\r\n" + "4|" + unir(vacioClave) +
                                 std::string(18, '|') + "\r\n" + "5|" + unir(con60Clave) + "\r\n";
    EXPECT_EQ(leer("reg.txt.enu"), esperado);

    Lineas log_ = inicioLog(3, "enum");
    log_.push_back("inicia enumeracion ");
    // The enum log has no kCierreLog line even on success.
    log_.push_back("fin enumeracion  ");
    EXPECT_EQ(log(), log_);
}

TEST_F(Cli, EnumDeArchivoFaltante) {
    Salida s = ejecutar({"enum", "noexiste.txt"});
    // A missing input gives status 1 and a message without a line end on standard output, yet
    // leaves an empty .enu file and logs as a success does.
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.out, "no existe archivo...");
    EXPECT_TRUE(existe("noexiste.txt.enu"));
    EXPECT_EQ(leer("noexiste.txt.enu"), "");
    Lineas esperado = inicioLog(3, "enum");
    esperado.push_back("inicia enumeracion ");
    esperado.push_back("fin enumeracion  ");
    EXPECT_EQ(log(), esperado);
}

TEST_F(Cli, EnumConSalidaQueNoSePuedeCrear) {
    escribir("reg.txt", "a|b\n");
    // A folder with the output's name makes the .enu file impossible to create.
    fs::create_directory(trabajo() / "reg.txt.enu");
    Salida s = ejecutar({"enum", "reg.txt"});
    EXPECT_EQ(s.estado, 255);
    EXPECT_EQ(s.out, "");
    EXPECT_EQ(s.err.rfind("ERROR:No se pudo escribir el archivo reg.txt.enu", 0), 0u) << s.err;
}

}  // namespace
