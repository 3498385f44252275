// The examples that README.md states in its tables marked "tasa-igv", "descuento-igv", "propuesta" and
// "campos": each is one line of the README's sample register with the fields the table gives, run
// through the built program (with the README's parameter file and database) and, for "campos", through
// the built library driven by anfitrion_jni, the host that stands in for a JVM; the findings, values and
// rates must be the ones the table states. The table marked "piezas" states how the validation run and
// `split` cut registers of the sample line into pieces: each row is cut by the built program and the
// lines of every piece counted (and, for a validation run, its workers' "base datos abierto" lines).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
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

// The lines of a result file by the row number in their field `indiceFila` (0-based), each as `forma`
// writes it.
template <typename Forma>
std::map<size_t, std::vector<std::string>> porFila(const std::string& bytes, size_t indiceFila, Forma forma) {
    std::map<size_t, std::vector<std::string>> out;
    for (const std::vector<std::string>& r : registros(bytes))
        out[std::stoul(r.at(indiceFila))].push_back(forma(r));
    return out;
}

// The lines of row `fila` as the tables write them: joined by ", ", or "none".
std::string deFila(const std::map<size_t, std::vector<std::string>>& lineas, size_t fila) {
    const auto l = lineas.find(fila);
    return l == lineas.end() ? "none" : unir(l->second, ", ");
}

std::string codigoYCampo(const std::vector<std::string>& r) {
    return r.at(3) + " on " + r.at(10);
}

std::string codigoYValor(const std::vector<std::string>& r) {
    return r.at(3) + " " + r.at(12);
}

// A count as the README writes it, with "," between thousands.
size_t numeroDelReadme(std::string texto) {
    texto.erase(std::remove(texto.begin(), texto.end(), ','), texto.end());
    return std::stoul(texto);
}

// The line counts of a cell such as "4,999, 5,000 x 9, 1": "N x K" stands for K pieces of N lines.
std::vector<size_t> piezasDelReadme(const std::string& celda) {
    std::vector<size_t> out;
    for (const std::string& p : readme::lista(celda)) {
        const size_t por = p.find(" x ");
        const size_t veces = por == std::string::npos ? 1 : numeroDelReadme(p.substr(por + 3));
        out.insert(out.end(), veces, numeroDelReadme(p.substr(0, por)));
    }
    return out;
}

size_t contarFinesDeLinea(const std::string& bytes) {
    return static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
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

    // Validates the lines of `ejemplos` (all of one origin, numbered by enum or all by hand) as one
    // register of type `tipo`, with the README's parameter file and `reemplazos` set over its keys, and
    // returns the eight joined result files by suffix. Line k of the register is row k.
    std::map<std::string, std::string> validar(
        const std::vector<Ejemplo>& ejemplos, int tipo,
        const std::map<std::string, std::string>& reemplazos = {}) const {
        std::string prop;
        for (const std::string& l : partir(propiedades, '\n')) {
            const auto r = reemplazos.find(l.substr(0, l.find('=')));
            prop += (r == reemplazos.end() ? l : r->first + "=" + r->second) + "\n";
        }
        escribir(std::string(kDatos) + "prop.properties", prop);
        std::string registro;
        for (size_t k = 0; k < ejemplos.size(); ++k)
            registro += (ejemplos[k].sinEnum ? std::to_string(k + 1) + "|" : "") +
                        unir(ejemplos[k].campos, "|") + "\r\n";
        std::string archivo = "r.txt";
        escribir(kDatos + archivo, registro);
        if (!ejemplos.empty() && !ejemplos[0].sinEnum) {
            EXPECT_EQ(ejecutar({"enum", kDatos + archivo}).estado, 0);
            archivo += ".enu";
        }
        const std::string origen = ejemplos.empty() ? "2" : ejemplos[0].origen;
        const Salida s = ejecutar({"valida-parametrico", kDatos, archivo, origen, std::to_string(tipo)});
        EXPECT_EQ(s.estado, 0) << registro;
        std::map<std::string, std::string> out;
        for (const char* sufijo : {".PAR", ".FUN", ".PRO", ".PROM", ".LIB", ".LIBM", ".AJU", ".CMP"})
            out[sufijo] = leer(kDatos + archivo + sufijo);
        return out;
    }

    // Checks row k of the results `r` (rows numbered from 1) against `filas[k]`: its 112 finding with
    // its value in the cell `colFun`, the rate `.PRO` records in the cell `colTasa`; `caso` names a row.
    static void compararTasas(const std::map<std::string, std::string>& r,
                              const std::vector<std::vector<std::string>>& filas, size_t colFun,
                              size_t colTasa, const std::function<std::string(size_t)>& caso) {
        EXPECT_EQ(r.at(".PAR"), "");
        const auto fun = porFila(r.at(".FUN"), 9, codigoYValor);
        const auto pro = porFila(r.at(".PRO"), 7, [](const std::vector<std::string>& c) { return c.at(65); });
        for (size_t k = 0; k < filas.size(); ++k) {
            EXPECT_EQ(deFila(fun, k + 1), filas[k][colFun]) << caso(k);
            EXPECT_EQ(deFila(pro, k + 1), filas[k][colTasa]) << caso(k);
        }
    }

    std::string texto, propiedades;
    std::vector<std::string> lineas;
};

