// The examples that README.md states in its tables marked "tasa-igv", "propuesta" and "campos": each
// is one line of the README's sample register with the fields the table gives, run through the built
// program (with the README's parameter file and database) and, for "campos", through the built library
// driven by anfitrion_jni, the host that stands in for a JVM; the findings, values and rates must be the
// ones the table states.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Proceso.h"
#include "TempDir.h"
#include "cli/Programa.h"
#include "cli/TextoReadme.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kDatos = "../../datos/";
// The sample register's lines by the names the tables give them.
const std::map<std::string, size_t> kLineas = {
    {"invoice", 0}, {"invoice without due date", 0}, {"receipt", 1}, {"credit note", 2}};

std::vector<std::string> partir(const std::string& texto, char separador) {
    std::vector<std::string> out;
    std::string pieza;
    std::istringstream in(texto);
    while (std::getline(in, pieza, separador)) out.push_back(pieza);
    if (!texto.empty() && texto.back() == separador) out.emplace_back();
    return out;
}

std::string unir(const std::vector<std::string>& piezas, const std::string& separador) {
    std::string out;
    for (size_t i = 0; i < piezas.size(); ++i) out += (i ? separador : "") + piezas[i];
    return out;
}

// A README line with the changes of a table cell: "k=value" sets field k, "fields=N" keeps the first N
// fields, "origin=N" and "no enum" say how it is validated.
struct Ejemplo {
    std::vector<std::string> campos;
    std::string origen = "2";
    bool sinEnum = false;
};

Ejemplo aplicar(const std::string& linea, const std::string& cambios) {
    Ejemplo e{partir(linea, '|')};
    for (const std::string& c : readme::lista(cambios)) {
        if (c == "no enum") {
            e.sinEnum = true;
            continue;
        }
        const size_t igual = c.find('=');
        EXPECT_NE(igual, std::string::npos) << "a change the test does not know: " << c;
        if (igual == std::string::npos) continue;
        const std::string clave = c.substr(0, igual), valor = c.substr(igual + 1);
        if (clave == "origin") {
            e.origen = valor;
        } else if (clave == "fields") {
            e.campos.resize(std::stoul(valor));
        } else {
            const size_t n = std::stoul(clave);
            if (e.campos.size() < n) e.campos.resize(n);
            e.campos[n - 1] = valor;
        }
    }
    return e;
}

// A date DD/MM/YYYY written YYYY-MM-DD, the library's form; anything else unchanged.
std::string fechaBiblioteca(const std::string& v) {
    const std::vector<std::string> p = partir(v, '/');
    if (v.size() != 10 || p.size() != 3) return v;
    return p[2] + "-" + p[1] + "-" + p[0];
}

// The fields of the lines of a result file (CR LF line ends).
std::vector<std::vector<std::string>> registros(const std::string& bytes) {
    std::vector<std::vector<std::string>> out;
    std::istringstream in(bytes);
    for (std::string linea; std::getline(in, linea);) {
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        out.push_back(partir(linea, '|'));
    }
    return out;
}

// The findings of a result file as the tables write them: "CODE on FIELD" (with " (VALUE)" when
// `conValor` says so for the code) or "CODE VALUE"; "none" when there is none.
template <typename Forma>
std::string hallazgos(const std::string& bytes, Forma forma) {
    std::vector<std::string> out;
    for (const std::vector<std::string>& r : registros(bytes)) out.push_back(forma(r));
    return out.empty() ? "none" : unir(out, ", ");
}

std::string codigoYCampo(const std::vector<std::string>& r) {
    return r.at(3) + " on " + r.at(10);
}

std::string codigoYValor(const std::vector<std::string>& r) {
    return r.at(3) + " " + r.at(12);
}

class ReadmeEjemplos : public Cli {
  protected:
    void SetUp() override {
        Cli::SetUp();
        texto = readme::leer();
        ASSERT_FALSE(texto.empty()) << QUARN_README;
        fs::create_directory(raiz.path() / "datos");
        propiedades = readme::bloqueMarcado(texto, "prop.properties");
        lineas = partir(readme::bloqueMarcado(texto, "ventas.txt"), '\n');
        ASSERT_GE(lineas.size(), kLineas.size());
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((raiz.path() / "datos" / "ventas.db").string().c_str(), &db), SQLITE_OK);
        const std::string sql =
            readme::bloqueMarcado(texto, "esquema.sql") + readme::bloqueMarcado(texto, "propuesta.sql");
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK);
    }

    // The README's line named `nombre` ("invoice", "receipt", "credit note").
    std::string linea(const std::string& nombre) const {
        const auto l = kLineas.find(nombre);
        EXPECT_NE(l, kLineas.end()) << "a line the test does not know: " << nombre;
        if (l == kLineas.end()) return {};
        if (nombre != "invoice without due date") return lineas.at(l->second);
        std::vector<std::string> campos = partir(lineas.at(l->second), '|');
        campos.at(5).clear();
        return unir(campos, "|");
    }

    // The value of `clave` in the README's parameter file.
    std::string parametro(const std::string& clave) const {
        for (const std::string& l : partir(propiedades, '\n'))
            if (l.rfind(clave + "=", 0) == 0) return l.substr(clave.size() + 1);
        ADD_FAILURE() << "the README's parameter file has no " << clave;
        return {};
    }

    // Validates the line of `e` with the README's parameter file, `reemplazos` set over its keys, and
    // returns the eight joined result files by suffix.
    std::map<std::string, std::string> validar(
        const Ejemplo& e, int tipo, const std::map<std::string, std::string>& reemplazos = {}) const {
        std::string prop;
        for (const std::string& l : partir(propiedades, '\n')) {
            const auto r = reemplazos.find(l.substr(0, l.find('=')));
            prop += (r == reemplazos.end() ? l : r->first + "=" + r->second) + "\n";
        }
        escribir(std::string(kDatos) + "prop.properties", prop);
        const std::string fila = unir(e.campos, "|");
        std::string archivo = "r.txt";
        if (e.sinEnum) {
            escribir(kDatos + archivo, "1|" + fila + "\r\n");
        } else {
            escribir(kDatos + archivo, fila + "\r\n");
            EXPECT_EQ(ejecutar({"enum", kDatos + archivo}).estado, 0);
            archivo += ".enu";
        }
        const Salida s = ejecutar({"valida-parametrico", kDatos, archivo, e.origen, std::to_string(tipo)});
        EXPECT_EQ(s.estado, 0) << fila;
        std::map<std::string, std::string> out;
        for (const char* sufijo : {".PAR", ".FUN", ".PRO", ".PROM", ".LIB", ".LIBM", ".AJU", ".CMP"})
            out[sufijo] = leer(kDatos + archivo + sufijo);
        return out;
    }

    std::string texto, propiedades;
    std::vector<std::string> lineas;
};

