// The README's own data: its sample parameter file, database script, proposal rows and register, taken
// from the blocks of README.md marked "<!-- tested: NAME -->", go through the README's marked steps
// ("sqlite3 DB < FILE", then the program's "enum" and "valida-parametrico" lines) with the built
// program, and every run of the table marked "resultados" must leave the line counts it states, with no
// findings and the README's standard error, and its log where "The steps" say; the runs of the table
// marked "rutas", started in other folders of the README's layout, must log and find what it states.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "cli/Programa.h"
#include "cli/TextoReadme.h"

namespace {

namespace fs = std::filesystem;

// The README's sample files, in the order its steps use them, and the folder they are saved in.
constexpr const char* kArchivos[] = {"prop.properties", "esquema.sql", "propuesta.sql", "ventas.txt"};
constexpr const char* kCarpetaDatos = "../../datos/";

// The words of a shell line before its comment (a "#" at its start or after a blank).
std::vector<std::string> palabras(const std::string& linea) {
    std::istringstream in(linea.rfind('#', 0) == 0 ? std::string() : linea.substr(0, linea.find(" #")));
    std::vector<std::string> out;
    for (std::string p; in >> p;) out.push_back(p);
    return out;
}

std::string unir(const std::vector<std::string>& palabras) {
    std::string out;
    for (const std::string& p : palabras) out += (out.empty() ? "" : " ") + p;
    return out;
}

size_t contarLineas(const std::string& bytes) {
    size_t n = 0;
    for (size_t i = 0; i + 1 < bytes.size(); ++i) n += bytes[i] == '\r' && bytes[i + 1] == '\n';
    return n;
}

// The table marked "resultados": for each run (its arguments as one text), the lines of each result file
// by suffix, as its header names them.
std::map<std::string, std::map<std::string, size_t>> resultadosDelReadme(const std::string& readme) {
    const std::vector<std::vector<std::string>> filas = readme::tablaMarcada(readme, "resultados");
    const std::vector<std::string> sufijos = {".PAR", ".FUN",  ".PRO", ".PROM",
                                              ".LIB", ".LIBM", ".AJU", ".CMP"};
    std::map<std::string, std::map<std::string, size_t>> out;
    for (const std::vector<std::string>& f : filas) {
        if (f.size() != sufijos.size() + 1) continue;
        for (size_t k = 0; k < sufijos.size(); ++k) out[f[0]][sufijos[k]] = std::stoul(f[k + 1]);
    }
    return out;
}

// The findings of a result file as the README's tables write them: "CODE on FIELD", or "none".
std::string hallazgos(const std::string& bytes) {
    std::string out;
    std::istringstream in(bytes);
    for (std::string linea; std::getline(in, linea);) {
        std::vector<std::string> campos;
        std::istringstream partes(linea);
        for (std::string c; std::getline(partes, c, '|');) campos.push_back(c);
        if (campos.size() < 11) return "a line of " + std::to_string(campos.size()) + " fields";
        out += (out.empty() ? "" : ", ") + campos[3] + " on " + campos[10];
    }
    return out.empty() ? "none" : out;
}

class ReadmeDatos : public Cli {
  protected:
    // Runs appQuarnC with `args` in `carpeta` (below the README's layout root, `raiz`).
    Salida ejecutarEn(const std::string& carpeta, const std::vector<std::string>& args) const {
        fs::create_directories(raiz.path() / carpeta);
        Lanzamiento l;
        l.argv = {programa};
        l.argv.insert(l.argv.end(), args.begin(), args.end());
        l.carpeta = raiz.path() / carpeta;
        return ejecutarProceso(l);
    }