TEST_F(ReadmeEjemplos, TasaIgv) {
    // One run per activity code and flag, one line per rate.
    std::map<std::pair<std::string, std::string>, std::vector<std::vector<std::string>>> porParametros;
    for (const std::vector<std::string>& f : readme::tablaMarcada(texto, "tasa-igv")) {
        ASSERT_EQ(f.size(), 6u);
        porParametros[{f[0], f[1]}].push_back(f);
    }
    for (const auto& [parametros, filas] : porParametros) {
        std::vector<Ejemplo> ejemplos;
        for (const std::vector<std::string>& f : filas)
            ejemplos.push_back(aplicar(linea("invoice"), "17=" + f[2] + ", origin=1"));
        const auto r = validar(ejemplos, 1, {{"CIIU", parametros.first}, {"ESTABTRIBU", parametros.second}});
        compararTasas(r, filas, 4, 5, [&p = parametros, &f = filas](size_t k) {
            return "CIIU=" + p.first + " ESTABTRIBU=" + p.second + " IGV " + f[k][2];
        });
    }
}

TEST_F(ReadmeEjemplos, TasaIgvDeDescuentos) {
    // Validation type 3 under origin 1: the rate check without the field checks, which report a discount
    // on an invoice, and without the comparison with the proposal.
    const std::vector<std::vector<std::string>> filas = readme::tablaMarcada(texto, "descuento-igv");
    std::vector<Ejemplo> ejemplos;
    for (const std::vector<std::string>& f : filas) {
        ASSERT_EQ(f.size(), 3u);
        ejemplos.push_back(aplicar(linea("invoice"), f[0] + ", origin=1"));
    }
    compararTasas(validar(ejemplos, 3), filas, 1, 2, [&](size_t k) { return filas[k][0]; });
}

TEST_F(ReadmeEjemplos, ComparacionConLaPropuesta) {
    const std::vector<std::vector<std::string>> filas = readme::tablaMarcada(texto, "propuesta");
    std::vector<Ejemplo> ejemplos;
    for (const std::vector<std::string>& f : filas) {
        ASSERT_EQ(f.size(), 3u);
        ejemplos.push_back(aplicar(linea(f[0]), f[1]));
    }
    const auto fun = porFila(validar(ejemplos, 3).at(".FUN"), 9, codigoYValor);
    for (size_t k = 0; k < filas.size(); ++k)
        EXPECT_EQ(deFila(fun, k + 1), filas[k][2]) << filas[k][0] << ": " << filas[k][1];
}

