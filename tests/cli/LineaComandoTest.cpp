// Start-up, dispatch, the monthly log and the missing-argument statuses of appQuarnC.
#include <filesystem>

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

}  // namespace
