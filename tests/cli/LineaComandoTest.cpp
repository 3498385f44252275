// Start-up, dispatch, the monthly log and the missing-argument statuses of appQuarnC.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "Programa.h"

namespace fs = std::filesystem;

namespace {

using Lineas = std::vector<std::string>;

Lineas concatenar(Lineas a, const Lineas& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(Cli, SinFuncionalidadTerminaConEstado1) {
    fs::remove(raiz.path() / "logs");  // the folder is created when missing
    Salida s = ejecutar({});
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.out, "");
    EXPECT_EQ(s.err, "Ingrese nombre de la funcionalidad \n");
    EXPECT_EQ(log(), (Lineas{"=============Inicia el programa appQuarnC NEW===============",
                             "  Cantidad de Parametros 1"}));
}

TEST_F(Cli, NombreDesconocidoNoEjecutaNada) {
    for (std::string nombre : {"WC", "Split", "wc ", "", "valida", "enum2", "-h"}) {
        borrarLog();
        Salida s = ejecutar({nombre, "algo.txt"});
        EXPECT_EQ(s.estado, 0) << nombre;
        EXPECT_EQ(s.out + s.err, "") << nombre;
        EXPECT_EQ(log(), concatenar(inicioLog(3, nombre), {kCierreLog})) << nombre;
        EXPECT_FALSE(existe("algo.txt1")) << nombre;
    }
}

TEST_F(Cli, DosCorridasAnexanAlMismoLog) {
    ejecutar({"x"});
    ejecutar({"y", "z"});
    Lineas esperado = concatenar(inicioLog(2, "x"), {kCierreLog});
    esperado = concatenar(esperado, concatenar(inicioLog(3, "y"), {kCierreLog}));
    EXPECT_EQ(log(), esperado);
    EXPECT_EQ(std::distance(fs::directory_iterator(raiz.path() / "logs"), fs::directory_iterator()), 1);
}

// Every tool with fewer arguments than it needs: the error text bare on standard output and in the
// log, status -1 (255), no closing line, nothing written.
TEST_F(Cli, ArgumentosFaltantes) {
    const std::string kSplit = "ERROR:Ingrese la ruta y cantidad de lineas de corte ";
    escribir("reg.txt", "a\nb\n");
    struct Caso {
        std::vector<std::string> args;
        std::string mensaje;
    } casos[] = {
        {{"wc"}, "ERROR:Ingrese la ruta del archivo a contar "},
        {{"split"}, kSplit},
        {{"split", "reg.txt"}, kSplit},
        {{"split", "reg.txt", "0"}, kSplit},
        {{"split", "reg.txt", "abc"}, kSplit},
        {{"join", "out.txt", "p[N]"},
         "ERROR:Ingrese la ruta del archivo unido, el patron con [N] y la cantidad de archivos "},
        {{"enum"}, "ERROR:Ingrese la ruta del archivo a enumerar "},
        {{"diff", "reg.txt", "reg.txt"}, "ERROR:Ingrese los 2 archivos y el archivo de salida "},
        {{"intersec", "reg.txt", "reg.txt", "out.txt"},
         "ERROR:Ingrese los 2 archivos, el archivo de salida y el ticket "},
    };
    for (const Caso& c : casos) {
        borrarLog();
        Salida s = ejecutar(c.args);
        EXPECT_EQ(s.estado, 255) << c.args.size() << " " << c.mensaje;
        EXPECT_EQ(s.out, c.mensaje);
        EXPECT_EQ(s.err, "");
        EXPECT_EQ(log(), concatenar(inicioLog(static_cast<int>(c.args.size()) + 1, c.args[0]), {c.mensaje}));
    }
    EXPECT_FALSE(existe("reg.txt1"));
    EXPECT_FALSE(existe("out.txt"));
    EXPECT_FALSE(existe("out.txt.txt"));
    EXPECT_FALSE(existe(".enu"));
}

TEST_F(Cli, ValidaParametricoSinSusCuatroArgumentos) {
    for (int n = 0; n < 4; ++n) {
        borrarLog();
        std::vector<std::string> args = {"valida-parametrico"};
        for (int i = 0; i < n; ++i) args.push_back("1");
        Salida s = ejecutar(args);
        EXPECT_EQ(s.estado, 255) << n;
        EXPECT_EQ(s.out, "ERROR:Ingrese la carpeta la ruta y origen ");
        EXPECT_EQ(log(),
                  concatenar(inicioLog(n + 2, "valida-parametrico"),
                             {"valida-parametrico :inicia ", "ERROR:Ingrese la carpeta la ruta y origen"}));
    }
}

// Arguments, paths and file names from outside go into log lines with their CR and LF bytes shown as
// "\r" and "\n": whatever they hold, each run adds only its own lines, each with its time stamp.
TEST_F(Cli, TextoDeFueraNoAgregaLineasAlLog) {
    QUARN_SOLO_LINUX("file names and arguments that hold line breaks");
    const std::string kFalsa = "\n12-31-2099 23:59:59|FORGED LINE";
    const std::string kFalsaVista = "\\n12-31-2099 23:59:59|FORGED LINE";
    fs::create_directory(trabajo() / ("da" + kFalsa));
    escribir("da" + kFalsa + "/reg.enu", "1|a\n");
    struct Caso {
        std::vector<std::string> args;
        Lineas propias;  // the log lines after the start-up lines
    } casos[] = {
        {{"x" + kFalsa}, {kCierreLog}},
        {{"wc", "no" + kFalsa}, {"ERROR:No se encontro el archivo.no" + kFalsaVista}},
        {{"join", "u.txt", "p\r\nq", "2"},
         {"join inicia ", "ERROR:El patron de union no contiene [N]: p\\r\\nq"}},
        {{"valida-parametrico", "c\r" + kFalsa + "/", "r.enu", "1", "1"},
         {"valida-parametrico :inicia ", "ERROR:No se encontro el archivo.c\\r" + kFalsaVista + "/r.enu"}},
        {{"valida-parametrico", "da" + kFalsa + "/", "reg.enu", "1", "1"},
         {"valida-parametrico :inicia ",
          "Se corta archivos con nFilasCorte:5000 en carpeta: da" + kFalsaVista + "/",
          "Inicia Corte:da" + kFalsaVista + "/reg.enu", "Inicia gestorValidadorParametricoHilo ",
          "incia carga de parametros da" + kFalsaVista + "/prop.properties"}},
    };
    for (const Caso& c : casos) {
        borrarLog();
        ejecutar(c.args);
        std::string nombre = c.args[0];
        if (c.args.size() == 1) nombre = "x" + kFalsaVista;
        EXPECT_EQ(log(), concatenar(inicioLog(static_cast<int>(c.args.size()) + 1, nombre), c.propias))
            << c.args[0] << " " << c.args.back();
    }
}

// Runs that share the monthly log at once never split each other's lines: half of them log a name far
// longer than any write buffer, carrying text shaped like log lines, which a split would leave at the
// start of a line of its own. Every line must come out whole, with its time stamp, exactly once.
TEST_F(Cli, CorridasSimultaneasNoPartenLineasDelLog) {
    // Windows appends each WriteFile on an append-only handle in one step; wine does not: runs under it
    // were seen to write over each other's lines at the file's end. So only the Linux program is judged.
    if (programaWindows) GTEST_SKIP() << "wine's append-only handles do not append in one step";
    const int kCorridas = 100;
    const size_t kLargo = 64000;
    const std::string kFalsa = "12-31-2099 23:59:59|FORGED LINE ";
    // Each run waits for one line of this pipe before the program starts, so that all of them start
    // together once the test writes the lines. The test holds the pipe open, so that no run waits to open it.
    const std::string salida = (raiz.path() / "arranque").string();
    ASSERT_EQ(mkfifo(salida.c_str(), 0600), 0);
    const int arranque = open(salida.c_str(), O_RDWR);
    ASSERT_GE(arranque, 0);
    std::map<std::string, int> esperadas;  // each expected line text, with how many times
    std::vector<pid_t> corridas;
    for (int i = 0; i < kCorridas; ++i) {
        std::string nombre = "corrida" + std::to_string(i);
        if (i % 2 == 1) {
            while (nombre.size() < kLargo) nombre += " " + kFalsa;
        }
        for (const std::string& linea : concatenar(inicioLog(2, nombre), {kCierreLog})) ++esperadas[linea];
        Lanzamiento l;
        l.argv = {"/bin/sh", "-c", "read linea < \"$0\"; exec \"$@\"", salida, programa, nombre};
        l.carpeta = trabajo();
        corridas.push_back(lanzarProceso(l));
    }
    const std::string lineas(static_cast<size_t>(kCorridas), '\n');
    EXPECT_EQ(write(arranque, lineas.data(), lineas.size()), static_cast<ssize_t>(lineas.size()));
    for (pid_t pid : corridas) EXPECT_EQ(esperarProceso(pid), 0);
    close(arranque);
    std::map<std::string, int> vistas;
    for (const std::string& linea : log()) ++vistas[linea];
    // Named by their first bytes and size: a long line in full would drown the report.
    for (const auto& [linea, veces] : vistas) {
        const auto esperada = esperadas.find(linea);
        EXPECT_EQ(veces, esperada == esperadas.end() ? 0 : esperada->second)
            << linea.substr(0, 60) << "... (" << linea.size() << " bytes)";
    }
    for (const auto& [linea, veces] : esperadas) {
        EXPECT_TRUE(vistas.count(linea))
            << "missing: " << linea.substr(0, 60) << "... (" << linea.size() << " bytes)";
    }
}

TEST_F(Cli, CarpetaDeLogsInaccesibleUsaLaCarpetaActual) {
    fs::remove(raiz.path() / "logs");
    std::ofstream(raiz.path() / "logs") << "not a folder";
    Salida s = ejecutar({"otro"});
    EXPECT_EQ(s.estado, 0);
    EXPECT_EQ(s.err, "Warning: No se pudo acceder al directorio de logs. Usando directorio actual.\n");
    EXPECT_EQ(lineasLog(trabajo() / nombreLog()), concatenar(inicioLog(2, "otro"), {kCierreLog}));
}

TEST_F(Cli, LogQueNoSePuedeAbrirTerminaConEstado1) {
    fs::remove(raiz.path() / "logs");
    std::ofstream(raiz.path() / "logs") << "not a folder";
    fs::create_directory(trabajo() / nombreLog());
    escribir("reg.txt", "a\nb\n");
    Salida s = ejecutar({"split", "reg.txt", "1"});
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.out, "");
    EXPECT_EQ(s.err,
              "Warning: No se pudo acceder al directorio de logs. Usando directorio actual.\n"
              "Error al abrir " +
                  rutaNativa("./" + nombreLog()) + "\n");
    EXPECT_FALSE(existe("reg.txt1"));
}

// The tests run under whatever limits they were started with: a hard file-size limit lower than the one
// the harness sets for a child stays and holds, and the program runs and reports as usual. Set in a
// child of the test, since a hard limit once lowered cannot be raised again.
TEST_F(Cli, LimiteDuroDeTamanoMenorQueElDelHijo) {
    QUARN_SOLO_LINUX("the wine server the Windows program starts would keep the lowered limit");
    escribir("reg.txt", "a\nb\n");
    const pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        const rlim_t duro = kLimiteArchivoHijo / 2;
        const rlimit limite{duro, duro};
        if (setrlimit(RLIMIT_FSIZE, &limite) != 0) _exit(2);
        const Salida s = ejecutar({"wc", "reg.txt"});
        _exit(s.estado == 0 && s.out == "2" ? 0 : s.estado == 127 ? 3 : 4);
    }
    int estado = 0;
    ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_NE(WEXITSTATUS(estado), 3) << "the program's child was not set up (status 127)";
    EXPECT_EQ(WEXITSTATUS(estado), 0);
}

}  // namespace
