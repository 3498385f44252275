// Fault injection against the built appQuarnC: outputs that cannot be written (a folder where a file
// goes, an immutable folder, /dev/full, a full filesystem), databases that cannot serve the lookups, a
// log that cannot be written, a piece deleted while the run is under way, hostile registers (a 100 MB
// line, NUL bytes, 0x1A, CR-only line ends, 5 million empty lines), and a process ended by a signal or
// by the log's fatal exit while it writes apart. Each run must end with the finding or message its
// functionality gives, or a message and a non-zero status; never with status 0 and missing or
// truncated output, nor with a file apart left behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Proceso.h"
#include "TempDir.h"
#include "cli/DatosValidacion.h"
#include "cli/Programa.h"

namespace fs = std::filesystem;

namespace {

// The data folder datos/ beside the program's working folder: "prop.properties", the database and the
// numbered register reg.enu of two clean invoices that the proposal holds.
class Fallos : public Cli {
  protected:
    void SetUp() override {
        Cli::SetUp();
        fs::create_directories(raiz.path() / "datos");
        datos = raiz.file("datos") + "/";
        base = raiz.file("propuesta.db");
        raiz.write("datos/prop.properties", datos::propiedades(base));
        ASSERT_EQ(datos::crearBase(base, std::string(datos::kEsquema) + filasPropuesta()), "");
        escribirDato("reg.enu", datos::lineaEnumerada(1, datos::factura("0001", "1")) + "\n" +
                                    datos::lineaEnumerada(2, datos::factura("0001", "2")) + "\n");
    }

    static std::string filasPropuesta() {
        std::string sql;
        for (const char* n : {"1", "2"})
            sql += "INSERT INTO PROPCOMP VALUES('20000000001','202303','" + datos::clave("01", "0001", n) +
                   "',100,0,0,118,'ACEPTADO','1','1');";
        return sql;
    }

    void escribirDato(const std::string& nombre, const std::string& bytes) const {
        raiz.write("datos/" + nombre, bytes);
    }
    std::string dato(const std::string& nombre) const { return TempDir::readBytes(datos + nombre); }

    // Starts the program in the background with `args` in the working folder, its standard error to
    // the file "err", the signals `ignoradas` ignored from its start, under a time limit (a run that
    // hangs is ended by SIGALRM, which the tests tell from the signals they send).
    pid_t lanzar(std::vector<std::string> args, std::vector<int> ignoradas = {}) const {
        Lanzamiento l;
        l.argv = {QUARN_APPQUARNC};
        l.argv.insert(l.argv.end(), args.begin(), args.end());
        l.carpeta = trabajo();
        l.error = raiz.file("err");
        l.senalesIgnoradas = std::move(ignoradas);
        l.segundos = 60;
        return lanzarProceso(l);
    }

    Salida validar(std::vector<std::string> args) const {
        args.insert(args.begin(), {"valida-parametrico", datos});
        return ejecutar(args);
    }

    // The lines of a joined result file; fails when one is not closed by CR LF.
    std::vector<std::string> lineas(const std::string& nombre) const {
        bool cortada = false;
        std::vector<std::string> r = datos::lineasCrLf(dato(nombre), &cortada);
        EXPECT_FALSE(cortada) << nombre << " has a line not closed by CR LF";
        return r;
    }

    // The row numbers of the records of a joined ".LIB" (field 11).
    std::vector<std::string> filasLibro(const std::string& nombre) const {
        std::vector<std::string> filas;
        for (const std::string& l : lineas(nombre)) filas.push_back(datos::campos(l).at(10));
        return filas;
    }

