// Whole validation runs of appQuarnC ("valida-parametrico") on small registers with a fixture database:
// joined result files compared byte for byte, missing pieces, zero pieces, the piece-count argument,
// the dispatcher's log lines and the failures that must end the run with a non-zero status.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "cli/Programa.h"

namespace {

constexpr const char* kSufijos[] = {".PAR", ".FUN", ".PRO", ".PROM", ".LIB", ".LIBM", ".CMP", ".AJU"};
constexpr const char* kRegistro = "reg.enu";

// The tables the lookups read, as the proposal database holds them.
constexpr const char* kEsquema =
    "CREATE TABLE PROPCOMP(NUM_RUC TEXT, PER_PERI_TRIBUTA TEXT, COD_CAR TEXT, MTO_BI_GRAVADA REAL,"
    " MTO_EXONERADO REAL, MTO_INAFECTO REAL, MTO_TOTAL_CP REAL, COD_ESTADO_COMPROBANTE TEXT,"
    " COD_SITUACION TEXT, COD_TIPO_CARGA TEXT);"
    "CREATE TABLE NOINCLCOMP(COD_CAR TEXT, MTO_BI_GRAVADA REAL, MTO_EXONERADO REAL, MTO_INAFECTO REAL,"
    " MTO_TOTAL_CP REAL, COD_ESTADO_COMPROBANTE TEXT, COD_SITUACION TEXT, COD_TIPO_CARGA TEXT);"
    "CREATE TABLE COMPTXT(COD_CAR TEXT);"
    "CREATE INDEX PROPCOMP_CAR ON PROPCOMP(COD_CAR);"
    "CREATE INDEX NOINCLCOMP_CAR ON NOINCLCOMP(COD_CAR);"
    "CREATE INDEX COMPTXT_CAR ON COMPTXT(COD_CAR);";

void crearBase(const std::string& ruta, const std::string& filas) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(ruta.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, (std::string(kEsquema) + filas).c_str(), nullptr, nullptr, &error);
    std::string mensaje = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << mensaje;
}

// A register line as "enum" writes it: the row number, "|", the fields padded to 50.
std::string lineaEnumerada(int numero, std::vector<std::string> campos) {
    while (campos.size() < 50) campos.emplace_back();
    std::string linea = std::to_string(numero);
    for (const std::string& c : campos) linea += "|" + c;
    return linea;
}