TEST_F(ReadmeEjemplos, PiezasDelCorte) {
    // Origin 6, type 2: the clean sample line writes no record, so only the pieces take room.
    escribir(std::string(kDatos) + "prop.properties", propiedades);
    const std::string factura = linea("invoice without due date");
    for (const std::vector<std::string>& f : readme::tablaMarcada(texto, "piezas")) {
        ASSERT_EQ(f.size(), 4u);
        const std::string caso = f[0] + ", " + f[1] + " lines, " + f[2];
        ASSERT_TRUE(f[2] == "CR LF" || f[2] == "LF") << caso;
        std::string registro;
        for (size_t k = numeroDelReadme(f[1]); k > 0; --k) registro += factura + "\n";
        const std::string archivo = escribir(std::string(kDatos) + "corte.txt", registro);
        ASSERT_EQ(ejecutar({"enum", archivo}).estado, 0) << caso;
        // enum ends every line with CR LF.
        const std::string numerado = leer(archivo + ".enu");
        if (f[2] == "LF") {
            std::string lf = numerado;
            lf.erase(std::remove(lf.begin(), lf.end(), '\r'), lf.end());
            escribir(archivo + ".enu", lf);
        }

        const std::vector<size_t> esperado = piezasDelReadme(f[3]);
        if (f[0] == "valida-parametrico") {
            const Salida s = ejecutar({"valida-parametrico", kDatos, "corte.txt.enu", "6", "2"});
            EXPECT_EQ(s.estado, 0) << caso;
            // One worker per piece, each announcing its database.
            std::string avisos;
            for (size_t k = 0; k < esperado.size(); ++k) avisos += "base datos abierto\n";
            EXPECT_EQ(s.err, avisos) << caso;
        } else {
            const std::string orden = "split FILE ";
            ASSERT_EQ(f[0].rfind(orden, 0), 0u) << "a cut the test does not know: " << caso;
            const Salida s = ejecutar({"split", archivo + ".enu", f[0].substr(orden.size())});
            EXPECT_EQ(s.estado, 0) << caso;
            EXPECT_EQ(s.out, std::to_string(esperado.size())) << caso;
        }
        // Every piece the README states, with its lines, and no other; together they hold the numbered
        // register's lines in order, each ending in CR LF.
        std::vector<size_t> piezas;
        std::string unidas;
        unidas.reserve(numerado.size());
        for (size_t n = 1; existe(archivo + ".enu" + std::to_string(n)); ++n) {
            const std::string bytes = leer(archivo + ".enu" + std::to_string(n));
            piezas.push_back(contarFinesDeLinea(bytes));
            unidas += bytes;
        }
        EXPECT_EQ(piezas, esperado) << caso;
        EXPECT_TRUE(unidas == numerado)
            << caso << ": the pieces hold " << unidas.size() << " bytes, the register " << numerado.size();
        std::vector<fs::path> delCorte;
        for (const fs::directory_entry& e : fs::directory_iterator(raiz.path() / "datos"))
            if (e.path().filename().string().rfind("corte.txt", 0) == 0) delCorte.push_back(e.path());
        for (const fs::path& ruta : delCorte) fs::remove(ruta);
    }
}

TEST_F(ReadmeEjemplos, HallazgosDeConsolaYBiblioteca) {
    const std::vector<std::vector<std::string>> filas = readme::tablaMarcada(texto, "campos");
    // The console: one run per origin and way of numbering, each line's place in it kept; the library:
    // every line in one register.
    std::map<std::pair<std::string, bool>, std::vector<size_t>> corridas;
    std::vector<Ejemplo> ejemplos;
    std::string registro;
    for (const std::vector<std::string>& f : filas) {
        ASSERT_EQ(f.size(), 4u);
        Ejemplo e = aplicar(linea(f[0]), f[1]);
        corridas[{e.origen, e.sinEnum}].push_back(ejemplos.size());
        ejemplos.push_back(e);
        for (size_t k : {5u, 6u, 29u})
            if (e.campos.size() >= k) e.campos[k - 1] = fechaBiblioteca(e.campos[k - 1]);
        registro += unir(e.campos, "|") + "\n";
    }
    for (const auto& [clave, indices] : corridas) {
        std::vector<Ejemplo> deCorrida;
        for (size_t i : indices) deCorrida.push_back(ejemplos[i]);
        const auto par = porFila(validar(deCorrida, 2).at(".PAR"), 9, codigoYCampo);
        for (size_t k = 0; k < indices.size(); ++k)
            EXPECT_EQ(deFila(par, k + 1), filas[indices[k]][2])
                << filas[indices[k]][0] << ": " << filas[indices[k]][1];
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
    // The library's findings by record number (its field 10), 101 with its value.
    const auto inc = porFila(TempDir::readBytes((carpeta / "r.txt.inc").string()), 9,
                             [](const std::vector<std::string>& r) {
                                 return codigoYCampo(r) + (r.at(3) == "101" ? " (" + r.at(12) + ")" : "");
                             });
    for (size_t k = 0; k < filas.size(); ++k)
        EXPECT_EQ(deFila(inc, k + 1), filas[k][3]) << filas[k][0] << ": " << filas[k][1];
}

}  // namespace
