// Fuzzes the console row check over a real SQLite proposal database. The first byte picks the origin
// code (1 to 6), the second the validation type (0 to 3); the rest is one numbered register line as the
// worker reads it (row number, "|", fields). Checks the shape of the findings and which exclude which.
#include <sqlite3.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzApoyo.h"
#include "console/ConexionPropuesta.h"
#include "console/Logger.h"
#include "console/ProgramQuarnMain.h"
#include "platform/CNumeros.h"
#include "rules/Utilitario.h"
#include "rules/ValidacionDataArchivoPlano.h"

namespace {

// Keys of the seed rows: declarant 20000000001, then type, series and number padded.
constexpr const char* kBase =
    "CREATE TABLE PROPCOMP(NUM_RUC TEXT, PER_PERI_TRIBUTA TEXT, COD_CAR TEXT, MTO_BI_GRAVADA REAL,"
    " MTO_EXONERADO REAL, MTO_INAFECTO REAL, MTO_TOTAL_CP REAL, COD_ESTADO_COMPROBANTE TEXT,"
    " COD_SITUACION TEXT, COD_TIPO_CARGA TEXT);"
    "CREATE TABLE NOINCLCOMP(COD_CAR TEXT, MTO_BI_GRAVADA REAL, MTO_EXONERADO REAL, MTO_INAFECTO REAL,"
    " MTO_TOTAL_CP REAL, COD_ESTADO_COMPROBANTE TEXT, COD_SITUACION TEXT, COD_TIPO_CARGA TEXT);"
    "CREATE TABLE COMPTXT(COD_CAR TEXT);"
    "INSERT INTO PROPCOMP VALUES('20000000001','202303','200000000010100010000000123',100,0,0,118,'ACEPTADO',"
    "'1','1');"
    "INSERT INTO PROPCOMP VALUES('20000000001','202302','200000000010100050000000005',150,0,0,200,"
    "'ACEPTADO','1','1');"
    "INSERT INTO PROPCOMP VALUES('20000000001','202303','200000000010700070000000007',-100,0,0,-118,'',"
    "NULL,'');"
    "INSERT INTO NOINCLCOMP VALUES('200000000010700070000000007',0,0,0,0,'ANULADO','1','1');"
    "INSERT INTO NOINCLCOMP VALUES('200000000010700080000000008',0,0,0,0,NULL,'1','1');"
    "INSERT INTO COMPTXT VALUES('200000000010100010000000123');"
    "INSERT INTO COMPTXT VALUES('200000000010100040000000004');"
    "INSERT INTO COMPTXT VALUES('200000000010100040000000004');";

// The run parameters for the seed rows' declarant and period. RUTA_SQLITE is appended at start-up
// because the database path depends on the fuzz folder.
constexpr const char* kPropiedades =
    "NUM_RUC=20000000001\nPER_PERI_TRIBUTA=202303\nNOM_EMPL=EMPRESA SAC\nNUM_TICKET=T77\n"
    "MONEDA_CONTA=PEN\nTASA_MONTO_IGV=18\nUSUARIO_ZEL=u\nCIIU=4711\nESTABTRIBU=false\n";

// Shared state, built once for every input. The seed database is written and closed through a
// separate connection, the parameter file is written and loaded, and only then is the database
// reopened read-only and wrapped for the row check.
struct Entorno {
    quarn::Logger log{"/dev/null"};
    quarn::ProgramQuarnMain pm{&log};
    sqlite3* db = nullptr;
    // Wraps db, so it is declared after it; neither is ever closed.
    std::unique_ptr<quarn::ConexionPropuesta> conexion;

