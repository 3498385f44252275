// The Windows program (run under wine) against the Linux one on the same inputs: every file left in
// the data and working folders the same byte for byte, the same exit statuses, the same standard output
// and error (the Windows text-mode line ends aside) and the same log lines, for whole validation runs
// of every origin and validation type and for the file tools.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "TempDir.h"
#include "cli/DatosValidacion.h"
#include "cli/Programa.h"

namespace fs = std::filesystem;

namespace {

using Comandos = std::vector<std::vector<std::string>>;
using Lineas = std::vector<std::string>;

// The log lines whose order is fixed: all but the workers' own, which come in the order the threads
// happen to run.
Lineas enOrden(const Lineas& log) {
    Lineas fijas;
    for (const std::string& l : log) {
        if (l.find("validaArchivoParametrico ") == std::string::npos) fijas.push_back(l);
    }
    return fijas;
}

// All the log lines, sorted: the same lines whatever the threads' order.
Lineas ordenadas(Lineas log) {
    std::sort(log.begin(), log.end());
    return log;
}

// What a sequence of commands left: each command's streams and status, the log's lines and every file
// under the root but the log and the captured streams.
struct Corrida {
    std::vector<Salida> salidas;
    Lineas log;  // without time stamps; the dispatcher writes empty lines too
    std::map<std::string, std::string> archivos;
};

class ProgramasIguales : public Cli {
  protected:
    // Lays out fresh data and working folders with `preparar`, then runs `comandos` in order with the
    // Windows program (`windows`) or the Linux one.
    Corrida correr(bool windows, const std::function<void()>& preparar, const Comandos& comandos) {
        fs::remove_all(raiz.path() / "datos");
        fs::remove_all(trabajo());
        fs::create_directories(raiz.path() / "datos");
        fs::create_directories(trabajo());
        borrarLog();
        preparar();
        programa = windows ? QUARN_APPQUARNC : QUARN_APPQUARNC_LINUX;
        programaWindows = windows;
        Corrida c;
        for (const std::vector<std::string>& args : comandos) c.salidas.push_back(ejecutar(args));
        for (const std::string& l :
             datos::lineasCrLf(TempDir::readBytes((raiz.path() / "logs" / nombreLog()).string())))
            c.log.push_back(l.size() >= 20 && l[19] == '|' ? l.substr(20) : l);
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(raiz.path())) {
            const std::string relativa = fs::relative(e.path(), raiz.path()).string();
            if (e.is_regular_file() && relativa.rfind("logs", 0) != 0 && relativa != "stdout" &&
                relativa != "stderr")
                c.archivos[relativa] = TempDir::readBytes(e.path().string());
        }
        return c;
    }

    // Runs `comandos` with both programs and compares everything they left.
    void comparar(const std::function<void()>& preparar, const Comandos& comandos) {
        const Corrida linux = correr(false, preparar, comandos);
        const Corrida windows = correr(true, preparar, comandos);
        for (size_t i = 0; i < comandos.size(); ++i) {
            EXPECT_EQ(windows.salidas[i].estado, linux.salidas[i].estado) << comandos[i][0] << " #" << i;
            EXPECT_EQ(windows.salidas[i].out, linux.salidas[i].out) << comandos[i][0] << " #" << i;
            EXPECT_EQ(windows.salidas[i].err, linux.salidas[i].err) << comandos[i][0] << " #" << i;
        }
        EXPECT_EQ(enOrden(windows.log), enOrden(linux.log));
        EXPECT_EQ(ordenadas(windows.log), ordenadas(linux.log));
        for (const auto& [nombre, bytes] : linux.archivos) {
            auto otro = windows.archivos.find(nombre);
            ASSERT_NE(otro, windows.archivos.end()) << nombre << " missing from the Windows run";
            EXPECT_TRUE(otro->second == bytes)
                << nombre << " differs (" << otro->second.size() << " and " << bytes.size() << " bytes)";
        }
        for (const auto& [nombre, bytes] : windows.archivos)
            EXPECT_EQ(linux.archivos.count(nombre), 1u) << nombre << " written by the Windows run only";
    }

    std::string datos() const { return raiz.file("datos") + "/"; }

    // The data folder of a validation run: the database and properties of `g`, and its register reg.txt.
    void prepararValidacion(const datos::Generado& g) const {
        const std::string d = datos();
        ASSERT_EQ(datos::crearBase(d + "propuesta.db", "BEGIN;" + g.sql + "COMMIT;"), "");
        raiz.write("datos/prop.properties", datos::propiedades(d + "propuesta.db"));
        raiz.write("datos/reg.txt", g.registro);
    }
};

// Two pieces (4999 and 1001 rows) of a generated register, numbered by "enum" and validated.
class ValidacionIgual : public ProgramasIguales,
                        public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(ValidacionIgual, MismosArchivosYMensajes) {
    const auto [origen, tipo] = GetParam();
    const datos::Generado g = datos::generar(static_cast<unsigned>(origen * 10 + tipo), 6000);
    const std::string d = datos();
    comparar([&] { prepararValidacion(g); },
             {{"enum", d + "reg.txt"},
              {"valida-parametrico", d, "reg.txt.enu", std::to_string(origen), std::to_string(tipo)}});
}

INSTANTIATE_TEST_SUITE_P(OrigenesYTipos, ValidacionIgual,
                         ::testing::Combine(::testing::Range(1, 6), ::testing::Range(1, 4)));

// A validation run whose second piece is missing and one without its properties.
TEST_F(ProgramasIguales, ValidacionConFaltantes) {
    const datos::Generado g = datos::generar(7, 6000);
    const std::string d = datos();
    comparar([&] { prepararValidacion(g); }, {{"enum", d + "reg.txt"},
                                              {"split", d + "reg.txt.enu", "4000"},
                                              {"join", d + "dos.txt", d + "reg.txt.enu[N]", "2"},
                                              {"valida-parametrico", d, "reg.txt.enu", "2", "1", "3"},
                                              {"valida-parametrico", d + "nada/", "reg.txt.enu", "2", "1"},
                                              {"valida-parametrico", d}});
}

// Every file tool, on a generated register and on missing inputs.
TEST_F(ProgramasIguales, HerramientasDeArchivos) {
    const datos::Generado g = datos::generar(3, 12000);
    const datos::Generado otro = datos::generar(4, 9000);
    comparar(
        [&] {
            escribir("reg.txt", g.registro);
            escribir("otro.txt", otro.registro);
            escribir("crlf.txt", "a\r\nb\r\n\r\nc");
        },
        {{"wc", "reg.txt"},
         {"wc", "crlf.txt"},
         {"wc", "noexiste.txt"},
         {"split", "reg.txt", "5000"},
         {"split", "otro.txt", "4000", "s"},
         {"split", "noexiste.txt", "5"},
         {"join", "todo.txt", "reg.txt[N]", "4"},
         {"join", "sin.txt", "reg.txt1", "1"},
         {"enum", "reg.txt"},
         {"enum", "crlf.txt"},
         {"enum", "noexiste.txt"},
         {"diff", "reg.txt", "otro.txt", "dif.txt"},
         {"diff", "otro.txt", "reg.txt", "dif2.txt"},
         {"diff", "reg.txt", "noexiste.txt", "dif3.txt"},
         {"intersec", "reg.txt", "otro.txt", "int.txt", "T1"},
         {"intersec", "noexiste.txt", "otro.txt", "int2.txt", "T1"},
         {"wc"},
         {"otro", "x"}});
}

}  // namespace
