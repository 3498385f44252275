// The tools "join", "split" and "enum" with an output that is one of their own inputs: the same name, a
// "./" spelling, a hard link or a symbolic link. No input line is lost before it is read; an output
// reached through a symbolic link keeps its link, and the file it leads to gets the output.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "Programa.h"

namespace fs = std::filesystem;

namespace {

struct Archivo {
    std::string nombre;
    std::string bytes;
};

// A second name for a file: a hard link, or a symbolic link when `simbolico`.
struct Enlace {
    std::string nombre;
    std::string destino;
    bool simbolico = false;
};

struct Caso {
    std::string descripcion;
    std::vector<Archivo> antes;
    std::vector<Enlace> enlaces;
    std::vector<std::string> args;
    std::string out;
    std::vector<Archivo> despues;  // every file of the folder afterwards, with its exact bytes
};

const std::string kP1 = "a1\na2\n", kP2 = "b1\n", kP3 = "c1";
const std::vector<Archivo> kPiezas = {{"five.txt1", kP1}, {"five.txt2", kP2}, {"five.txt3", kP3}};
const std::string kUnidas = "a1\r\na2\r\nb1\r\nc1\r\n";
const std::string kRegistro = "l1\n\nl2\nl3\r\nl4\nl5\nl6\n";
const std::string kRegistroEnu =
    "1|a|b" + std::string(48, '|') + "\r\n" + "2|c" + std::string(49, '|') + "\r\n";

std::vector<Archivo> con(std::vector<Archivo> archivos, const std::vector<Archivo>& mas) {
    archivos.insert(archivos.end(), mas.begin(), mas.end());
    return archivos;
}

TEST_F(Cli, SalidaQueEsUnaEntradaNoPierdeLineas) {
    const Caso casos[] = {
        {"join into piece 1 by its name",
         kPiezas,
         {},
         {"join", "five.txt1", "five.txt[N]", "3"},
         "",
         {{"five.txt1", kUnidas}, {"five.txt2", kP2}, {"five.txt3", kP3}}},
        {"join into piece 1 spelt ./",
         kPiezas,
         {},
         {"join", "./five.txt1", "five.txt[N]", "3"},
         "",
         {{"five.txt1", kUnidas}, {"five.txt2", kP2}, {"five.txt3", kP3}}},
        {"join into piece 2, the pattern spelt ./",
         kPiezas,
         {},
         {"join", "five.txt2", "./five.txt[N]", "3"},
         "",
         {{"five.txt1", kP1}, {"five.txt2", kUnidas}, {"five.txt3", kP3}}},
        {"join into the last piece, another piece missing",
         {{"five.txt1", kP1}, {"five.txt3", kP3}},
         {},
         {"join", "five.txt3", "five.txt[N]", "3"},
         "No encontrado el archivo five.txt2\n",
         {{"five.txt1", kP1}, {"five.txt3", "a1\r\na2\r\nc1\r\n"}}},
        {"join into a hard link of piece 2",
         kPiezas,
         {{"todo.txt", "five.txt2"}},
         {"join", "todo.txt", "five.txt[N]", "3"},
         "",
         con(kPiezas, {{"todo.txt", kUnidas}})},
        {"join into a symbolic link to piece 1",
         kPiezas,
         {{"todo.txt", "five.txt1", true}},
         {"join", "todo.txt", "five.txt[N]", "3"},
         "",
         {{"five.txt1", kUnidas}, {"five.txt2", kP2}, {"five.txt3", kP3}, {"todo.txt", kUnidas}}},
        {"join into a symbolic link to another file",
         con(kPiezas, {{"otro.txt", "viejo\n"}}),
         {{"todo.txt", "otro.txt", true}},
         {"join", "todo.txt", "five.txt[N]", "3"},
         "",
         con(kPiezas, {{"otro.txt", kUnidas}, {"todo.txt", kUnidas}})},
        {"join into a symbolic link that leads to no file yet",
         kPiezas,
         {{"todo.txt", "nuevo.txt", true}},
         {"join", "todo.txt", "five.txt[N]", "3"},
         "",
         con(kPiezas, {{"nuevo.txt", kUnidas}, {"todo.txt", kUnidas}})},
        {"join whose piece 2 is a symbolic link to the output",
         {{"five.txt1", kP1}, {"todo.txt", "viejo\n"}},
         {{"five.txt2", "todo.txt", true}},
         {"join", "todo.txt", "five.txt[N]", "2"},
         "",
         {{"five.txt1", kP1}, {"five.txt2", "a1\r\na2\r\nviejo\r\n"}, {"todo.txt", "a1\r\na2\r\nviejo\r\n"}}},
        {"join whose piece 3 is a hard link of the output",
         {{"five.txt1", kP1}, {"five.txt2", kP2}, {"todo.txt", kP3}},
         {{"five.txt3", "todo.txt"}},
         {"join", "todo.txt", "five.txt[N]", "3"},
         "",
         con(kPiezas, {{"todo.txt", kUnidas}})},
        {"split whose piece 1 is a hard link of the input",
         {{"reg", kRegistro}},
         {{"reg1", "reg"}},
         {"split", "reg", "3"},
         "3",
         {{"reg", kRegistro}, {"reg1", "l1\r\nl2\r\n"}, {"reg2", "l3\r\nl4\r\nl5\r\n"}, {"reg3", "l6\r\n"}}},
        {"split whose piece 2 is a symbolic link to the input",
         {{"reg", kRegistro}},
         {{"reg2", "reg", true}},
         {"split", "reg", "3"},
         "3",
         {{"reg", "l3\r\nl4\r\nl5\r\n"},
          {"reg1", "l1\r\nl2\r\n"},
          {"reg2", "l3\r\nl4\r\nl5\r\n"},
          {"reg3", "l6\r\n"}}},
        {"split with numbers whose piece 1 is a hard link of the input",
         {{"reg", kRegistro}},
         {{"reg1", "reg"}},
         {"split", "reg", "4", "s"},
         "2",
         {{"reg", kRegistro}, {"reg1", "1<l1\r\n2<l2\r\n3<l3\r\n"}, {"reg2", "4<l4\r\n5<l5\r\n6<l6\r\n"}}},
        {"enum whose output is a hard link of the input",
         {{"reg", "a|b\n\nc"}},
         {{"reg.enu", "reg"}},
         {"enum", "reg"},
         "",
         {{"reg", "a|b\n\nc"}, {"reg.enu", kRegistroEnu}}},
        {"enum whose output is a symbolic link to the input",
         {{"reg", "a|b\n\nc"}},
         {{"reg.enu", "reg", true}},
         {"enum", "reg"},
         "",
         {{"reg", kRegistroEnu}, {"reg.enu", kRegistroEnu}}},
    };
    for (const Caso& c : casos) {
        // The Windows program (under wine) sees a Linux symbolic link as the file it leads to, not as a
        // link: those cases are the Linux program's.
        if (kProgramaWindows &&
            std::any_of(c.enlaces.begin(), c.enlaces.end(), [](const Enlace& e) { return e.simbolico; }))
            continue;
        fs::remove_all(trabajo());
        fs::create_directories(trabajo());
        for (const Archivo& a : c.antes) escribir(a.nombre, a.bytes);
        for (const Enlace& e : c.enlaces) {
            if (e.simbolico) {
                fs::create_symlink(e.destino, trabajo() / e.nombre);
            } else {
                fs::create_hard_link(trabajo() / e.destino, trabajo() / e.nombre);
            }
        }
        const Salida s = ejecutar(c.args);
        EXPECT_EQ(s.estado, 0) << c.descripcion << ": " << s.err;
        EXPECT_EQ(s.out, c.out) << c.descripcion;
        EXPECT_EQ(s.err, "") << c.descripcion;
        std::set<std::string> esperados, hallados;
        for (const Archivo& a : c.despues) {
            esperados.insert(a.nombre);
            EXPECT_EQ(leer(a.nombre), a.bytes) << c.descripcion << ": " << a.nombre;
        }
        for (const auto& entrada : fs::directory_iterator(trabajo())) {
            hallados.insert(entrada.path().filename().string());
        }
        EXPECT_EQ(hallados, esperados) << c.descripcion;  // nothing left behind
        for (const Enlace& e : c.enlaces)
            EXPECT_EQ(fs::is_symlink(trabajo() / e.nombre), e.simbolico) << c.descripcion << ": " << e.nombre;
    }
}

// An output that is an input, under a name of 251 bytes (near the 255-byte limit of a name): its file
// apart has a short name of its own, so the join is made and nothing is left beside it.
TEST_F(Cli, SalidaQueEsUnaEntradaDeNombreLargo) {
    QUARN_SOLO_LINUX("a name of 251 bytes, longer than a Windows path allows here");
    const std::string largo(250, 'p');
    escribir(largo + "1", kP1);
    escribir(largo + "2", kP2);
    const Salida s = ejecutar({"join", largo + "1", largo + "[N]", "2"});
    EXPECT_EQ(s.estado, 0) << s.err;
    EXPECT_EQ(s.out, "");
    EXPECT_EQ(s.err, "");
    EXPECT_EQ(leer(largo + "1"), "a1\r\na2\r\nb1\r\n");
    EXPECT_EQ(leer(largo + "2"), kP2);
    EXPECT_EQ(std::distance(fs::directory_iterator(trabajo()), {}), 2);
}

// A join whose piece is a symbolic link to the output, which does not exist yet: creating the output
// brings the piece into existence. The join reads that piece as the empty file it then is and ends; the
// output holds piece 1 (larger than the writer's buffer, so that it reaches the file before the piece
// is read).
TEST_F(Cli, UnionQueCreaUnaDeSusPiezas) {
    QUARN_SOLO_LINUX("symbolic links");
    std::string p1, unida;
    for (int i = 0; i < 300000; ++i) {
        p1 += "linea " + std::to_string(i) + "\n";
        unida += "linea " + std::to_string(i) + "\r\n";
    }
    escribir("p1", p1);
    fs::create_symlink("o", trabajo() / "p2");
    const Salida s = ejecutar({"join", "o", "p[N]", "2"});
    EXPECT_EQ(s.estado, 0) << s.err;
    EXPECT_EQ(s.err, "");
    EXPECT_TRUE(leer("o") == unida) << leer("o").size();
    EXPECT_TRUE(fs::is_symlink(trabajo() / "p2"));
    EXPECT_EQ(std::distance(fs::directory_iterator(trabajo()), {}), 3);
}

// An output that cannot be written where the file apart would go (the folder is immutable) or at all
// (the file is immutable): the failure names the output as given, never a file apart, the status is -1,
// the inputs keep their bytes and nothing is left beside them.
TEST_F(Cli, SalidaAparteQueFallaNombraElDestino) {
    QUARN_SOLO_LINUX("files and folders are made immutable with chattr");
    const struct {
        const char* inmutable;  // "": the folder
        const char* motivo;
    } casos[] = {{"", "cannot write five.txt1: Operation not permitted"},
                 {"five.txt1", "cannot open five.txt1: Operation not permitted"}};
    for (const auto& c : casos) {
        fs::remove_all(trabajo());
        fs::create_directories(trabajo());
        for (const Archivo& a : kPiezas) escribir(a.nombre, a.bytes);
        const fs::path inmutable = trabajo() / c.inmutable;
        if (std::system(("chattr +i '" + inmutable.string() + "' 2>/dev/null").c_str()) != 0)
            GTEST_SKIP() << "chattr +i is not available here";
        const Salida s = ejecutar({"join", "five.txt1", "five.txt[N]", "3"});
        (void)std::system(("chattr -i '" + inmutable.string() + "'").c_str());
        EXPECT_EQ(s.estado, 255) << c.motivo;
        EXPECT_EQ(s.err, "ERROR:No se pudo escribir el archivo five.txt1 (" + std::string(c.motivo) + ")\n");
        std::set<std::string> hallados;
        for (const auto& entrada : fs::directory_iterator(trabajo()))
            hallados.insert(entrada.path().filename().string());
        EXPECT_EQ(hallados, (std::set<std::string>{"five.txt1", "five.txt2", "five.txt3"})) << c.motivo;
        for (const Archivo& a : kPiezas) EXPECT_EQ(leer(a.nombre), a.bytes) << c.motivo;
    }
}

// Two outputs of one call that are one file (a hard link, or a symbolic link for the Linux program): the
// call ends with status -1 and a message naming both; no output holds another's lines and every input
// keeps its bytes.
TEST_F(Cli, DosSalidasQueSonUnArchivo) {
    const struct {
        const char* descripcion;
        std::vector<Archivo> antes;
        Enlace enlace;
        std::vector<std::string> args;
        std::string err;
        std::vector<Archivo> despues;  // every file of the folder afterwards, with its exact bytes
    } casos[] = {
        {"split whose piece 2 is a hard link of piece 1",
         {{"reg", kRegistro}, {"reg1", "viejo\n"}},
         {"reg2", "reg1"},
         {"split", "reg", "3"},
         "ERROR:No se pudo escribir el archivo reg2 (cannot write reg2: it is the same file as the output "
         "reg1)\n",
         {{"reg", kRegistro}, {"reg1", "l1\r\nl2\r\n"}, {"reg2", "l1\r\nl2\r\n"}}},
        // The failed cut removes piece 1, which it created; the link stays, leading to no file.
        {"split whose piece 2 is a symbolic link to piece 1",
         {{"reg", kRegistro}},
         {"reg2", "reg1", true},
         {"split", "reg", "3"},
         "ERROR:No se pudo escribir el archivo reg2 (cannot write reg2: it is the same file as the output "
         "reg1)\n",
         {{"reg", kRegistro}, {"reg2", ""}}},
        {"intersec whose second output is a hard link of the first",
         {{"a", "x\ny\n"}, {"b", "y\n"}, {"out", "viejo\n"}},
         {"out.txt", "out"},
         {"intersec", "a", "b", "out", "t"},
         "ERROR:No se pudo escribir el archivo out.txt (cannot write out.txt: it is the same file as the "
         "output "
         "out)\n",
         {{"a", "x\ny\n"}, {"b", "y\n"}, {"out", "viejo\n"}, {"out.txt", "viejo\n"}}},
        {"intersec whose second output is a symbolic link to the first, not made yet",
         {{"a", "x\ny\n"}, {"b", "y\n"}},
         {"out.txt", "out", true},
         {"intersec", "a", "b", "out", "t"},
         "ERROR:No se pudo escribir el archivo out.txt (cannot write out.txt: it is the same file as the "
         "output "
         "out)\n",
         {{"a", "x\ny\n"}, {"b", "y\n"}, {"out.txt", ""}}},
    };
    for (const auto& c : casos) {
        if (kProgramaWindows && c.enlace.simbolico) continue;  // wine sees a Linux link as its file
        fs::remove_all(trabajo());
        fs::create_directories(trabajo());
        for (const Archivo& a : c.antes) escribir(a.nombre, a.bytes);
        if (c.enlace.simbolico) {
            fs::create_symlink(c.enlace.destino, trabajo() / c.enlace.nombre);
        } else {
            fs::create_hard_link(trabajo() / c.enlace.destino, trabajo() / c.enlace.nombre);
        }
        const Salida s = ejecutar(c.args);
        EXPECT_EQ(s.estado, 255) << c.descripcion;
        EXPECT_EQ(s.err, c.err) << c.descripcion;
        std::set<std::string> esperados, hallados;
        for (const Archivo& a : c.despues) {
            esperados.insert(a.nombre);
            if (fs::exists(trabajo() / a.nombre)) {  // a link that leads to no file has no bytes
                EXPECT_EQ(leer(a.nombre), a.bytes) << c.descripcion << ": " << a.nombre;
            }
        }
        for (const auto& entrada : fs::directory_iterator(trabajo()))
            hallados.insert(entrada.path().filename().string());
        EXPECT_EQ(hallados, esperados) << c.descripcion;  // nothing left apart
        EXPECT_EQ(fs::is_symlink(trabajo() / c.enlace.nombre), c.enlace.simbolico) << c.descripcion;
    }
}

// An output that is the monthly log (by its path, a hard link of it, or a symbolic link to it for the
// Linux program) is refused, naming the output and the log, with status -1: the log is neither replaced
// nor emptied, and the run's own lines, the refusal among them, go on reaching it.
TEST_F(Cli, SalidaQueEsElLogSeRechaza) {
    const std::string log = "../../logs/" + nombreLog();
    const struct {
        const char* descripcion;
        std::string salida;  // the output given, made a link to the log when `enlace`
        bool enlace, simbolico;
        std::vector<std::string> args;
    } casos[] = {
        {"join into the log by its path", log, false, false, {"join", log, "p[N]", "2"}},
        {"split whose piece 2 is a hard link of the log", "q2", true, false, {"split", "q", "2"}},
        {"diff into a symbolic link to the log", "d", true, true, {"diff", "p1", "p2", "d"}},
    };
    for (const auto& c : casos) {
        if (kProgramaWindows && c.simbolico) continue;  // wine sees a Linux link as its file
        fs::remove_all(trabajo());
        fs::create_directories(trabajo());
        escribir("p1", "a\n");
        escribir("p2", "b\n");
        escribir("q", "a\nb\nc\n");
        ASSERT_EQ(ejecutar({"wc", "p1"}).estado, 0);  // the log exists before the call
        if (c.enlace && c.simbolico) fs::create_symlink(log, trabajo() / c.salida);
        if (c.enlace && !c.simbolico) fs::create_hard_link(trabajo() / log, trabajo() / c.salida);
        const std::string antes = leer(log);
        const Salida s = ejecutar(c.args);
        EXPECT_EQ(s.estado, 255) << c.descripcion;
        const std::string linea = "ERROR:No se pudo escribir el archivo " + c.salida + " (cannot write " +
                                  c.salida + ": it is the monthly log " + rutaNativa(log) + ")";
        EXPECT_NE(s.err.find(linea + "\n"), std::string::npos) << c.descripcion << "\n" << s.err;
        const std::string despues = leer(log);
        EXPECT_EQ(despues.substr(0, antes.size()), antes) << c.descripcion;
        EXPECT_NE(despues.find(linea + "\r\n", antes.size()), std::string::npos) << c.descripcion;
    }
}

// A call that fails keeps its inputs: a join into its own piece 1 that cannot read piece 2 (a folder)
// ends with -1 and piece 1 keeps its bytes; a cut whose input cannot be read removes the pieces it made
// but never a symbolic link among its outputs nor a file it did not make.
TEST_F(Cli, LlamadaFallidaConservaSusEntradas) {
    QUARN_SOLO_LINUX("a folder opens for reading only on Linux (the Windows program finds no piece there)");
    escribir("five.txt1", kP1);
    fs::create_directory(trabajo() / "five.txt2");
    escribir("five.txt3", kP3);
    const Salida s = ejecutar({"join", "five.txt1", "five.txt[N]", "3"});
    EXPECT_EQ(s.estado, 255) << s.err;
    EXPECT_EQ(s.err.rfind("ERROR:No se pudo leer el archivo five.txt2 (", 0), 0u) << s.err;
    EXPECT_EQ(leer("five.txt1"), kP1);
    EXPECT_EQ(leer("five.txt3"), kP3);
    EXPECT_EQ(std::distance(fs::directory_iterator(trabajo()), {}), 3);  // nothing left apart

    fs::remove_all(trabajo());
    fs::create_directories(trabajo() / "reg");  // an input that opens but cannot be read
    escribir("otro", "de otro\n");
    fs::create_symlink("otro", trabajo() / "reg1");
    const Salida corte = ejecutar({"split", "reg", "3"});
    EXPECT_EQ(corte.estado, 255) << corte.err;
    EXPECT_TRUE(fs::is_symlink(trabajo() / "reg1"));
    EXPECT_TRUE(fs::exists(trabajo() / "otro"));
    std::set<std::string> hallados;
    for (const auto& entrada : fs::directory_iterator(trabajo()))
        hallados.insert(entrada.path().filename().string());
    EXPECT_EQ(hallados, (std::set<std::string>{"otro", "reg", "reg1"}));
}

}  // namespace