    Entorno() {
        const std::string ruta = fuzz::carpeta() + "propuesta.db";
        sqlite3* escritura = nullptr;
        if (sqlite3_open(ruta.c_str(), &escritura) != SQLITE_OK) std::abort();
        if (sqlite3_exec(escritura, kBase, nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
        // The tables and rows from kBase are complete before the read-only connection opens.
        sqlite3_close(escritura);
        const std::string props = fuzz::carpeta() + "prop.properties";
        const std::string texto = std::string(kPropiedades) + "RUTA_SQLITE=" + ruta + "\n";
        fuzz::escribir(props, reinterpret_cast<const uint8_t*>(texto.data()), texto.size());
        pm.cargarParametros(props);
        quarn::ValidacionDataArchivoPlano().asignarParametros();
        // The worker's own connection: read-only, one read transaction for its whole life.
        if (sqlite3_open_v2(ruta.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) std::abort();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        conexion = std::make_unique<quarn::ConexionPropuesta>(db);
    }
};

// Built on the first call and never destroyed. Every input reuses the same database, connection
// and parameters.
Entorno& entorno() {
    static Entorno* e = new Entorno();  // never destroyed: the process ends inside libFuzzer
    return *e;
}

// Every line of `texto` is a 21-field inconsistency line of row `numFila`; returns the line count and
// counts the lines of code 999 into `de999`.
size_t lineasDeHallazgo(std::string_view texto, int numFila, size_t& de999) {
    // A feed at the end means each find below hits a '\n', so fin is never npos and
    // remove_prefix(fin + 1) stays in range.
    fuzz::exigir(texto.empty() || texto.back() == '\n', "findings end with a line feed");
    size_t lineas = 0;
    std::vector<std::string_view> campos;
    while (!texto.empty()) {
        size_t fin = texto.find('\n');
        std::string_view linea = texto.substr(0, fin);
        // For "a|b\nc|d\n", the first pass takes "a|b" and leaves "c|d\n".
        texto.remove_prefix(fin + 1);
        ++lineas;
        quarn::Utilitario::splitViews(linea, '|', campos);
        fuzz::exigir(campos.size() == 21, "an inconsistency line has 21 fields");
        fuzz::exigir(quarn::cAtoi(campos[3]) > 0, "the code is positive");
        // A bool added to a size_t counts one per 999 line. The caller passes the same counter for
        // both blocks.
        de999 += campos[3] == "999";
        // Compared with the parsed row number, so a row "007|..." expects "7".
        fuzz::exigir(campos[9] == std::to_string(numFila), "NUM_OPERACION is the row number");
        fuzz::exigir(campos[2].size() == 27, "COD_CAR has 27 characters");
    }
    return lineas;
}

}  // namespace

// Builds the environment before the first input, under libFuzzer and under the replay runner,
// which calls this when it is defined.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    entorno();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    Entorno& e = entorno();
    // For example, data[0] = 13 gives 13 % 6 = 1, so origen is 2. data[1] = 7 gives tipoVal 3.
    const int origen = 1 + data[0] % 6;
    const int tipoVal = data[1] % 4;
    // The worker reads lines: the row never holds a line feed.
    std::string linea;
    // Line feeds are dropped rather than ending the row, so any bytes after one stay in the same
    // row.
    for (size_t i = 2; i < size; ++i)
        if (data[i] != '\n') linea.push_back(static_cast<char>(data[i]));

    std::string_view texto(linea);
    size_t barra = texto.find('|');
    // The text before the first '|' is the row number. For "12|A|B", numFila is 12 and fila is
    // {"A", "B"}. With no '|', the whole text is both parsed and split.
    int numFila = quarn::cAtoi(barra == std::string_view::npos ? texto : texto.substr(0, barra));
    std::vector<std::string_view> fila;
    quarn::Utilitario::splitViews(barra == std::string_view::npos ? texto : texto.substr(barra + 1), '|',
                                  fila);
    // Starts at "0"; the checks below treat any other value as a rate set by validaFila.
    std::string igv = "0";
    const quarn::ProgramQuarnMain::HallazgosFila r =
        e.pm.validaFila(&fila, numFila, origen, *e.conexion, &igv, tipoVal);

    // One counter for both blocks, so the 999 checks see the whole finding set.
    size_t de999 = 0;
    const size_t estructurales = lineasDeHallazgo(r.estructurales, numFila, de999);
    const size_t funcionales = lineasDeHallazgo(r.funcionales, numFila, de999);
    fuzz::exigir(r.totalFuncionales == static_cast<int>(funcionales),
                 "the worker counts every functional finding");
    fuzz::exigir(estructurales == 0 || funcionales == 0,
                 "a structural finding suppresses the functional block");
    fuzz::exigir(de999 == 0 || estructurales == 1, "999 stands alone");
    // For tipoVal 0 to 2, a row of 32 fields yields exactly one 999 and a row of 33 yields none.
    // tipoVal 3 never yields one.
    fuzz::exigir((de999 == 1) == (tipoVal != 3 && fila.size() < 33),
                 "999 exactly for a short row under types 1, 2");
    if (tipoVal == 3) fuzz::exigir(estructurales == 0, "type 3 makes no structural finding");
    if (tipoVal == 2) fuzz::exigir(funcionales == 0 && igv == "0", "type 2 makes no functional finding");
    if (estructurales > 0) fuzz::exigir(igv == "0", "the IGV rate is only set by the functional block");
    // Whatever validaFila writes into the rate must hold neither ';' nor a line feed.
    fuzz::exigir(igv.find(';') == std::string::npos && igv.find('\n') == std::string::npos,
                 "the IGV rate is one piece");
    return 0;
}