    std::string datos, base;
};

// --- The proposal database -----------------------------------------------------------------------

struct CasoBase {
    const char* nombre;
    const char* sql;      // run on a fresh file; nullptr leaves it as `bytes`
    const char* bytes;    // the file's bytes when `sql` is nullptr
    int estado;           // expected exit status
    const char* enError;  // expected on standard error
    size_t hallazgos104;  // lines of finding 104 in ".FUN" (each row absent from the proposal)
};

// An empty file, a missing table and a file that is not a database: the findings are written as a
// failed lookup gives them (finding 104, no 218), and the run says once why lookups were not made and
// ends with status 3.
TEST_F(Fallos, BaseDeDatosQueNoSirve) {
    const CasoBase casos[] = {
        {"empty file", nullptr, "", 3, "(no such table: COMPTXT; no such table: PROPCOMP)\n", 2},
        {"not a database", nullptr, "esto no es una base de datos, sino texto sin formato alguno........", 3,
         "(file is not a database)\n", 2},
        {"no PROPCOMP", "CREATE TABLE COMPTXT(COD_CAR TEXT);", nullptr, 3, "(no such table: PROPCOMP)\n", 2},
        {"no COMPTXT", "__PROPUESTA__", nullptr, 3, "(no such table: COMPTXT)\n", 0},
    };
    for (const CasoBase& c : casos) {
        fs::remove(base);
        if (c.sql == nullptr) {
            raiz.write("propuesta.db", c.bytes);
        } else {
            std::string sql = c.sql;
            if (sql == "__PROPUESTA__")
                sql =
                    "CREATE TABLE PROPCOMP(NUM_RUC TEXT, PER_PERI_TRIBUTA TEXT, COD_CAR TEXT, MTO_BI_GRAVADA "
                    "REAL, MTO_EXONERADO REAL, MTO_INAFECTO REAL, MTO_TOTAL_CP REAL, COD_ESTADO_COMPROBANTE "
                    "TEXT, COD_SITUACION TEXT, COD_TIPO_CARGA TEXT);" +
                    filasPropuesta();
            ASSERT_EQ(datos::crearBase(base, sql), "") << c.nombre;
        }
        Salida s = validar({"reg.enu", "2", "1"});
        EXPECT_EQ(s.estado, c.estado) << c.nombre << "\n" << s.err;
        EXPECT_NE(s.err.find(c.enError), std::string::npos) << c.nombre << "\n" << s.err;
        size_t n104 = 0;
        for (const std::string& l : lineas("reg.enu.FUN")) n104 += datos::campos(l).at(3) == "104";
        EXPECT_EQ(n104, c.hallazgos104) << c.nombre;
        // The rows are written whatever the lookups answered.
        EXPECT_EQ(filasLibro("reg.enu.LIB"), (std::vector<std::string>{"1", "2"})) << c.nombre;
    }
}

// Without NOINCLCOMP a credit note's lookup under validation type 3 prints its line and the run goes
// on: no finding 106; the run then names the missing table and ends with status 3.
TEST_F(Fallos, BaseSinNoIncluidos) {
    fs::remove(base);
    ASSERT_EQ(
        datos::crearBase(base,
                         "CREATE TABLE PROPCOMP(NUM_RUC TEXT, PER_PERI_TRIBUTA TEXT, COD_CAR TEXT, "
                         "MTO_BI_GRAVADA REAL, MTO_EXONERADO REAL, MTO_INAFECTO REAL, MTO_TOTAL_CP REAL, "
                         "COD_ESTADO_COMPROBANTE TEXT, COD_SITUACION TEXT, COD_TIPO_CARGA TEXT);"),
        "");
    std::vector<std::string> nota = datos::factura("0007", "7");
    nota[6] = "07";
    nota[3] = datos::clave("07", "0007", "7");
    escribirDato("reg.enu", datos::lineaEnumerada(1, nota) + "\n");
    Salida s = validar({"reg.enu", "2", "3"});
    EXPECT_EQ(s.estado, 3) << s.err;
    EXPECT_EQ(s.err, "base datos abierto\nERROR: no se pudo consultar la base de datos " + base +
                         " (no such table: NOINCLCOMP)\n");
    EXPECT_EQ(s.out, "OCURRIO UN ERROR AL obtenerPropuesta......\n");
    for (const std::string& l : lineas("reg.enu.FUN")) EXPECT_NE(datos::campos(l).at(3), "106");
    EXPECT_EQ(filasLibro("reg.enu.LIB"), (std::vector<std::string>{"1"}));
}

// Another process holds a write transaction with an exclusive lock for the whole run: the workers wait
// for it a moment, then give up, and the run ends with a message and status 3 rather than report
// every row as absent from the proposal as if that were the truth.
TEST_F(Fallos, BaseBloqueadaPorOtroProceso) {
    sqlite3* otro = nullptr;
    ASSERT_EQ(sqlite3_open(base.c_str(), &otro), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(otro, "BEGIN EXCLUSIVE; INSERT INTO COMPTXT VALUES('x');", nullptr, nullptr, nullptr),
        SQLITE_OK);
    Salida s = validar({"reg.enu", "2", "1"});
    sqlite3_exec(otro, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(otro);
    EXPECT_EQ(s.estado, 3);
    EXPECT_NE(s.err.find("ERROR: no se pudo consultar la base de datos " + base + " (database is locked)\n"),
              std::string::npos)
        << s.err;
    EXPECT_EQ(filasLibro("reg.enu.LIB"), (std::vector<std::string>{"1", "2"}));
}

// --- Lookups that could not be made: one line per run and a status of its own ----------------------

constexpr int kEstadoFalloBase = 3;
constexpr const char* kDanada = "database disk image is malformed";
constexpr const char* kVaciarTodo = "DELETE FROM PROPCOMP; DELETE FROM NOINCLCOMP; DELETE FROM COMPTXT;";

// A database that cannot serve some lookups, how it is made from the good one, and what it must give
// under validation types 1, 2 and 3.
struct BaseFallida {
    const char* nombre;
    // SQL run on the good database, or a whole file: "<ausente>" (no file), "<vacio>" (an empty file),
    // "<texto>" (not a database), "<truncado>" (the good database cut after its first page, the
    // schema's), "<danado>" (the good database with every page after the schema's overwritten).
    const char* cambio;
    // SQL that empties, on the good database, what the change took away: a failed lookup finds nothing,
    // so its run's result files are those of that database.
    const char* vaciar;
    // Per type 1, 2, 3: SQLite's reasons that the run's line names, or nullptr when the type makes no
    // lookup that fails (status 0 and the good database's result files).
    const char* motivo[3];
    // The statements prepare and a step fails: the proposal lookup prints no line of its own.
    bool fallaAlLeer = false;
};

// Which lookups each type makes (origin 2): type 1 the duplicate key in COMPTXT and the presence in
// PROPCOMP (NUM_RUC, PER_PERI_TRIBUTA, COD_CAR); type 2 the duplicate key only; type 3 the proposal row
// (PROPCOMP's eight columns) and, for a credit note, the row of NOINCLCOMP. A table or column that only
// a lookup the type never makes reads is no failure.
// clang-format off
const BaseFallida kBasesFallidas[] = {
    {"missing file", "<ausente>", kVaciarTodo,
     {"unable to open database file", "unable to open database file", "unable to open database file"}},
    {"empty file", "<vacio>", kVaciarTodo,
     {"no such table: COMPTXT; no such table: PROPCOMP", "no such table: COMPTXT",
      "no such table: NOINCLCOMP; no such table: PROPCOMP"}},
    {"no PROPCOMP", "DROP TABLE PROPCOMP;", "DELETE FROM PROPCOMP;",
     {"no such table: PROPCOMP", nullptr, "no such table: PROPCOMP"}},
    {"no COMPTXT", "DROP TABLE COMPTXT;", "DELETE FROM COMPTXT;",
     {"no such table: COMPTXT", "no such table: COMPTXT", nullptr}},
    {"no NOINCLCOMP", "DROP TABLE NOINCLCOMP;", "DELETE FROM NOINCLCOMP;",
     {nullptr, nullptr, "no such table: NOINCLCOMP"}},
    {"PROPCOMP without MTO_EXONERADO", "ALTER TABLE PROPCOMP DROP COLUMN MTO_EXONERADO;", "DELETE FROM PROPCOMP;",
     {nullptr, nullptr, "no such column: MTO_EXONERADO"}},
    {"PROPCOMP without PER_PERI_TRIBUTA", "ALTER TABLE PROPCOMP DROP COLUMN PER_PERI_TRIBUTA;",
     "DELETE FROM PROPCOMP;", {"no such column: PER_PERI_TRIBUTA", nullptr, nullptr}},
    {"NOINCLCOMP without COD_SITUACION", "ALTER TABLE NOINCLCOMP DROP COLUMN COD_SITUACION;",
     "DELETE FROM NOINCLCOMP;", {nullptr, nullptr, "no such column: COD_SITUACION"}},
    {"COMPTXT without COD_CAR", "ALTER TABLE COMPTXT RENAME COLUMN COD_CAR TO CLAVE;", "DELETE FROM COMPTXT;",
     {"no such column: COD_CAR", "no such column: COD_CAR", nullptr}},
    {"not a database", "<texto>", kVaciarTodo,
     {"file is not a database", "file is not a database", "file is not a database"}},
    {"cut short", "<truncado>", kVaciarTodo, {kDanada, kDanada, kDanada}},
    {"damaged pages", "<danado>", kVaciarTodo, {kDanada, kDanada, kDanada}, true},
};
// clang-format on

// Lays out at `ruta` a database that is a whole file: "<ausente>" (nothing there), "<carpeta>" (a
// folder), "<vacio>" (an empty file), "<texto>" (a text file, not a database). False for any other
// `cambio`, and when the folder cannot be made.
bool basePorArchivo(const std::string& cambio, const std::string& ruta) {
    if (cambio == "<ausente>") return true;
    if (cambio == "<carpeta>") return fs::create_directory(ruta);
    if (cambio != "<vacio>" && cambio != "<texto>") return false;
    std::ofstream(ruta, std::ios::binary)
        << (cambio == "<vacio>" ? "" : "esto no es una base de datos, sino texto sin formato");
    return true;
}

// A generated register of every kind of row (credit notes outside the proposal, keys twice in the
// register's table, rows the proposal lacks) cut into three pieces, validated as a book under each type
// against each database of the table: the run writes its result files as a failed lookup gives them
// (those of a database where the failing table is empty), then one line naming the database and the
// reasons, once for the run whatever the number of pieces, rows and failed calls, and ends with status
// 3; a type that makes no failing lookup ends with 0 and the good database's results.
TEST_F(Fallos, ConsultasQueNoSePudieronHacer) {
    const datos::Generado g = datos::generar(27, 120);
    escribirDato("reg", g.registro);
    ASSERT_EQ(ejecutar({"enum", datos + "reg"}).estado, 0);
    const std::vector<std::string> filas = lineas("reg.enu");
    ASSERT_EQ(filas.size(), 120u);
    constexpr int kPiezas = 3;
    constexpr size_t kPagina = 4096;  // SQLite's default page size

    int corrida = 0;
    // Validates the pieces under `origen` and `tipo` in a folder of their own whose database `preparar`
    // makes; returns the run and the eight joined result files.
    auto validarCon = [&](int origen, int tipo, const std::function<void(const std::string&)>& preparar,
                          std::string& rutaBase, std::vector<std::string>& resultados) {
        const std::string nombre = "corrida" + std::to_string(++corrida);
        fs::create_directories(raiz.path() / nombre);
        const std::string carpeta = raiz.file(nombre) + "/";
        rutaBase = carpeta + "propuesta.db";
        raiz.write(nombre + "/prop.properties", datos::propiedades(rutaBase));
        preparar(rutaBase);
        for (int p = 0; p < kPiezas; ++p) {
            std::string pieza;
            for (size_t i = static_cast<size_t>(p) * 40; i < static_cast<size_t>(p + 1) * 40; ++i)
                pieza += filas[i] + "\n";
            raiz.write(nombre + "/reg.enu" + std::to_string(p + 1), pieza);
        }
        borrarLog();
        Salida s = ejecutar({"valida-parametrico", carpeta, "reg.enu", std::to_string(origen),
                             std::to_string(tipo), std::to_string(kPiezas)});
        resultados.clear();
        for (const char* sufijo : {".PAR", ".FUN", ".PRO", ".PROM", ".LIB", ".LIBM", ".CMP", ".AJU"})
            resultados.push_back(TempDir::readBytes(carpeta + "reg.enu" + sufijo));
        return s;
    };
    auto conSql = [&](const std::string& sql) {
        return [&g, sql](const std::string& ruta) {
            ASSERT_EQ(datos::crearBase(ruta, "BEGIN;" + g.sql + "COMMIT;" + sql), "") << sql;
        };
    };
    std::string abiertas, fallidas;
    for (int p = 0; p < kPiezas; ++p) abiertas += "base datos abierto\n", fallidas += "OCurrio error...BD\n";
    const std::string lineaBase = "ERROR: no se pudo consultar la base de datos ";
    const auto bitacora = [&] { return TempDir::readBytes((raiz.path() / "logs" / nombreLog()).string()); };

    // A proposal register (origin 1) is never compared with the proposal: under type 3 it makes no
    // lookup and reads nothing from the database, so nothing, a folder, a text file or an empty file
    // there is no failure: status 0, the good database's result files, no line for the run. Under types
    // 1 and 2 it looks up the duplicate key, and a database that cannot be opened fails the run.
    {
        struct SinConsultas {
            const char* cambio;  // a whole-file change of kBasesFallidas, or "<carpeta>" (a folder)
            int tipo;
            bool falla;  // the run makes lookups: status 3 and the run's line
        };
        const SinConsultas casos[] = {
            {"<ausente>", 3, false}, {"<carpeta>", 3, false}, {"<texto>", 3, false},  {"<vacio>", 3, false},
            {"<ausente>", 1, true},  {"<ausente>", 2, true},  {"<carpeta>", 1, true}, {"<carpeta>", 2, true},
        };
        for (const SinConsultas& c : casos) {
            const std::string caso = std::string(c.cambio) + ", origin 1, type " + std::to_string(c.tipo);
            const std::string cambio = c.cambio;
            std::string rutaBuena, ruta;
            std::vector<std::string> buenos, resultados;
            ASSERT_EQ(validarCon(1, c.tipo, conSql(""), rutaBuena, buenos).estado, 0) << caso;
            Salida s = validarCon(
                1, c.tipo, [&](const std::string& r) { ASSERT_TRUE(basePorArchivo(cambio, r)) << caso; },
                ruta, resultados);
            const bool abre = cambio == "<texto>" || cambio == "<vacio>";
            if (!c.falla) {
                EXPECT_EQ(s.estado, 0) << caso << "\n" << s.err;
                EXPECT_EQ(s.err, abre ? abiertas : fallidas) << caso;
                EXPECT_EQ(bitacora().find(lineaBase), std::string::npos) << caso;
                EXPECT_EQ(resultados, buenos) << caso;
            } else {
                EXPECT_EQ(s.estado, kEstadoFalloBase) << caso << "\n" << s.err;
                const std::string linea = lineaBase + ruta + " (";
                ASSERT_GT(s.err.size(), fallidas.size() + linea.size()) << caso << "\n" << s.err;
                EXPECT_EQ(s.err.substr(0, fallidas.size() + linea.size()), fallidas + linea) << caso;
                EXPECT_EQ(s.err.find('\n', fallidas.size()), s.err.size() - 1) << caso << "\n" << s.err;
            }
            EXPECT_EQ(s.out, "") << caso;
        }
    }
    for (int tipo = 1; tipo <= 3; ++tipo) {
        std::string rutaBuena;
        std::vector<std::string> buenos;
        Salida buena = validarCon(2, tipo, conSql(""), rutaBuena, buenos);
        ASSERT_EQ(buena.estado, 0) << buena.err;
        ASSERT_EQ(buena.err, abiertas);
        ASSERT_EQ(buena.out, "");
        for (const BaseFallida& c : kBasesFallidas) {
            const std::string caso = std::string(c.nombre) + ", type " + std::to_string(tipo);
            const char* motivo = c.motivo[tipo - 1];
            const std::string cambio = c.cambio;
            std::string ruta;
            std::vector<std::string> resultados;
            Salida s = validarCon(
                2, tipo,
                [&](const std::string& r) {
                    if (basePorArchivo(cambio, r)) return;
                    const bool entero = cambio != "<truncado>" && cambio != "<danado>";
                    conSql(entero ? cambio : "")(r);
                    if (cambio == "<truncado>") fs::resize_file(r, kPagina);
                    if (cambio == "<danado>") {
                        std::fstream f(r, std::ios::in | std::ios::out | std::ios::binary);
                        f.seekp(kPagina);
                        f << std::string(fs::file_size(r) - kPagina, '\xff');
                    }
                },
                ruta, resultados);
            const std::string& aperturas = cambio == "<ausente>" ? fallidas : abiertas;
            if (motivo == nullptr) {
                EXPECT_EQ(s.estado, 0) << caso << "\n" << s.err;
                EXPECT_EQ(s.err, aperturas) << caso;
                EXPECT_EQ(resultados, buenos) << caso;
            } else {
                EXPECT_EQ(s.estado, kEstadoFalloBase) << caso << "\n" << s.err;
                const std::string linea = lineaBase + ruta + " (" + motivo + ")";
                EXPECT_EQ(s.err, aperturas + linea + "\n") << caso;
                // The line goes to the log too, once, and the run still logs its end.
                const std::string registro = bitacora();
                size_t veces = 0;
                for (size_t k = 0; (k = registro.find("|" + linea + "\r\n", k)) != std::string::npos; ++k)
                    ++veces;
                EXPECT_EQ(veces, 1u) << caso;
                const std::string cierre = "|" + std::string(kCierreLog) + "\r\n";
                EXPECT_EQ(registro.rfind(cierre), registro.size() - cierre.size()) << caso;
                std::vector<std::string> esperados;
                std::string rutaVacia;
                ASSERT_EQ(validarCon(2, tipo, conSql(c.vaciar), rutaVacia, esperados).estado, 0) << caso;
                EXPECT_EQ(resultados, esperados) << caso;
                // The failure changes what the rows get: the register makes the failing lookup.
                EXPECT_NE(resultados, buenos) << caso;
            }
            // A failed proposal lookup still prints its line per call, and only such a lookup does.
            const bool fallaPropuesta = motivo != nullptr && tipo == 3 && !c.fallaAlLeer;
            EXPECT_EQ(!s.out.empty(), fallaPropuesta) << caso << "\n" << s.out;
            std::string otras = s.out;
            const std::string mensaje = "OCURRIO UN ERROR AL obtenerPropuesta......\n";
            for (size_t k; (k = otras.find(mensaje)) != std::string::npos;) otras.erase(k, mensaje.size());
            EXPECT_EQ(otras, "") << caso;
        }
    }
}

// Under types 1 and 2 only a row without structural findings looks up its key: a register whose every
// row has one (another period, fewer than 33 fields) makes no lookup, and a database that cannot be
// opened is then no failure (status 0, no line for the run). Type 3 looks up every row of a book
// register whatever its fields, and the same database fails the run.
TEST_F(Fallos, RegistroQueNoConsulta) {
    std::vector<std::string> otroPeriodo = datos::factura("0001", "1");
    otroPeriodo[2] = "202304";
    escribirDato("reg.enu", datos::lineaEnumerada(1, otroPeriodo) + "\n2|20000000001|corta\n");
    const struct {
        const char* cambio;
        int tipo;
        int estado;
    } casos[] = {
        {"<ausente>", 1, 0}, {"<ausente>", 2, 0}, {"<ausente>", 3, kEstadoFalloBase},
        {"<carpeta>", 1, 0}, {"<carpeta>", 2, 0}, {"<carpeta>", 3, kEstadoFalloBase},
    };
    const std::string fallida = "OCurrio error...BD\n";
    for (const auto& c : casos) {
        const std::string caso = std::string(c.cambio) + ", type " + std::to_string(c.tipo);
        fs::remove_all(base);
        ASSERT_TRUE(basePorArchivo(c.cambio, base)) << caso;
        Salida s = validar({"reg.enu", "2", std::to_string(c.tipo)});
        EXPECT_EQ(s.estado, c.estado) << caso << "\n" << s.err;
        if (c.estado == 0) {
            EXPECT_EQ(s.err, fallida) << caso;
            EXPECT_EQ(s.out, "") << caso;
            std::vector<std::string> filas;
            for (const std::string& l : lineas("reg.enu.PAR")) filas.push_back(datos::campos(l).at(9));
            filas.erase(std::unique(filas.begin(), filas.end()), filas.end());
            EXPECT_EQ(filas, (std::vector<std::string>{"1", "2"})) << caso;
        } else {
            const std::string linea = fallida + "ERROR: no se pudo consultar la base de datos " + base + " (";
            EXPECT_EQ(s.err.substr(0, linea.size()), linea) << caso;
        }
    }
}

// --- Outputs that cannot be written ----------------------------------------------------------------

// An output that lands on /dev/full (a device that takes nothing: a full disk) is reported with the
// system's reason, and the run or tool ends with a non-zero status. Each case points one output there.
TEST_F(Fallos, SalidaEnDiscoLleno) {
    QUARN_SOLO_LINUX("the program writes to /dev/full");
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this machine";
    escribirDato("a.txt", "x\ny\n");
    escribirDato("b.txt", "x\n");
    escribirDato("reg.txt", datos::unir(datos::factura("0001", "1")) + "\n");
    struct Caso {
        const char* salida;  // the output replaced by a link to /dev/full
        std::vector<std::string> args;
    };
    const std::vector<Caso> casos = {
        {"reg.enu.LIB", {"valida-parametrico", datos, "reg.enu", "2", "1"}},     // a joined result
        {"reg.enu1", {"valida-parametrico", datos, "reg.enu", "2", "1"}},        // a piece of the cut
        {"reg.txt.enu", {"enum", datos + "reg.txt"}},                            // the numbered register
        {"a.txt1", {"split", datos + "a.txt", "5"}},                             // a piece of "split"
        {"d.txt", {"diff", datos + "a.txt", datos + "b.txt", datos + "d.txt"}},  // a difference
        {"i.txt.txt",
         {"intersec", datos + "a.txt", datos + "b.txt", datos + "i.txt", "T"}},  // an intersection
    };
    for (const Caso& c : casos) {
        for (const auto& e : fs::directory_iterator(raiz.path() / "datos")) {
            const std::string n = e.path().filename().string();
            if (n.rfind("reg.enu", 0) == 0 && n != "reg.enu") fs::remove(e.path());
        }
        fs::remove(datos + c.salida);
        fs::create_symlink("/dev/full", datos + c.salida);
        Salida s = ejecutar(c.args);
        EXPECT_NE(s.estado, 0) << c.salida;
        // A piece of a run is read back: the run refuses a device there before writing to it.
        const std::string motivo =
            std::string(c.salida) == "reg.enu1" ? ": it is not a regular file" : ": No space left on device";
        EXPECT_NE(s.err.find(std::string(c.salida) + motivo), std::string::npos) << c.salida << "\n" << s.err;
        fs::remove(datos + c.salida);
    }
}

// A line without end (a piece that is a device reading as endless zero bytes) outgrows the memory the
// process may take: the tools end with a message and status -1 instead of aborting. "split" reads it in
// main's thread, the validation run in a worker's. The limit is set on the program's address space,
// which the sanitizers' own reservations do not fit in.
TEST_F(Fallos, LineaSinFinConMemoriaLimitada) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "an address-space limit does not fit the sanitizers' shadow memory";
#endif
    QUARN_SOLO_LINUX("the address-space limit is set with setrlimit on the program's process");
    if (!fs::exists("/dev/zero")) GTEST_SKIP() << "no /dev/zero on this machine";
    fs::create_symlink("/dev/zero", datos + "cero");
    fs::create_symlink("/dev/zero", datos + "reg.enu1");
    struct Caso {
        std::vector<std::string> args;
        std::string mensaje;
    };
    const Caso casos[] = {
        {{"split", datos + "cero", "5"}, "ERROR: no se pudo completar split: std::bad_alloc\n"},
        {{"valida-parametrico", datos, "reg.enu", "2", "2", "1"},
         "ERROR: fallo la validacion de " + datos + "reg.enu1: std::bad_alloc\n"},
    };
    for (const Caso& c : casos) {
        Lanzamiento l;
        l.argv = {QUARN_APPQUARNC};
        l.argv.insert(l.argv.end(), c.args.begin(), c.args.end());
        l.carpeta = trabajo();
        l.error = raiz.file("err");
        l.limiteMemoria = 256UL << 20;
        l.segundos = 60;  // a tool that read on without end is ended sooner than by the usual limit
        const Salida s = ejecutarProceso(l);
        ASSERT_NE(s.estado, -1) << c.args[0] << ": the program was ended by a signal";
        EXPECT_EQ(s.estado, 255) << c.args[0];
        EXPECT_NE(s.err.find(c.mensaje), std::string::npos) << c.args[0] << "\n" << s.err;
    }
}

// A folder where a joined result file goes: reported, status -1, the other kinds joined. The result of
// piece 1 that leads to the register (a link) was written apart: the run failed, so it is not placed and
// the register keeps its bytes.
TEST_F(Fallos, CarpetaEnLugarDelResultado) {
    fs::create_directory(datos + "reg.enu.FUN");
    fs::create_symlink("reg.enu", datos + "reg.enu1.PAR");
    const std::string registro = dato("reg.enu");
    Salida s = validar({"reg.enu", "2", "1"});
    EXPECT_EQ(s.estado, 255);
    EXPECT_NE(s.err.find("reg.enu.FUN"), std::string::npos) << s.err;
    EXPECT_EQ(filasLibro("reg.enu.LIB"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(dato("reg.enu"), registro);
    EXPECT_TRUE(fs::is_symlink(datos + "reg.enu1.PAR"));
}

// A run whose result file cannot be written and whose database cannot be opened reports both, the
// database's line once after everything else, and ends with -1: its result files are not all there,
// which outranks status 3 (every result file written, some lookups not made).
TEST_F(Fallos, ResultadoNoEscritoYBaseFallida) {
    fs::remove(base);
    fs::create_directory(datos + "reg.enu.FUN");
    Salida s = validar({"reg.enu", "2", "1"});
    EXPECT_EQ(s.estado, 255);
    EXPECT_NE(s.err.find("reg.enu.FUN"), std::string::npos) << s.err;
    const std::string linea =
        "ERROR: no se pudo consultar la base de datos " + base + " (unable to open database file)\n";
    ASSERT_GE(s.err.size(), linea.size()) << s.err;
    EXPECT_EQ(s.err.substr(s.err.size() - linea.size()), linea) << s.err;
    EXPECT_EQ(filasLibro("reg.enu.LIB"), (std::vector<std::string>{"1", "2"}));
}

// Runs `comando` through the shell, quietly; true when it succeeded.
bool sistema(const std::string& comando) {
    return std::system((comando + " >/dev/null 2>&1").c_str()) == 0;
}

// A data folder without write permission. Root passes over permission bits, so the folder is made
// immutable (chattr +i) for the run; where the filesystem does not take the flag the test is skipped.
TEST_F(Fallos, CarpetaSinPermisoDeEscritura) {
    QUARN_SOLO_LINUX("the folder is made immutable with chattr");
    if (!sistema("chattr +i '" + datos + "'")) GTEST_SKIP() << "chattr +i is not available here";
    struct Liberar {
        std::string ruta;
        ~Liberar() { sistema("chattr -i '" + ruta + "'"); }
    } liberar{datos};
    Salida s = validar({"reg.enu", "2", "1"});
    EXPECT_EQ(s.estado, 255);
    EXPECT_NE(s.err.find("reg.enu1"), std::string::npos) << s.err;
    Salida e = ejecutar({"enum", datos + "reg.enu"});
    EXPECT_EQ(e.estado, 255);
    EXPECT_NE(e.err.find("reg.enu.enu"), std::string::npos) << e.err;
}

// A small filesystem that the run fills up: the data folder is a 64 KiB tmpfs holding the register.
// Mounting needs root and the mount permission; without them the test is skipped.
TEST_F(Fallos, SistemaDeArchivosLleno) {
    QUARN_SOLO_LINUX("the program writes to a small tmpfs mount");
    const std::string lleno = raiz.file("lleno");
    fs::create_directory(lleno);
    if (mount("tmpfs", lleno.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root and the mount permission)";
    struct Desmontar {
        std::string ruta;
        ~Desmontar() { umount2(ruta.c_str(), MNT_DETACH); }
    } desmontar{lleno};
    fs::copy_file(datos + "prop.properties", lleno + "/prop.properties");
    std::string registro;
    for (int i = 1; i <= 60; ++i)
        registro += datos::lineaEnumerada(i, datos::factura("0001", std::to_string(i))) + "\n";
    {
        std::FILE* f = std::fopen((lleno + "/reg.enu").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fwrite(registro.data(), 1, registro.size(), f), registro.size());
        ASSERT_EQ(std::fclose(f), 0);
    }
    Salida s = ejecutar({"valida-parametrico", lleno + "/", "reg.enu", "2", "1"});
    EXPECT_EQ(s.estado, 255) << s.err;
    EXPECT_NE(s.err.find("No space left on device"), std::string::npos) << s.err;
}

// --- The log ----------------------------------------------------------------------------------------

// A log that cannot be written ends the process with "Error al abrir " and status 1 before anything
// runs: on a full disk, and when neither the logs folder nor the working folder can take it.
TEST_F(Fallos, LogNoEscribible) {
    if (fs::exists("/dev/full") && !kProgramaWindows) {  // /dev/full is for the Linux program only
        fs::create_symlink("/dev/full", raiz.path() / "logs" / nombreLog());
        Salida s = ejecutar({"wc", datos + "reg.enu"});
        EXPECT_EQ(s.estado, 1);
        EXPECT_EQ(s.out, "");
        EXPECT_EQ(s.err, "Error al abrir " + rutaNativa("../../logs/" + nombreLog()) + "\n");
        fs::remove(raiz.path() / "logs" / nombreLog());
    }
    // logs/ is a file, and a folder stands where the fallback log goes.
    fs::remove_all(raiz.path() / "logs");
    raiz.write("logs", "");
    fs::create_directory(trabajo() / nombreLog());
    Salida s = ejecutar({"wc", datos + "reg.enu"});
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.out, "");
    EXPECT_EQ(s.err,
              "Warning: No se pudo acceder al directorio de logs. Usando directorio actual.\n"
              "Error al abrir " +
                  rutaNativa("./" + nombreLog()) + "\n");
}

// The log's disk fills up while a run is under way (the logs folder is a one-page tmpfs; twenty pieces
// log more than it holds): the next log line ends the process with "Error al abrir " and status 1.
TEST_F(Fallos, LogLlenoDuranteLaCorrida) {
    QUARN_SOLO_LINUX("the program logs to a small tmpfs mount");
    const fs::path logs = raiz.path() / "logs";
    if (mount("tmpfs", logs.c_str(), "tmpfs", 0, "size=4k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root and the mount permission)";
    struct Desmontar {
        std::string ruta;
        ~Desmontar() { umount2(ruta.c_str(), MNT_DETACH); }
    } desmontar{logs.string()};
    for (int p = 1; p <= 20; ++p)
        escribirDato("reg.enu" + std::to_string(p),
                     datos::lineaEnumerada(p, datos::factura("0001", std::to_string(p))) + "\n");
    Salida s = validar({"reg.enu", "2", "2", "20"});
    EXPECT_EQ(s.estado, 1);
    EXPECT_NE(s.err.find("Error al abrir ../../logs/" + nombreLog() + "\n"), std::string::npos) << s.err;
}

// --- A piece deleted while the run is under way ------------------------------------------------------

// Twelve pieces given as already cut; the last one is deleted once the first worker has started. The
// last piece's worker starts only after seven others have ended, so it usually finds its piece gone:
// it says so on standard output and its rows are missing from the joined files. When it had opened
// the piece before the deletion, it reads it whole. Either way the output is whole or the absence is
// reported; the run ends with status 0 as for any missing piece.
TEST_F(Fallos, PiezaBorradaDuranteLaCorrida) {
    constexpr int kPiezas = 12, kFilas = 2000;
    for (int p = 1, fila = 1; p <= kPiezas; ++p) {
        std::string pieza;
        for (int i = 0; i < kFilas; ++i, ++fila)
            pieza += datos::lineaEnumerada(fila, datos::factura("0001", std::to_string(fila))) + "\n";
        escribirDato("reg.enu" + std::to_string(p), pieza);
    }
    const std::string out = raiz.file("out"), err = raiz.file("err");
    Lanzamiento l;
    l.argv = {QUARN_APPQUARNC, "valida-parametrico", datos, "reg.enu", "2", "2", std::to_string(kPiezas)};
    l.carpeta = trabajo();
    l.salida = out;
    l.error = err;
    const pid_t pid = lanzarProceso(l);
    ASSERT_GT(pid, 0);
    for (int espera = 0; espera < 10000 && !fs::exists(datos + "reg.enu1.PAR"); ++espera)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    fs::remove(datos + "reg.enu" + std::to_string(kPiezas));
    const int estado = esperarProceso(pid);
    ASSERT_NE(estado, -1);
    EXPECT_EQ(estado, 0) << TempDir::readBytes(err);

    const std::string mensaje = "No se encontro el archivo plano " + datos + "reg.enu" +
                                std::to_string(kPiezas) + (kProgramaWindows ? "\r\n" : "\n");
    const bool avisada = TempDir::readBytes(out) == mensaje;
    const std::vector<std::string> libro = lineas("reg.enu.LIB");
    const size_t filas = avisada ? (kPiezas - 1) * kFilas : kPiezas * kFilas;
    ASSERT_EQ(libro.size(), filas) << (avisada ? "the piece was reported missing"
                                               : "no piece was reported missing");
    for (size_t i = 0; i < libro.size(); ++i)
        ASSERT_EQ(datos::campos(libro[i]).at(10), std::to_string(i + 1));
}

// --- Hostile registers -------------------------------------------------------------------------------

// A line of 100 MB (a free field of that size): the row gets its finding, the rows around it their
// records, nothing is cut.
TEST_F(Fallos, LineaDeCienMegabytes) {
    std::vector<std::string> enorme = datos::factura("0001", "2");
    enorme.push_back(std::string(100 << 20, 'x'));
    escribirDato("reg.enu1", datos::lineaEnumerada(1, datos::factura("0001", "1")) + "\n" +
                                 datos::lineaEnumerada(2, enorme) + "\n" +
                                 datos::lineaEnumerada(3, datos::factura("0001", "3")) + "\n");
    Salida s = validar({"reg.enu", "2", "2", "1"});
    EXPECT_EQ(s.estado, 0) << s.err;
    const std::vector<std::string> par = lineas("reg.enu.PAR");
    ASSERT_EQ(par.size(), 1u);
    EXPECT_EQ(datos::campos(par[0]).at(9), "2");
    EXPECT_EQ(datos::campos(par[0]).at(10), "34");
    EXPECT_EQ(filasLibro("reg.enu.LIB"), (std::vector<std::string>{"1", "3"}));
}

// A register with NUL bytes in a name and in a free field, numbered and validated: the bytes reach the
// numbered register and the book record unchanged, and every row lands once.
TEST_F(Fallos, RegistroConBytesNul) {
    std::vector<std::string> conNul = datos::factura("0001", "2");
    conNul[12] = std::string("CLIENTE\0SA", 10);
    std::vector<std::string> libreNul = datos::factura("0001", "3");
    libreNul.push_back(std::string("a\0b", 3));
    escribirDato("reg.txt", datos::unir(datos::factura("0001", "1")) + "\n" + datos::unir(conNul) + "\n" +
                                datos::unir(libreNul) + "\n");
    ASSERT_EQ(ejecutar({"enum", datos + "reg.txt"}).estado, 0);
    EXPECT_NE(dato("reg.txt.enu").find(std::string("|CLIENTE\0SA|", 12)), std::string::npos);
    Salida s = validar({"reg.txt.enu", "2", "2"});
    EXPECT_EQ(s.estado, 0) << s.err;
    std::vector<std::string> enPar;
    for (const std::string& l : lineas("reg.txt.enu.PAR")) enPar.push_back(datos::campos(l).at(9));
    std::vector<std::string> libro = filasLibro("reg.txt.enu.LIB");
    // Row 2's name passes or fails its rule; either way it is in exactly one of the two files.
    for (const char* fila : {"1", "2", "3"}) {
        const bool hallada = std::find(enPar.begin(), enPar.end(), fila) != enPar.end();
        EXPECT_NE(hallada, std::count(libro.begin(), libro.end(), fila) == 1) << "row " << fila;
    }
    if (std::count(libro.begin(), libro.end(), "2") == 1) {
        EXPECT_NE(dato("reg.txt.enu.LIB").find(std::string("|CLIENTE\0SA|", 12)), std::string::npos);
    }
}

// 0x1A ends a text file as its physical end does: the rows after it are not part of the register, for
// the count, the numbering and the validation alike.
TEST_F(Fallos, RegistroConControlZ) {
    escribirDato("reg.txt", datos::unir(datos::factura("0001", "1")) + "\n" +
                                datos::unir(datos::factura("0001", "2")) + "\n\x1A" +
                                datos::unir(datos::factura("0001", "3")) + "\n");
    Salida wc = ejecutar({"wc", datos + "reg.txt"});
    EXPECT_EQ(wc.estado, 0);
    EXPECT_EQ(wc.out, "2");
    ASSERT_EQ(ejecutar({"enum", datos + "reg.txt"}).estado, 0);
    EXPECT_EQ(lineas("reg.txt.enu").size(), 2u);
    Salida s = validar({"reg.txt.enu", "2", "2"});
    EXPECT_EQ(s.estado, 0) << s.err;
    EXPECT_EQ(filasLibro("reg.txt.enu.LIB"), (std::vector<std::string>{"1", "2"}));
}

// CR-only line ends are not line ends in text mode: the register is one line, numbered and validated
// as one row, which gets findings and no record.
TEST_F(Fallos, RegistroConFinesDeLineaCr) {
    escribirDato("reg.txt", datos::unir(datos::factura("0001", "1")) + "\r" +
                                datos::unir(datos::factura("0001", "2")) + "\r");
    Salida wc = ejecutar({"wc", datos + "reg.txt"});
    EXPECT_EQ(wc.out, "1");
    ASSERT_EQ(ejecutar({"enum", datos + "reg.txt"}).estado, 0);
    EXPECT_EQ(lineas("reg.txt.enu").size(), 1u);
    Salida s = validar({"reg.txt.enu", "2", "2"});
    EXPECT_EQ(s.estado, 0) << s.err;
    const std::vector<std::string> par = lineas("reg.txt.enu.PAR");
    EXPECT_FALSE(par.empty());
    for (const std::string& l : par) EXPECT_EQ(datos::campos(l).at(9), "1") << l;
    EXPECT_TRUE(lineas("reg.txt.enu.LIB").empty());
}

// Five million empty lines between two rows: counted by "wc", dropped by the numbering and by the
// validation run's cut (which sizes its pieces by the count, empty lines included).
TEST_F(Fallos, CincoMillonesDeLineasVacias) {
    const std::string vacias(5'000'000, '\n');
    escribirDato("reg.txt", datos::unir(datos::factura("0001", "1")) + "\n" + vacias +
                                datos::unir(datos::factura("0001", "2")) + "\n");
    Salida wc = ejecutar({"wc", datos + "reg.txt"});
    EXPECT_EQ(wc.out, "5000002");
    ASSERT_EQ(ejecutar({"enum", datos + "reg.txt"}).estado, 0);
    EXPECT_EQ(lineas("reg.txt.enu").size(), 2u);

    escribirDato("reg.enu", datos::lineaEnumerada(1, datos::factura("0001", "1")) + "\n" + vacias +
                                datos::lineaEnumerada(2, datos::factura("0001", "2")) + "\n");
    Salida s = validar({"reg.enu", "2", "2"});
    EXPECT_EQ(s.estado, 0) << s.err;
    EXPECT_EQ(filasLibro("reg.enu.LIB"), (std::vector<std::string>{"1", "2"}));
    EXPECT_FALSE(fs::exists(datos + "reg.enu2"));
}

// --- Ended while writing apart -------------------------------------------------------------------------

// A FIFO made at `ruta` for the program to open, one end of which this test holds until soltar()
// (closed on exec: the program never holds the test's end).
class Fifo {
  public:
    explicit Fifo(std::string ruta) : ruta_(std::move(ruta)), creada_(mkfifo(ruta_.c_str(), 0644) == 0) {}
    ~Fifo() { soltar(); }

    // Opens the reading end at once; the program may then open it for writing without waiting.
    bool abrirLectura() {
        fd_ = creada_ ? open(ruta_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
        return fd_ >= 0;
    }
    // Waits, for 30 seconds at most, until the program has opened the FIFO to read it, and then holds
    // its writing end: the program waits for bytes that never come until soltar() (its end of file).
    bool esperarLector() {
        for (int espera = 0; creada_ && espera < 30000; ++espera) {
            fd_ = open(ruta_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);  // ENXIO while no one reads
            if (fd_ >= 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    void soltar() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }

  private:
    std::string ruta_;
    bool creada_;
    int fd_ = -1;
};

// The files apart ("quarn-<pid>-<n>.tmp") in `carpeta`.
std::vector<std::string> archivosAparte(const fs::path& carpeta) {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(carpeta)) {
        const std::string n = e.path().filename().string();
        if (n.rfind("quarn-", 0) == 0 && n.size() > 4 && n.substr(n.size() - 4) == ".tmp") r.push_back(n);
    }
    return r;
}

// Waits, for 30 seconds at most, until `carpeta` holds a file apart; false when none came.
bool esperarAparte(const fs::path& carpeta) {
    for (int espera = 0; espera < 30000; ++espera) {
        if (!archivosAparte(carpeta).empty()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Waits for the child `pid` and tells how it ended: the signal that ended it, or 0 when it exited (its
// exit status then in `estado`).
int senalDeFin(pid_t pid, int& estado) {
    int crudo = 0;
    EXPECT_EQ(waitpid(pid, &crudo, 0), pid);
    estado = WIFEXITED(crudo) ? WEXITSTATUS(crudo) : -1;
    return WIFSIGNALED(crudo) ? WTERMSIG(crudo) : 0;
}

const int kSenalesFin[] = {SIGTERM, SIGINT};

// A join into one of its pieces writes apart; SIGTERM or SIGINT while it waits on a later piece (a
// FIFO held open) removes the file apart and ends the process by that signal. The pieces keep their
// bytes.
TEST_F(Fallos, SenalDuranteUnaUnionAparte) {
    QUARN_SOLO_LINUX("a signal sent to the wine process is not a console control event");
    for (const int senal : kSenalesFin) {
        fs::remove_all(trabajo());
        fs::create_directories(trabajo());
        escribir("five.txt1", "a1\na2\n");
        escribir("five.txt2", "b1\n");
        Fifo pieza3((trabajo() / "five.txt3").string());
        const pid_t pid = lanzar({"join", "five.txt1", "five.txt[N]", "3"});
        ASSERT_GT(pid, 0);
        EXPECT_TRUE(pieza3.esperarLector()) << strsignal(senal) << ": piece 3 was never opened";
        EXPECT_TRUE(esperarAparte(trabajo())) << strsignal(senal) << ": no file apart came";
        kill(pid, senal);
        int estado = 0;
        EXPECT_EQ(senalDeFin(pid, estado), senal) << strsignal(senal) << ": exit status " << estado;
        EXPECT_EQ(archivosAparte(trabajo()), std::vector<std::string>{}) << strsignal(senal);
        EXPECT_EQ(leer("five.txt1"), "a1\na2\n") << strsignal(senal);
        EXPECT_EQ(leer("five.txt2"), "b1\n") << strsignal(senal);
        EXPECT_TRUE(fs::is_fifo(trabajo() / "five.txt3")) << strsignal(senal);
    }
}

// A validation run whose result of piece 1 is a hard link of the register: that result is written
// apart and waits there until every piece is validated, and piece 2, a FIFO held open, keeps the run
// waiting. SIGTERM then removes the file apart; the register and the pieces keep their bytes.
TEST_F(Fallos, SenalDuranteUnaValidacionAparte) {
    QUARN_SOLO_LINUX("a signal sent to the wine process is not a console control event");
    const std::string pieza1 = datos::lineaEnumerada(1, datos::factura("0001", "1")) + "\n";
    escribirDato("reg.enu1", pieza1);
    Fifo pieza2(datos + "reg.enu2");
    fs::create_hard_link(datos + "reg.enu", datos + "reg.enu1.PAR");
    const std::string registro = dato("reg.enu");
    const pid_t pid = lanzar({"valida-parametrico", datos, "reg.enu", "2", "1", "2"});
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(pieza2.esperarLector()) << "piece 2 was never opened";
    EXPECT_TRUE(esperarAparte(datos)) << "no file apart came";
    kill(pid, SIGTERM);
    int estado = 0;
    EXPECT_EQ(senalDeFin(pid, estado), SIGTERM) << "exit status " << estado;
    EXPECT_EQ(archivosAparte(datos), std::vector<std::string>{});
    EXPECT_EQ(dato("reg.enu"), registro);
    EXPECT_EQ(dato("reg.enu1"), pieza1);
}

// The log's fatal exit while a join writes apart. The log is a FIFO whose reading end the test closes
// while piece 3 (a FIFO held open) keeps the join waiting with its output apart. Pieces 4 and 5
// are folders: the line that reports the first fails (the program starts with SIGPIPE ignored, as a
// shell may start it), and the second's ends the process with "Error al abrir" and status 1. No file
// apart is left, and the pieces keep their bytes.
TEST_F(Fallos, FinFatalDelLogDuranteUnaUnionAparte) {
    QUARN_SOLO_LINUX("the log and a piece are FIFOs");
    Fifo log((raiz.path() / "logs" / nombreLog()).string());
    ASSERT_TRUE(log.abrirLectura()) << std::strerror(errno);
    escribir("five.txt1", "a1\na2\n");
    escribir("five.txt2", "b1\n");
    Fifo pieza3((trabajo() / "five.txt3").string());
    fs::create_directory(trabajo() / "five.txt4");
    fs::create_directory(trabajo() / "five.txt5");
    const pid_t pid = lanzar({"join", "five.txt1", "five.txt[N]", "5"}, {SIGPIPE});
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(pieza3.esperarLector()) << "piece 3 was never opened";
    EXPECT_TRUE(esperarAparte(trabajo())) << "no file apart came";
    log.soltar();
    pieza3.soltar();
    int estado = 0;
    EXPECT_EQ(senalDeFin(pid, estado), 0) << "ended by a signal";
    EXPECT_EQ(estado, 1);
    EXPECT_EQ(TempDir::readBytes(raiz.file("err")),
              "ERROR:No se pudo leer el archivo five.txt4 (cannot read five.txt4: Is a directory)\n"
              "ERROR:No se pudo leer el archivo five.txt5 (cannot read five.txt5: Is a directory)\n"
              "Error al abrir ../../logs/" +
                  nombreLog() + "\n");
    EXPECT_EQ(archivosAparte(trabajo()), std::vector<std::string>{});
    EXPECT_EQ(leer("five.txt1"), "a1\na2\n");
    EXPECT_EQ(leer("five.txt2"), "b1\n");
}

// SIGINT ignored when the program starts (a background job of a script, `cmd &`) stays ignored: sent
// while a join waits on a piece (a FIFO held open), it changes nothing, and the join ends normally
// once the piece ends.
TEST_F(Fallos, SigintIgnoradoDesdeElInicio) {
    QUARN_SOLO_LINUX("a signal sent to the wine process is not a console control event");
    escribir("five.txt1", "a1\na2\n");
    escribir("five.txt2", "b1\n");
    Fifo pieza3((trabajo() / "five.txt3").string());
    const pid_t pid = lanzar({"join", "five.txt1", "five.txt[N]", "3"}, {SIGINT});
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(pieza3.esperarLector()) << "piece 3 was never opened";
    EXPECT_TRUE(esperarAparte(trabajo())) << "no file apart came";
    kill(pid, SIGINT);
    pieza3.soltar();
    int estado = 0;
    EXPECT_EQ(senalDeFin(pid, estado), 0) << "ended by a signal";
    EXPECT_EQ(estado, 0);
    EXPECT_EQ(leer("five.txt1"), "a1\r\na2\r\nb1\r\n");
    EXPECT_EQ(archivosAparte(trabajo()), std::vector<std::string>{});
}

// The inode of the file `ruta` names itself; 0 when there is none.
ino_t inodo(const std::string& ruta) {
    struct stat st {};
    return lstat(ruta.c_str(), &st) == 0 ? st.st_ino : 0;
}

// A validation run over many pieces, the ".PAR" result of each a hard link of the piece itself: those
// results are written apart and placed once every piece is validated. SIGTERM sent again and again from
// the moment the first is placed leaves every result placed or none (3 tries); nothing apart is left,
// and the pieces keep their bytes.
TEST_F(Fallos, SenalDuranteLaColocacion) {
    QUARN_SOLO_LINUX("the test watches the folder with inotify");
    constexpr int kPiezas = 100;
    const std::string pieza = datos::lineaEnumerada(1, datos::factura("0001", "1")) + "\n";
    auto nombre = [](int k) { return "reg.enu" + std::to_string(k); };
    for (int intento = 0; intento < 3; ++intento) {
        for (int k = 1; k <= kPiezas; ++k) {
            fs::remove(datos + nombre(k) + ".PAR");
            escribirDato(nombre(k), pieza);
            fs::create_hard_link(datos + nombre(k), datos + nombre(k) + ".PAR");
        }
        const int vigia = inotify_init1(IN_CLOEXEC);
        ASSERT_GE(vigia, 0) << std::strerror(errno);
        ASSERT_GE(inotify_add_watch(vigia, datos.c_str(), IN_MOVED_TO), 0) << std::strerror(errno);
        const pid_t pid = lanzar({"valida-parametrico", datos, "reg.enu", "2", "1", std::to_string(kPiezas)});
        ASSERT_GT(pid, 0);
        pollfd espera{vigia, POLLIN, 0};
        const bool movido = poll(&espera, 1, 60000) == 1;
        int crudo = 0;
        pid_t fin = 0;
        while ((fin = waitpid(pid, &crudo, WNOHANG)) == 0) {
            kill(pid, SIGTERM);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        close(vigia);
        ASSERT_EQ(fin, pid);
        ASSERT_TRUE(movido) << "no result was placed";
        EXPECT_TRUE(WIFSIGNALED(crudo) ? WTERMSIG(crudo) == SIGTERM : WEXITSTATUS(crudo) == 0)
            << TempDir::readBytes(raiz.file("err"));
        int colocados = 0;
        for (int k = 1; k <= kPiezas; ++k) {
            colocados += inodo(datos + nombre(k) + ".PAR") != inodo(datos + nombre(k)) ? 1 : 0;
            EXPECT_EQ(dato(nombre(k)), pieza) << nombre(k);
        }
        EXPECT_TRUE(colocados == 0 || colocados == kPiezas) << colocados << " of " << kPiezas << " placed";
        EXPECT_EQ(archivosAparte(datos), std::vector<std::string>{});
    }
}

// More files apart at once than a fixed table would hold: the ".PAR" results of 200 pieces, each a
// hard link of its piece, wait apart while the last piece (a FIFO held open) keeps the run waiting.
// SIGTERM then removes every one of them; the pieces and their links keep their bytes.
TEST_F(Fallos, SenalConMuchosArchivosAparte) {
    QUARN_SOLO_LINUX("a signal sent to the wine process is not a console control event");
    constexpr int kPiezas = 200;
    const std::string pieza = datos::lineaEnumerada(1, datos::factura("0001", "1")) + "\n";
    auto nombre = [](int k) { return "reg.enu" + std::to_string(k); };
    for (int k = 1; k <= kPiezas; ++k) {
        escribirDato(nombre(k), pieza);
        fs::create_hard_link(datos + nombre(k), datos + nombre(k) + ".PAR");
    }
    Fifo ultima(datos + nombre(kPiezas + 1));
    const pid_t pid = lanzar({"valida-parametrico", datos, "reg.enu", "2", "1", std::to_string(kPiezas + 1)});
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(ultima.esperarLector()) << "the last piece was never opened";
    for (int espera = 0; espera < 30000 && archivosAparte(datos).size() < kPiezas; ++espera)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(archivosAparte(datos).size(), size_t{kPiezas});
    kill(pid, SIGTERM);
    int estado = 0;
    EXPECT_EQ(senalDeFin(pid, estado), SIGTERM) << "exit status " << estado;
    EXPECT_EQ(archivosAparte(datos).size(), 0u);
    for (int k = 1; k <= kPiezas; ++k) {
        EXPECT_EQ(dato(nombre(k)), pieza) << nombre(k);
        EXPECT_EQ(inodo(datos + nombre(k) + ".PAR"), inodo(datos + nombre(k))) << nombre(k);
    }
}

// An intersection written over both its inputs (`intersec x x.txt x T`: the outputs x and x.txt are the
// inputs), whose second output cannot be replaced (a mount point): the call fails with status -1 and
// the first input, which could be replaced, keeps its bytes too. Mounting needs root and the mount
// permission; without them the test is skipped.
TEST_F(Fallos, IntersecConUnaSalidaQueNoSePuedeReemplazar) {
    QUARN_SOLO_LINUX("the second output is a bind mount");
    escribir("x", "a\nb\n");
    escribir("x.txt", "");
    const std::string fuente = raiz.write("fuente", "b\nc\n");
    const std::string punto = (trabajo() / "x.txt").string();
    if (mount(fuente.c_str(), punto.c_str(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "cannot bind-mount a file here (needs root and the mount permission)";
    struct Desmontar {
        std::string ruta;
        ~Desmontar() { umount2(ruta.c_str(), MNT_DETACH); }
    } desmontar{punto};
    const Salida s = ejecutar({"intersec", "x", "x.txt", "x", "T"});
    EXPECT_EQ(s.estado, 255) << s.err;
    EXPECT_NE(s.err.find("cannot replace x.txt: "), std::string::npos) << s.err;
    EXPECT_EQ(leer("x"), "a\nb\n");
    EXPECT_EQ(leer("x.txt"), "b\nc\n");
    EXPECT_EQ(archivosAparte(trabajo()), std::vector<std::string>{});
}

}  // namespace
