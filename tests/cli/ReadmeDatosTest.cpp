// The README's own data: its sample parameter file, database script, proposal rows and register, taken
// from the blocks of README.md marked "<!-- tested: NAME -->", go through the README's marked steps
// ("sqlite3 DB < FILE", then the program's "enum" and "valida-parametrico" lines) with the built
// program, and the results must be the ones the README states: no findings, and the records of the
// origin validated.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "cli/Programa.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSufijos[] = {".PAR", ".FUN", ".PRO", ".PROM", ".LIB", ".LIBM", ".CMP", ".AJU"};
// The README's sample files, in the order its steps use them, and the folder they are saved in.
constexpr const char* kArchivos[] = {"prop.properties", "esquema.sql", "propuesta.sql", "ventas.txt"};
constexpr const char* kCarpetaDatos = "../../datos/";

std::string leerReadme() {
    std::ifstream in(QUARN_README, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The text of the fenced block that follows the marker line "<!-- tested: `nombre` -->", without its
// fence lines; empty (with a failure recorded) when the README has no such block.
std::string bloqueMarcado(const std::string& readme, const std::string& nombre) {
    const std::string marca = "<!-- tested: " + nombre + " -->\n```";
    const size_t en = readme.find(marca);
    if (en == std::string::npos) {
        ADD_FAILURE() << "README.md has no block marked " << nombre;
        return {};
    }
    const size_t inicio = readme.find('\n', en + marca.size());
    const size_t fin = readme.find("\n```", inicio);
    if (inicio == std::string::npos || fin == std::string::npos) {
        ADD_FAILURE() << "the block marked " << nombre << " is not closed";
        return {};
    }
    return readme.substr(inicio + 1, fin - inicio);
}

// The words of a shell line before its comment (a "#" at its start or after a blank).
std::vector<std::string> palabras(const std::string& linea) {
    std::istringstream in(linea.rfind('#', 0) == 0 ? std::string() : linea.substr(0, linea.find(" #")));
    std::vector<std::string> out;
    for (std::string p; in >> p;) out.push_back(p);
    return out;
}

size_t contarLineas(const std::string& bytes) {
    size_t n = 0;
    for (size_t i = 0; i + 1 < bytes.size(); ++i) n += bytes[i] == '\r' && bytes[i + 1] == '\n';
    return n;
}

// What the README says a run of ORIGIN leaves: the lines of each joined file (the others are empty).
std::map<std::string, size_t> resultadosEsperados(const std::string& origen) {
    if (origen == "1") return {{".PRO", 3}, {".PROM", 1}};
    if (origen == "2" || origen == "3") return {{".LIB", 3}, {".LIBM", 1}};
    ADD_FAILURE() << "the README states no results for origin " << origen;
    return {};
}

class ReadmeDatos : public Cli {
  protected:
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

    // Runs one validation with the README's arguments and checks what the README says of it.
    void validar(const std::vector<std::string>& args) const {
        ASSERT_EQ(args.size(), 5u);
        const Salida s = ejecutar(args);
        EXPECT_EQ(s.estado, 0) << args[3] << " " << args[4];
        EXPECT_EQ(s.out, "");
        EXPECT_EQ(s.err, "base datos abierto\n");
        const std::map<std::string, size_t> esperado = resultadosEsperados(args[3]);
        for (const char* sufijo : kSufijos) {
            const auto e = esperado.find(sufijo);
            const std::string bytes = leer(args[1] + args[2] + sufijo);
            EXPECT_EQ(contarLineas(bytes), e == esperado.end() ? 0u : e->second)
                << "origin " << args[3] << " type " << args[4] << ", " << sufijo << ":\n"
                << bytes;
        }
    }
};

TEST_F(ReadmeDatos, LosPasosDanLoQueDiceElReadme) {
    const std::string readme = leerReadme();
    ASSERT_FALSE(readme.empty()) << QUARN_README;
    fs::create_directory(raiz.path() / "datos");
    for (const char* archivo : kArchivos)
        escribir(kCarpetaDatos + std::string(archivo), bloqueMarcado(readme, archivo));

    std::istringstream pasos(bloqueMarcado(readme, "pasos"));
    std::vector<std::string> validaciones;
    bool enumerado = false;
    for (std::string linea; std::getline(pasos, linea);) {
        const std::vector<std::string> p = palabras(linea);
        if (p.empty() || p[0] == "app=/path/to/quarn/build/appQuarnC" || p[0] == "mkdir" || p[0] == "cd")
            continue;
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
        validar(args);
        validaciones.push_back(args.at(3));
    }
    EXPECT_TRUE(enumerado);
    // The README validates the register as a proposal and as a book.
    EXPECT_EQ(validaciones, (std::vector<std::string>{"1", "2"}));
    // "Validation type 3 finds nothing either."
    validar({"valida-parametrico", kCarpetaDatos, "ventas.txt.enu", "2", "3"});
}

}  // namespace