    // Runs "sqlite3 DB < FILE" as the sqlite3 shell does: FILE's statements against DB, paths relative to
    // the working folder.
    void ejecutarScript(const std::string& base, const std::string& archivo) const {
        const std::string sql = TempDir::readBytes((trabajo() / archivo).string());
        ASSERT_FALSE(sql.empty()) << archivo;
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((trabajo() / base).string().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        const std::string mensaje = error != nullptr ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << archivo << ": " << mensaje;
    }

    // Runs one validation with the README's arguments and checks the line counts `esperado` of it.
    void validar(const std::vector<std::string>& args, const std::map<std::string, size_t>& esperado) const {
        ASSERT_EQ(args.size(), 5u);
        const Salida s = ejecutar(args);
        EXPECT_EQ(s.estado, 0) << unir(args);
        EXPECT_EQ(s.out, "");
        EXPECT_EQ(s.err, "base datos abierto\n");
        for (const auto& [sufijo, lineas] : esperado) {
            const std::string bytes = leer(args[1] + args[2] + sufijo);
            EXPECT_EQ(contarLineas(bytes), lineas) << unir(args) << ", " << sufijo << ":\n" << bytes;
        }
    }
};

TEST_F(ReadmeDatos, LosPasosDanLoQueDiceElReadme) {
    const std::string readme = readme::leer();
    ASSERT_FALSE(readme.empty()) << QUARN_README;
    const auto resultados = resultadosDelReadme(readme);
    ASSERT_FALSE(resultados.empty());
    fs::create_directory(raiz.path() / "datos");
    for (const char* archivo : kArchivos)
        escribir(kCarpetaDatos + std::string(archivo), readme::bloqueMarcado(readme, archivo));

    std::istringstream pasos(readme::bloqueMarcado(readme, "pasos"));
    std::vector<std::string> validaciones;
    bool enumerado = false;
    for (std::string linea; std::getline(pasos, linea);) {
        const std::vector<std::string> p = palabras(linea);
        // The program's path ("app=..."): the test runs the program it was built with.
        if (p.empty() || p[0].rfind("app=", 0) == 0 || p[0] == "mkdir" || p[0] == "cd") continue;
        if (p[0] == "sqlite3") {
            ASSERT_EQ(p.size(), 4u) << linea;
            ASSERT_EQ(p[2], "<") << linea;
            ejecutarScript(p[1], p[3]);
            continue;
        }
        ASSERT_EQ(p[0], "\"$app\"") << "a step the test does not know: " << linea;
        const std::vector<std::string> args(p.begin() + 1, p.end());
        if (args.at(0) == "enum") {
            const Salida s = ejecutar(args);
            EXPECT_EQ(s.estado, 0) << linea;
            enumerado = existe(args.at(1) + ".enu");
            continue;
        }
        ASSERT_EQ(args.at(0), "valida-parametrico") << linea;
        const auto r = resultados.find(unir(args));
        ASSERT_NE(r, resultados.end()) << "the README states no results for: " << linea;
        validar(args, r->second);
        validaciones.push_back(args.at(3));
    }
    EXPECT_TRUE(enumerado);
    // The README validates the register as a proposal and as a book.
    EXPECT_EQ(validaciones, (std::vector<std::string>{"1", "2"}));
    // The runs the table adds to the steps, such as validation type 3.
    for (const auto& [run, esperado] : resultados) {
        const std::vector<std::string> args = palabras(run);
        validar(args, esperado);
    }
    // "The program writes its log to ../../logs/ of the folder it runs in."
    const std::string registro = TempDir::readBytes((raiz.path() / "logs" / nombreLog()).string());
    const std::string linea = "|La funcionalida a ejecutar: valida-parametrico\r\n";
    size_t corridas = 0;
    for (size_t en = registro.find(linea); en != std::string::npos; en = registro.find(linea, en + 1))
        ++corridas;
    EXPECT_EQ(corridas, validaciones.size() + resultados.size());

    // The same data, started in other folders.
    const std::string mes = nombreLog().substr(std::string("appQuarnC_").size(), 6);
    for (const std::vector<std::string>& f : readme::tablaMarcada(readme, "rutas")) {
        ASSERT_EQ(f.size(), 5u);
        const std::vector<std::string> args = palabras(f[1]);
        ASSERT_EQ(args.size(), 5u) << f[1];
        std::string log = f[2];
        log.replace(log.find("YYYYMM"), 6, mes);
        fs::remove(raiz.path() / log);
        const Salida s = ejecutarEn(f[0], args);
        EXPECT_EQ(std::to_string(s.estado), f[4]) << f[0] << ": " << f[1];
        EXPECT_TRUE(fs::exists(raiz.path() / log)) << f[0] << ": " << log;
        const fs::path datos = raiz.path() / f[0] / (args[1] + args[2] + ".FUN");
        EXPECT_EQ(hallazgos(TempDir::readBytes(datos.string())), f[3]) << f[0] << ": " << f[1];
    }
}

}  // namespace
