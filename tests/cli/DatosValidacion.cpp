/*
 * Builds the data for validation runs: the SQLite schema of three tables, databases made from SQL
 * text, record keys, a clean 33-field invoice, "|" lines joined and split, and CR LF line readers.
 * `generar` puts these together: it varies `factura` rows by seeded draws and appends to the
 * schema the INSERTs that match each row's key, so the register and its database agree. The same
 * seed and row count always give the same register and SQL, since `std::mt19937` is deterministic.
 */
#include "cli/DatosValidacion.h"

#include <sqlite3.h>

#include <random>

namespace datos {

const char* const kEsquema =
    "CREATE TABLE PROPCOMP(NUM_RUC TEXT, PER_PERI_TRIBUTA TEXT, COD_CAR TEXT, MTO_BI_GRAVADA REAL,"
    " MTO_EXONERADO REAL, MTO_INAFECTO REAL, MTO_TOTAL_CP REAL, COD_ESTADO_COMPROBANTE TEXT,"
    " COD_SITUACION TEXT, COD_TIPO_CARGA TEXT);"
    "CREATE TABLE NOINCLCOMP(COD_CAR TEXT, MTO_BI_GRAVADA REAL, MTO_EXONERADO REAL, MTO_INAFECTO REAL,"
    " MTO_TOTAL_CP REAL, COD_ESTADO_COMPROBANTE TEXT, COD_SITUACION TEXT, COD_TIPO_CARGA TEXT);"
    "CREATE TABLE COMPTXT(COD_CAR TEXT);"
    "CREATE INDEX PROPCOMP_CAR ON PROPCOMP(COD_CAR);"
    "CREATE INDEX NOINCLCOMP_CAR ON NOINCLCOMP(COD_CAR);"
    "CREATE INDEX COMPTXT_CAR ON COMPTXT(COD_CAR);";

std::string crearBase(const std::string& ruta, const std::string& sql) {
    sqlite3* db = nullptr;
    // The handle is closed on failure too, after its message has been copied.
    if (sqlite3_open(ruta.c_str(), &db) != SQLITE_OK) {
        std::string mensaje = sqlite3_errmsg(db);
        sqlite3_close(db);
        return mensaje;
    }
    char* error = nullptr;
    // The status is ignored: only SQLite's message tells failure. Statements run in order and stop
    // at the first error.
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    std::string mensaje = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    return mensaje;
}

namespace {
// Keeps the last `ancho` characters or pads on the left with '0': ("1", 4) gives "0001", ("12345",
// 4) gives "2345".
std::string rellenar(const std::string& texto, size_t ancho) {
    return texto.size() >= ancho ? texto.substr(texto.size() - ancho)
                                 : std::string(ancho - texto.size(), '0') + texto;
}
}  // namespace

// ("01", "0001", "7") gives "20000000001" "01" "0001" "0000000007", 27 characters.
std::string clave(const std::string& tipo, const std::string& serie, const std::string& numero) {
    return "20000000001" + rellenar(tipo, 2) + rellenar(serie, 4) + rellenar(numero, 10);
}

// Indexes used elsewhere: 3 key, 6 document type, 14 base, 16 IGV, 25 total, 26 currency, 28 to 31
// the modified documents.
std::vector<std::string> factura(const std::string& serie, const std::string& numero) {
    return {"20000000001",
            "EMPRESA SAC",
            "202303",
            clave("01", serie, numero),
            "15/03/2023",
            "",
            "01",
            serie,
            numero,
            "",
            "6",
            "20100000009",
            "CLIENTE SA",
            "0.00",
            "100.00",
            "0.00",
            "18.00",
            "0.00",
            "0.00",
            "0.00",
            "0.00",
            "0.00",
            "0.00",
            "0.00",
            "0.00",
            "118.00",
            "PEN",
            "",
            "",
            "",
            "",
            "",
            ""};
}

std::string unir(const std::vector<std::string>& campos) {
    std::string linea;
    for (size_t i = 0; i < campos.size(); ++i) {
        if (i > 0) linea += '|';
        linea += campos[i];
    }
    return linea;
}

// Fields beyond 50 are kept. A 33-field invoice gets 17 empty ones.
std::string lineaEnumerada(int numero, std::vector<std::string> campos) {
    while (campos.size() < 50) campos.emplace_back();
    return std::to_string(numero) + "|" + unir(campos);
}

std::string propiedades(const std::string& rutaBase) {
    return "NUM_RUC=20000000001\nPER_PERI_TRIBUTA=202303\nNOM_EMPL=EMPRESA SAC\nNUM_TICKET=T77\n"
           "MONEDA_CONTA=PEN\nTASA_MONTO_IGV=18\nUSUARIO_ZEL=u\nRUTA_SQLITE=" +
           rutaBase + "\nCIIU=4711\nESTABTRIBU=false\n";
}

std::vector<std::string> lineasCrLf(const std::string& bytes, bool* cortada) {
    std::vector<std::string> lineas;
    bool mal = false;
    size_t desde = 0;
    // A bare LF keeps the whole line and flags it; `fin == desde` keeps an empty first line from
    // reading before the string. Bytes after the last LF are dropped but flagged: "a\r\nb\nc"
    // gives {"a", "b"}, cut.
    for (size_t fin; (fin = bytes.find('\n', desde)) != std::string::npos; desde = fin + 1) {
        if (fin == desde || bytes[fin - 1] != '\r') {
            mal = true;
            lineas.push_back(bytes.substr(desde, fin - desde));
        } else {
            lineas.push_back(bytes.substr(desde, fin - 1 - desde));
        }
    }
    if (desde != bytes.size()) mal = true;
    if (cortada != nullptr) *cortada = mal;
    return lineas;
}

std::vector<std::string> campos(const std::string& linea) {
    std::vector<std::string> r;
    size_t desde = 0;
    for (size_t fin; (fin = linea.find('|', desde)) != std::string::npos; desde = fin + 1)
        r.push_back(linea.substr(desde, fin - desde));
    // There is always at least one field: "" gives {""}, "a||b" gives {"a", "", "b"}.
    r.push_back(linea.substr(desde));
    return r;
}

Generado generar(unsigned semilla, int filas) {
    std::mt19937 azar(semilla);
    Generado g;
    g.sql = datos::kEsquema;
    for (int i = 1; i <= filas; ++i) {
        const std::string n = std::to_string(i);
        std::vector<std::string> f = datos::factura("0001", n);
        std::string clave = datos::clave("01", "0001", n);
        // Each row takes one draw here and one for its line end, so any added draw changes every
        // later row.
        switch (azar() % 8) {
            case 0:
                f[26] = "XX";
                break;
            case 1:
                f[6] = "07";
                clave = datos::clave("07", "0001", n);
                f[14] = "-100.00", f[16] = "-18.00", f[25] = "-118.00";
                f[28] = "10/03/2023,01/03/2023", f[29] = "01,01", f[30] = "0001,0002", f[31] = "000045,46";
                // Only odd rows' credit notes get a NOINCLCOMP row.
                if (i % 2)
                    g.sql += "INSERT INTO NOINCLCOMP VALUES('" + clave + "',0,0,0,0,'ANULADO','1','1');";
                break;
            case 2:
                // Rows that are multiples of 3 get "a/b" as the second free field.
                f.push_back("LIBRE"), f.push_back(i % 3 ? "OTRO" : "a/b");
                break;
            case 3:
                g.sql += "INSERT INTO COMPTXT VALUES('" + clave + "');";
                break;
            case 4:
                f[16] = "15.00";
                break;
            case 5:
                // Cuts the row to 12 fields, so index 16 is no longer there.
                f.resize(12);
                break;
            default:
                break;
        }
        f[3] = "";  // "enum" writes the key there
        // Multiples of 4 (4, 8, …) are left out of PROPCOMP.
        if (i % 4) {
            g.sql += "INSERT INTO PROPCOMP VALUES('20000000001','202303','" + clave +
                     "',100,0,0,118,'ACEPTADO','1','1');";
        }
        // Every key gets one COMPTXT row; case 3 has already added a second.
        g.sql += "INSERT INTO COMPTXT VALUES('" + clave + "');";
        // About one row in 50 is followed by an empty line.
        g.registro += datos::unir(f) + (azar() % 50 == 0 ? "\n\n" : "\n");
    }
    return g;
}

}  // namespace datos