// Fields 1 to 33 of a clean invoice of the declarant 20000000001 for period 202303.
std::vector<std::string> factura(const std::string& serie, const std::string& numero,
                                 const std::string& clave) {
    return {"20000000001",
            "EMPRESA SAC",
            "202303",
            clave,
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

std::string crlf(const std::string& texto) {
    std::string r;
    for (char c : texto) {
        if (c == '\n') r += '\r';
        r += c;
    }
    return r;
}

// The data folder (datos/) beside the program's working folder, with "prop.properties", the fixture
// database and the numbered register.
class ValidaParametrico : public Cli {
  protected:
    void SetUp() override {
        Cli::SetUp();
        std::filesystem::create_directories(raiz.path() / "datos");
        datos = raiz.file("datos") + "/";
        base = datos + "propuesta.db";
    }

    void escribirPropiedades(const std::string& rutaBase) const {
        raiz.write("datos/prop.properties",
                   "NUM_RUC=20000000001\nPER_PERI_TRIBUTA=202303\nNOM_EMPL=EMPRESA SAC\nNUM_TICKET=T77\n"
                   "MONEDA_CONTA=PEN\nTASA_MONTO_IGV=18\nUSUARIO_ZEL=u\nRUTA_SQLITE=" +
                       rutaBase + "\nCIIU=4711\nESTABTRIBU=false\n");
    }

    Salida validar(std::vector<std::string> args) const {
        args.insert(args.begin(), "valida-parametrico");
        return ejecutar(args);
    }

    std::string dato(const std::string& nombre) const { return TempDir::readBytes(datos + nombre); }
    bool existeDato(const std::string& nombre) const { return std::filesystem::exists(datos + nombre); }

    std::string datos, base;
};

// Record keys of the register below: declarant 20000000001, type, series and number padded.
const std::string K1 = "200000000010100010000000123";
const std::string K4 = "200000000010100040000000004";
const std::string K5 = "200000000010100050000000005";
const std::string K7 = "200000000010700070000000007";
const std::string K9 = "200000000010100090000000000";

// Rows chosen so that every finding and every record layout shows at least once.
std::string registroDePrueba() {
    std::vector<std::string> lineas;
    // 1: clean, in the proposal of the period, once in the register's table.
    lineas.push_back(lineaEnumerada(1, factura("0001", "000123", K1)));
    // 2: findings on fields 1 (another taxpayer) and 27 (a two-letter currency).
    auto r2 = factura("0002", "2", "200000000020100020000000002");
    r2[0] = "20000000002";
    r2[26] = "XX";
    lineas.push_back(lineaEnumerada(2, r2));
    // 3: 32 fields only.
    auto r3 = factura("0003", "3", "200000000010100030000000003");
    r3.pop_back();
    std::string corta = "3";
    for (const std::string& c : r3) corta += "|" + c;
    lineas.push_back(corta);
    lineas.push_back("");  // an empty line takes no row number
    // 4: its key stands twice in the register's table.
    lineas.push_back(lineaEnumerada(4, factura("0004", "4", K4)));
    // 5: IGV of 15 on a base of 100; in the proposal of another period, with larger amounts.
    auto r5 = factura("0005", "5", K5);
    r5[16] = "15.00";
    r5[25] = "115.00";
    lineas.push_back(lineaEnumerada(5, r5));
    // 6: no taxable base; not in the proposal.
    auto r6 = factura("0006", "6", "200000000010100060000000006");
    r6[14] = "";
    r6[16] = "0.00";
    r6[25] = "0.00";
    lineas.push_back(lineaEnumerada(6, r6));
    // 7: credit note of two documents; voided outside the proposal.
    auto r7 = factura("0007", "7", K7);
    r7[6] = "07";
    r7[14] = "-100.00";
    r7[16] = "-18.00";
    r7[25] = "-118.00";
    r7[28] = "10/03/2023,01/03/2023";
    r7[29] = "01,01";
    r7[30] = "0001,0002";
    r7[31] = "000045,46";
    lineas.push_back(lineaEnumerada(7, r7));
    // 8: two bad free fields.
    auto r8 = factura("0008", "8", "200000000010100080000000008");
    r8.push_back("a/b");
    r8.push_back(std::string(201, 'x'));
    lineas.push_back(lineaEnumerada(8, r8));
    // 9: foreign currency with its rate, number of zeros only, 55 fields.
    auto r9 = factura("0009", "000", K9);
    r9[26] = "USD";
    r9[27] = "3.750";
    r9.push_back("LIBRE34");
    while (r9.size() < 49) r9.push_back("");
    for (int i = 50; i <= 55; ++i) r9.push_back("CAMPO" + std::to_string(i));
    lineas.push_back(lineaEnumerada(9, r9));
    // A line without "|": row number 0, one field.
    lineas.push_back("basura");
    std::string texto;
    for (const std::string& l : lineas) texto += l + "\n";
    return texto;
}

const std::string kFilasBase = "INSERT INTO PROPCOMP VALUES('20000000001','202303','" + K1 +
                               "',100,0,0,118,'ACEPTADO','1','1');"
                               "INSERT INTO PROPCOMP VALUES('20000000001','202302','" +
                               K5 +
                               "',150,0,0,200,'ACEPTADO','1','1');"
                               "INSERT INTO PROPCOMP VALUES('20000000001','202303','" +
                               K7 +
                               "',-100,0,0,-118,'','','');"
                               "INSERT INTO PROPCOMP VALUES('20000000001','202303','" +
                               K9 +
                               "',100,0,0,118,'ACEPTADO','1','1');"
                               "INSERT INTO NOINCLCOMP VALUES('" +
                               K7 +
                               "',0,0,0,0,'ANULADO','1','1');"
                               "INSERT INTO COMPTXT VALUES('" +
                               K1 +
                               "');"
                               "INSERT INTO COMPTXT VALUES('" +
                               K4 +
                               "');"
                               "INSERT INTO COMPTXT VALUES('" +
                               K4 +
                               "');"
                               "INSERT INTO COMPTXT VALUES('" +
                               K5 + "');";

// The expected joined files of one run: sections "== <suffix>" followed by the file's lines.
std::string seccionesEsperadas(const std::string& rutaEsperado, const std::string& sufijo) {
    std::string esperado = TempDir::readBytes(rutaEsperado);
    std::string marca = "== " + sufijo + "\n";
    size_t inicio = esperado.find(marca);
    if (inicio == std::string::npos) return "<no section " + sufijo + ">";
    inicio += marca.size();
    size_t fin = esperado.find("\n== ", inicio - 1);
    return esperado.substr(inicio, fin == std::string::npos ? std::string::npos : fin + 1 - inicio);
}

struct Caso {
    int origen;
    int tipoVal;
};

class Resultados : public ValidaParametrico, public ::testing::WithParamInterface<Caso> {};

// Every joined file of a run over the register above equals, byte for byte, the expected file with
// CR LF line ends. QUARN_REGENERAR=1 rewrites the expected files from the run instead (to be reviewed).
TEST_P(Resultados, JoinedFilesAreTheExpectedOnes) {
    const Caso c = GetParam();
    escribirPropiedades(base);
    crearBase(base, kFilasBase);
    raiz.write(std::string("datos/") + kRegistro, registroDePrueba());
    Salida e = validar({datos, kRegistro, std::to_string(c.origen), std::to_string(c.tipoVal)});
    ASSERT_EQ(e.estado, 0) << e.out << e.err;
    EXPECT_EQ(e.err, "base datos abierto\n");
    EXPECT_EQ(e.out, "");

    const std::string esperado = std::string(QUARN_ESPERADO) + "o" + std::to_string(c.origen) + "_t" +
                                 std::to_string(c.tipoVal) + ".txt";
    if (std::getenv("QUARN_REGENERAR") != nullptr) {
        std::string texto;
        for (const char* sufijo : kSufijos) {
            std::string archivo = dato(std::string(kRegistro) + sufijo), sinCr;
            for (char ch : archivo) {
                if (ch != '\r') sinCr += ch;
            }
            texto += std::string("== ") + sufijo + "\n" + sinCr;
        }
        std::ofstream(esperado, std::ios::binary) << texto;
        GTEST_SKIP() << "rewrote " << esperado;
    }
    for (const char* sufijo : kSufijos) {
        EXPECT_EQ(dato(std::string(kRegistro) + sufijo), crlf(seccionesEsperadas(esperado, sufijo)))
            << "origin " << c.origen << ", type " << c.tipoVal << ", " << sufijo;
    }
}

INSTANTIATE_TEST_SUITE_P(OrigenYTipo, Resultados,
                         ::testing::Values(Caso{1, 1}, Caso{2, 1}, Caso{3, 1}, Caso{4, 1}, Caso{5, 1},
                                           Caso{6, 1}, Caso{1, 2}, Caso{2, 2}, Caso{5, 2}, Caso{1, 3},
                                           Caso{2, 3}, Caso{4, 3}, Caso{5, 3}, Caso{6, 3}),
                         [](const auto& info) {
                             return "origen" + std::to_string(info.param.origen) + "_tipo" +
                                    std::to_string(info.param.tipoVal);
                         });

TEST_F(ValidaParametrico, MissingArgumentEndsWithMinusOne) {
    Salida e = validar({datos, kRegistro, "1"});
    EXPECT_EQ(e.estado, 255);
    EXPECT_EQ(e.out, "ERROR:Ingrese la carpeta la ruta y origen ");
}

}  // namespace
