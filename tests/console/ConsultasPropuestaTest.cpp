/*
 * Checks the three proposal lookups of ProgramQuarnMain against a small SQLite file opened
 * read-only and wrapped in a ConexionPropuesta. The fixture builds every table and row, opens the
 * file, and hands the handle to the connection, which prepares the statements the lookups reuse.
 * Other tests build files lacking tables, pass a handle whose open failed or a null one, and check
 * which failure reasons the connection notes and how often. Each table of cases runs twice, so a
 * reused statement answers the same as a fresh one.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "TempDir.h"
#include "console/ConexionPropuesta.h"
#include "console/PROPCOMP.h"
#include "console/ProgramQuarnMain.h"

namespace quarn {

namespace {

// NOINCLCOMP has no taxpayer or period columns, so a lookup there matches on COD_CAR alone. These
// tables are kept apart from COMPTXT so a file can be built with either group missing.
const char* const kTablasPropuesta =
    "CREATE TABLE PROPCOMP (NUM_RUC TEXT, PER_PERI_TRIBUTA TEXT, COD_CAR TEXT, MTO_BI_GRAVADA REAL,"
    " MTO_EXONERADO REAL, MTO_INAFECTO REAL, MTO_TOTAL_CP REAL, COD_ESTADO_COMPROBANTE TEXT,"
    " COD_SITUACION TEXT, COD_TIPO_CARGA TEXT);"
    "CREATE INDEX IX_PROPCOMP ON PROPCOMP (COD_CAR);"
    "CREATE TABLE NOINCLCOMP (COD_CAR TEXT, MTO_BI_GRAVADA REAL, MTO_EXONERADO REAL, MTO_INAFECTO REAL,"
    " MTO_TOTAL_CP REAL, COD_ESTADO_COMPROBANTE TEXT, COD_SITUACION TEXT, COD_TIPO_CARGA TEXT);";
// COMPTXT is all the duplicity lookup reads; kFilas puts D2 in it twice, D3 three times, D1 once
// and two NULLs.
const char* const kTablaRegistro = "CREATE TABLE COMPTXT (COD_CAR TEXT);";

// K3 exists only under the second taxpayer and period, and K4 only in NOINCLCOMP, which the
// existence and lookup cases use to show that every key column must match.
const char* const kFilas =
    "INSERT INTO PROPCOMP VALUES ('20000000001','202401','K1',100.5,2,3,120.25,'ACEPTADO','1','2');"
    // Two rows with one key: the scan returns them in insertion order, so the second is read last.
    "INSERT INTO PROPCOMP VALUES ('20000000001','202401','K2',1,2,3,4,'A','S1','C1');"
    "INSERT INTO PROPCOMP VALUES ('20000000001','202401','K2',5,6,7,8,'B','S2','C2');"
    "INSERT INTO PROPCOMP VALUES ('20000000001','202401','KN',NULL,NULL,NULL,NULL,NULL,NULL,NULL);"
    "INSERT INTO PROPCOMP VALUES ('20000000001','202401','',9,0,0,0,'E','1','1');"
    "INSERT INTO PROPCOMP VALUES ('20000000002','202402','K3',0,0,0,0,'','','');"
    // Stored as numbers: read back as texts and doubles alike.
    "INSERT INTO NOINCLCOMP VALUES ('K4','7.5',1,1,1,'ANULADO',1,1);"
    "INSERT INTO COMPTXT VALUES ('D2'),('D2'),('D1'),('D3'),('D3'),('D3'),(NULL),(NULL);";

// Creates the database file `ruta` with the statements `sql`.
void crearBase(const std::string& ruta, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(ruta.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // SQLite's error text is streamed so a bad statement names itself; sqlite3_free accepts the
    // null left when nothing failed.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// The open's result code is not checked; callers test the handle for null, and a read-only open
// never creates a missing file.
sqlite3* abrirLectura(const std::string& ruta) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(ruta.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    return db;
}

// Compares the eight fields a lookup fills one at a time, so a failure names the field that
// differs and the case.
void esperarPropuesta(const PROPCOMP& p, const PROPCOMP& e, std::string_view caso) {
    EXPECT_EQ(p.COD_CAR, e.COD_CAR) << caso;
    EXPECT_EQ(p.MTO_BI_GRAVADA, e.MTO_BI_GRAVADA) << caso;
    EXPECT_EQ(p.MTO_EXONERADO, e.MTO_EXONERADO) << caso;
    EXPECT_EQ(p.MTO_INAFECTO, e.MTO_INAFECTO) << caso;
    EXPECT_EQ(p.MTO_TOTAL_CP, e.MTO_TOTAL_CP) << caso;
    EXPECT_EQ(p.COD_ESTADO_COMPROBANTE, e.COD_ESTADO_COMPROBANTE) << caso;
    EXPECT_EQ(p.COD_SITUACION, e.COD_SITUACION) << caso;
    EXPECT_EQ(p.COD_TIPO_CARGA, e.COD_TIPO_CARGA) << caso;
}

// Runs `f` and returns what it wrote on standard output.
template <typename F>
std::string salida(F f) {
    ::testing::internal::CaptureStdout();
    f();
    // Flushes so output still buffered in stdout reaches the capture before it is read.
    std::fflush(stdout);
    return ::testing::internal::GetCapturedStdout();
}

// The line obtenerPropuesta prints once for each call whose statement cannot run.
const std::string kMensaje = "OCURRIO UN ERROR AL obtenerPropuesta......\n";

class ConsultasPropuestaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ruta = dir.file("prop.db");
        // Every table plus the rows, so all three lookups have data.
        crearBase(ruta, std::string(kTablasPropuesta) + kTablaRegistro + kFilas);
        db = abrirLectura(ruta);
        ASSERT_NE(db, nullptr);
        conexion = std::make_unique<ConexionPropuesta>(db);
    }
    void TearDown() override {
        // The connection goes first so the statements it prepared are finalized; sqlite3_close
        // answers SQLITE_BUSY while any remain, so SQLITE_OK here shows none were left behind.
        conexion.reset();
        EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
    }

    TempDir dir;
    std::string ruta;
    sqlite3* db = nullptr;
    std::unique_ptr<ConexionPropuesta> conexion;
    // The engine is built with a null argument; only its lookups, which take the connection
    // explicitly, are used.
    ProgramQuarnMain pm{nullptr};
};

// An absent match gives a default PROPCOMP; "k1" and "K1 " find nothing, so the key is matched
// exactly, case and trailing spaces included, and K4 with incluido true finds nothing because it
// is only in NOINCLCOMP.
TEST_F(ConsultasPropuestaTest, ObtenerPropuesta) {
    const struct {
        std::string codCar;
        bool incluido;
        PROPCOMP esperado;
    } casos[] = {
        {"K1", true, {"K1", 100.5, 2, 3, 120.25, "ACEPTADO", "1", "2"}},
        {"K2", true, {"K2", 5, 6, 7, 8, "B", "S2", "C2"}},  // the last row read, whole
        {"KN", true, {"KN", 0, 0, 0, 0, "", "", ""}},       // NULL columns
        {"", true, {"", 9, 0, 0, 0, "E", "1", "1"}},        // the empty key is text, not NULL
        {"K9", true, {}},                                   // no row
        {"K1", false, {}},                                  // only in PROPCOMP
        {"K4", false, {"K4", 7.5, 1, 1, 1, "ANULADO", "1", "1"}},
        {"K4", true, {}},
        {"k1", true, {}},
        {"K1 ", true, {}},
    };
    // Twice through, so every answer also holds for a reused statement after other keys.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        for (const auto& c : casos) {
            std::string out = salida([&] {
                esperarPropuesta(pm.obtenerPropuesta(c.codCar, c.incluido, *conexion), c.esperado,
                                 c.codCar + (c.incluido ? " PROPCOMP" : " NOINCLCOMP"));
            });
            // No output means found and missing keys alike print no error line.
            EXPECT_EQ(out, "") << c.codCar;
        }
    }
    // A default string_view is looked up as the empty key and finds the row whose COD_CAR is ''.
    esperarPropuesta(pm.obtenerPropuesta(std::string_view(), true, *conexion),
                     {"", 9, 0, 0, 0, "E", "1", "1"}, "null view");
}

// True only for keys stored more than once: D2 (two rows) and D3 (three) but not D1 (one); the
// NULL rows do not match "", and "d2" shows the match is case-sensitive.
TEST_F(ConsultasPropuestaTest, Duplicidad) {
    const struct {
        std::string car;
        bool duplicado;
    } casos[] = {{"D2", true}, {"D3", true}, {"D1", false}, {"D9", false}, {"", false}, {"d2", false}};
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        for (const auto& c : casos)
            EXPECT_EQ(pm.validaDuplicidadPropuestaTXT(c.car, *conexion), c.duplicado) << c.car;
    }
}

// All three values must match: K1 under the other taxpayer or period is false, and K4, present
// only in NOINCLCOMP, is never found here.
TEST_F(ConsultasPropuestaTest, Existencia) {
    const struct {
        std::string ruc, periodo, codCar;
        bool existe;
    } casos[] = {
        {"20000000001", "202401", "K1", true},
        {"20000000001", "202401", "K2", true},
        {"20000000002", "202401", "K1", false},
        {"20000000001", "202402", "K1", false},
        {"20000000002", "202402", "K3", true},
        {"20000000001", "202401", "K3", false},
        {"20000000001", "202401", "K4", false},
        {"20000000001", "202401", "", true},
        {"", "", "", false},
    };
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        for (const auto& c : casos) {
            EXPECT_EQ(pm.validaExistenciaComprobantePropuestaBD(c.ruc, c.periodo, c.codCar, *conexion),
                      c.existe)
                << c.ruc << " " << c.periodo << " " << c.codCar;
        }
    }
}

// With a length limit of 1000 bytes, binding the 2000-byte value is refused. Each lookup first
// runs with a value that is found, so a false or empty answer afterwards shows the refused value
// did not run with the old binding.
TEST_F(ConsultasPropuestaTest, ValueThatCannotBeBoundFindsNothing) {
    // A refused value must not leave the previous call's value bound.
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 1000);
    std::string largo(2000, 'D');
    ASSERT_TRUE(pm.validaDuplicidadPropuestaTXT("D2", *conexion));
    EXPECT_FALSE(pm.validaDuplicidadPropuestaTXT(largo, *conexion));
    ASSERT_TRUE(pm.validaExistenciaComprobantePropuestaBD("20000000001", "202401", "K1", *conexion));
    EXPECT_FALSE(pm.validaExistenciaComprobantePropuestaBD("20000000001", "202401", largo, *conexion));
    ASSERT_EQ(pm.obtenerPropuesta("K1", true, *conexion).COD_CAR, "K1");
    esperarPropuesta(pm.obtenerPropuesta(largo, true, *conexion), {}, "too long");
}

// finalizar drops the prepared statements; the following lookups prepare them again and still find
// D2 and K1.
TEST_F(ConsultasPropuestaTest, FinalizedStatementsArePreparedAgain) {
    ASSERT_TRUE(pm.validaDuplicidadPropuestaTXT("D2", *conexion));
    conexion->finalizar();
    EXPECT_TRUE(pm.validaDuplicidadPropuestaTXT("D2", *conexion));
    EXPECT_EQ(pm.obtenerPropuesta("K1", true, *conexion).COD_CAR, "K1");
}

// Which tables exist is read off the SQL text. For "without COMPTXT", duplicity is false,
// existence true, and obtenerPropuesta finds K1 in PROPCOMP and nothing in NOINCLCOMP without a
// message; for the other two files both lookups print the message, two lines per round.
TEST(ConsultasPropuestaSinTablas, MissingTablesAnswerTheEmptyResults) {
    TempDir dir;
    const struct {
        std::string nombre;
        std::string sql;
    } bases[] = {
        {"without COMPTXT",
         std::string(kTablasPropuesta) + "INSERT INTO PROPCOMP VALUES ('R','P','K1',1,1,1,1,'A','1','1');"},
        {"without PROPCOMP and NOINCLCOMP",
         std::string(kTablaRegistro) + "INSERT INTO COMPTXT VALUES ('D'),('D');"},
        {"empty", "PRAGMA user_version = 1;"},
    };
    ProgramQuarnMain pm(nullptr);
    for (const auto& b : bases) {
        std::string ruta = dir.file(b.nombre + ".db");
        crearBase(ruta, b.sql);
        sqlite3* db = abrirLectura(ruta);
        {
            ConexionPropuesta conexion(db);
            bool conComptxt = b.sql.find("COMPTXT") != std::string::npos;
            bool conPropcomp = b.sql.find("PROPCOMP") != std::string::npos;
            for (int vuelta = 0; vuelta < 2; ++vuelta) {
                EXPECT_EQ(pm.validaDuplicidadPropuestaTXT("D", conexion), conComptxt) << b.nombre;
                EXPECT_EQ(pm.validaExistenciaComprobantePropuestaBD("R", "P", "K1", conexion), conPropcomp)
                    << b.nombre;
                std::string out = salida([&] {
                    EXPECT_EQ(pm.obtenerPropuesta("K1", true, conexion).COD_CAR, conPropcomp ? "K1" : "")
                        << b.nombre;
                    EXPECT_EQ(pm.obtenerPropuesta("K1", false, conexion).COD_CAR, "") << b.nombre;
                });
                // One message line per call whose table is missing.
                EXPECT_EQ(out, conPropcomp ? "" : kMensaje + kMensaje) << b.nombre;
            }
        }
        // Closing succeeds once the connection's scope has ended, even after statements failed to
        // prepare.
        EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
    }
}

TEST(ConsultasPropuestaSinConexion, FailedOrMissingConnection) {
    TempDir dir;
    std::string ruta = dir.file("no-existe.db");
    sqlite3* fallida = nullptr;
    // Opening a missing file read-only fails; the loop then runs with the handle from that failed
    // open and with a null one.
    ASSERT_NE(sqlite3_open_v2(ruta.c_str(), &fallida, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    ProgramQuarnMain pm(nullptr);
    for (sqlite3* db : {fallida, static_cast<sqlite3*>(nullptr)}) {
        ConexionPropuesta conexion(db);
        EXPECT_FALSE(pm.validaDuplicidadPropuestaTXT("D", conexion));
        EXPECT_FALSE(pm.validaExistenciaComprobantePropuestaBD("R", "P", "K", conexion));
        std::string out = salida([&] {
            PROPCOMP p = pm.obtenerPropuesta("K", true, conexion);
            esperarPropuesta(p, {}, "failed connection");
        });
        // Both handles answer false or empty, and the proposal lookup prints the message once.
        EXPECT_EQ(out, kMensaje);
    }
    sqlite3_close(fallida);
    // A read-only open never creates the file.
    EXPECT_FALSE(std::filesystem::exists(ruta));
}

// A statement that fails to prepare is noted with SQLite's message, once however often it is asked
// for and once for two statements that fail alike; lookups that run note nothing. A connection that
// never opened notes the reason of its open at the first lookup asked for, once, and nothing before
// (nor anything when it was given no reason).
TEST(ConsultasPropuestaSinConexion, FailuresNotedOnce) {
    TempDir dir;
    const std::string ruta = dir.file("registro.db");
    crearBase(ruta, kTablaRegistro);
    sqlite3* db = abrirLectura(ruta);
    ProgramQuarnMain pm(nullptr);
    {
        ConexionPropuesta conexion(db);
        pm.validaDuplicidadPropuestaTXT("D", conexion);
        EXPECT_TRUE(conexion.motivosFallo().empty());
        salida([&] {
            for (int vuelta = 0; vuelta < 3; ++vuelta) {
                pm.obtenerPropuesta("K", true, conexion);
                pm.validaExistenciaComprobantePropuestaBD("R", "P", "K", conexion);
                pm.obtenerPropuesta("K", false, conexion);
            }
        });
        // Nine failing calls leave two notes, in the order first met: PROPCOMP from the first
        // proposal lookup, NOINCLCOMP from the lookup with incluido false.
        EXPECT_EQ(conexion.motivosFallo(),
                  (std::vector<std::string>{"no such table: PROPCOMP", "no such table: NOINCLCOMP"}));
    }
    EXPECT_EQ(sqlite3_close(db), SQLITE_OK);

    ConexionPropuesta sinConexion(nullptr);
    salida([&] { pm.obtenerPropuesta("K", true, sinConexion); });
    EXPECT_TRUE(sinConexion.motivosFallo().empty());

    ConexionPropuesta noAbierta(nullptr, "unable to open database file");
    EXPECT_TRUE(noAbierta.motivosFallo().empty());
    salida([&] {
        for (int vuelta = 0; vuelta < 3; ++vuelta) {
            pm.validaDuplicidadPropuestaTXT("D", noAbierta);
            pm.obtenerPropuesta("K", true, noAbierta);
            pm.validaExistenciaComprobantePropuestaBD("R", "P", "K", noAbierta);
            pm.obtenerPropuesta("K", false, noAbierta);
        }
    });
    // Twelve calls over three rounds leave this single note.
    EXPECT_EQ(noAbierta.motivosFallo(), (std::vector<std::string>{"unable to open database file"}));
}

}  // namespace

}  // namespace quarn