TEST_F(ReadmeEjemplos, TasaIgv) {
    for (const std::vector<std::string>& f : readme::tablaMarcada(texto, "tasa-igv")) {
        ASSERT_EQ(f.size(), 6u);
        const Ejemplo e = aplicar(linea("invoice"), "17=" + f[2] + ", origin=1");
        const auto r = validar(e, 1, {{"CIIU", f[0]}, {"ESTABTRIBU", f[1]}});
        const std::string caso = "CIIU=" + f[0] + " ESTABTRIBU=" + f[1] + " IGV " + f[2];
        EXPECT_EQ(hallazgos(r.at(".PAR"), codigoYCampo), "none") << caso;
        EXPECT_EQ(hallazgos(r.at(".FUN"), codigoYValor), f[4]) << caso;
        const auto pro = registros(r.at(".PRO"));
        ASSERT_EQ(pro.size(), 1u) << caso;
        EXPECT_EQ(pro[0].at(65), f[5]) << caso;
    }
}

TEST_F(ReadmeEjemplos, ComparacionConLaPropuesta) {
    for (const std::vector<std::string>& f : readme::tablaMarcada(texto, "propuesta")) {
        ASSERT_EQ(f.size(), 2u);
        const auto r = validar(aplicar(linea("invoice"), f[0]), 3);
        EXPECT_EQ(hallazgos(r.at(".FUN"), codigoYValor), f[1]) << f[0];
    }
}

TEST_F(ReadmeEjemplos, HallazgosDeConsolaYBiblioteca) {
    const std::vector<std::vector<std::string>> filas = readme::tablaMarcada(texto, "campos");
    // The console, one run per line; the library's lines gathered into one register.
    std::string registro;
    for (const std::vector<std::string>& f : filas) {
        ASSERT_EQ(f.size(), 4u);
        Ejemplo e = aplicar(linea(f[0]), f[1]);
        const auto r = validar(e, 2);
        EXPECT_EQ(hallazgos(r.at(".PAR"), codigoYCampo), f[2]) << f[0] << ": " << f[1];
        for (size_t k : {5u, 6u, 29u})
            if (e.campos.size() >= k) e.campos[k - 1] = fechaBiblioteca(e.campos[k - 1]);
        registro += unir(e.campos, "|") + "\n";
    }
    const fs::path carpeta = raiz.path() / "biblioteca";
    fs::create_directory(carpeta);
    std::ofstream(carpeta / "r.txt", std::ios::binary) << registro;
    const std::string script = "validaArchivoParametrico\t" + carpeta.string() + "/\tr.txt\t" +
                               parametro("NUM_RUC") + "\t" + parametro("NOM_EMPL") + "\t" +
                               parametro("PER_PERI_TRIBUTA") + "\t" + parametro("MONEDA_CONTA") + "\t" +
                               parametro("TASA_MONTO_IGV") + "\n";
    std::ofstream(carpeta / "script.txt", std::ios::binary) << script;
    Lanzamiento l;
    l.argv = {QUARN_ANFITRION_JNI, QUARN_BIBLIOTECA, (carpeta / "script.txt").string()};
    l.salida = (carpeta / "stdout").string();
    l.error = (carpeta / "stderr").string();
    const Salida s = ejecutarProceso(l);
    ASSERT_EQ(s.estado, 0) << s.err;
    // The library's findings by record number (its field 10).
    std::map<size_t, std::vector<std::string>> porFila;
    for (const std::vector<std::string>& r : registros(TempDir::readBytes((carpeta / "r.txt.inc").string())))
        porFila[std::stoul(r.at(9))].push_back(codigoYCampo(r) +
                                               (r.at(3) == "101" ? " (" + r.at(12) + ")" : ""));
    for (size_t i = 0; i < filas.size(); ++i) {
        const auto h = porFila.find(i + 1);
        EXPECT_EQ(h == porFila.end() ? "none" : unir(h->second, ", "), filas[i][3])
            << filas[i][0] << ": " << filas[i][1];
    }
}

}  // namespace
