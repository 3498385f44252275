// Whole validation runs of appQuarnC ("valida-parametrico") on small registers with a fixture database:
// joined result files compared byte for byte, missing pieces, zero pieces, the piece-count argument,
// the dispatcher's log lines and the failures that must end the run with a non-zero status.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "TempDir.h"
#include "cli/Programa.h"
#include "console/EsquemaPropuesta.h"

namespace {

constexpr const char* kSufijos[] = {".PAR", ".FUN", ".PRO", ".PROM", ".LIB", ".LIBM", ".CMP", ".AJU"};
constexpr const char* kRegistro = "reg.enu";

void crearBase(const std::string& ruta, const std::string& filas) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(ruta.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc =
        sqlite3_exec(db, (std::string(quarn::kEsquemaPropuesta) + quarn::kIndicesPropuesta + filas).c_str(),
                     nullptr, nullptr, &error);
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
    const std::string texto =
        "20000000001|EMPRESA SAC|202303||15/03/2023||01||||6|20100000009|CLIENTE SA|0.00|100.00|0.00|18.00|"
        "0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|118.00|PEN||||||";
    std::vector<std::string> campos(1);
    for (char c : texto) {
        if (c == '|') {
            campos.emplace_back();
        } else {
            campos.back() += c;
        }
    }
    campos[3] = clave;
    campos[7] = serie;
    campos[8] = numero;
    return campos;
}

// The lines of a file written with CR LF line ends.
std::vector<std::string> partirCrLf(const std::string& bytes) {
    std::vector<std::string> lineas;
    size_t desde = 0;
    for (size_t fin; (fin = bytes.find("\r\n", desde)) != std::string::npos; desde = fin + 2) {
        lineas.push_back(bytes.substr(desde, fin - desde));
    }
    return lineas;
}

// Field `n` (from 1) of a line of fields separated by "|".
std::string campoDe(const std::string& linea, int n) {
    size_t desde = 0;
    for (int i = 1; i < n; ++i) desde = linea.find('|', desde) + 1;
    return linea.substr(desde, linea.find('|', desde) - desde);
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

    void escribirPropiedades(const std::string& rutaBase, const std::string& ciiu = "4711",
                             const std::string& estab = "false") const {
        raiz.write("datos/prop.properties",
                   "NUM_RUC=20000000001\nPER_PERI_TRIBUTA=202303\nNOM_EMPL=EMPRESA SAC\nNUM_TICKET=T77\n"
                   "MONEDA_CONTA=PEN\nTASA_MONTO_IGV=18\nUSUARIO_ZEL=u\nRUTA_SQLITE=" +
                       rutaBase + "\nCIIU=" + ciiu + "\nESTABTRIBU=" + estab + "\n");
    }

    Salida validar(std::vector<std::string> args) const {
        args.insert(args.begin(), "valida-parametrico");
        return ejecutar(args);
    }

    std::string dato(const std::string& nombre) const { return TempDir::readBytes(datos + nombre); }
    bool existeDato(const std::string& nombre) const { return std::filesystem::exists(datos + nombre); }

    // The log's texts without their time stamps. The dispatcher's line for a piece sent ends with a line
    // end of its own, so the log holds empty lines, which the shared reader refuses.
    std::vector<std::string> log() const {
        std::vector<std::string> textos;
        for (const std::string& l :
             partirCrLf(TempDir::readBytes((raiz.path() / "logs" / nombreLog()).string()))) {
            textos.push_back(l.size() >= 20 && l[19] == '|' ? l.substr(20) : l);
        }
        return textos;
    }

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

// Writes pieces reg.enu1 .. reg.enuN of `filas` clean rows each, numbered on from 1 across pieces.
void escribirPiezas(const std::string& datos, int piezas, int filas) {
    int numero = 1;
    for (int p = 1; p <= piezas; ++p) {
        std::string texto;
        for (int i = 0; i < filas; ++i, ++numero) {
            texto += lineaEnumerada(numero, factura("0001", std::to_string(numero), "K")) + "\n";
        }
        std::ofstream(datos + kRegistro + std::to_string(p), std::ios::binary) << texto;
    }
}

std::vector<std::string> soloCon(const std::vector<std::string>& lineas, const std::string& prefijo) {
    std::vector<std::string> r;
    for (const std::string& l : lineas) {
        if (l.rfind(prefijo, 0) == 0) r.push_back(l);
    }
    return r;
}

// Twelve pieces through five slots: every piece is validated once and the joined book records follow
// the piece order whatever order the workers finished in. Also run under ThreadSanitizer.
TEST_F(ValidaParametrico, DocePiezas) {
    escribirPropiedades(base);
    crearBase(base, "");
    escribirPiezas(datos, 12, 40);
    Salida e = validar({datos, kRegistro, "2", "2", "12"});
    ASSERT_EQ(e.estado, 0) << e.err;
    std::string esperado;
    for (int i = 0; i < 12; ++i) esperado += "base datos abierto\n";
    EXPECT_EQ(e.err, esperado);
    std::vector<std::string> libro = partirCrLf(dato(std::string(kRegistro) + ".LIB"));
    ASSERT_EQ(libro.size(), 480u);
    for (size_t i = 0; i < libro.size(); ++i) {
        // Field 11 of a book record is the row number.
        EXPECT_EQ(campoDe(libro[i], 11), std::to_string(i + 1)) << libro[i];
    }
    for (int p = 1; p <= 12; ++p) {
        for (const char* sufijo : kSufijos) {
            EXPECT_TRUE(existeDato(std::string(kRegistro) + std::to_string(p) + sufijo)) << p << sufijo;
        }
    }
}

// Seven pieces: the dispatcher's lines in the specified order, with the empty line after each piece
// sent, and each worker's opening and closing lines.
TEST_F(ValidaParametrico, LineasDelDespachador) {
    escribirPropiedades(base);
    crearBase(base, "");
    escribirPiezas(datos, 7, 3);
    borrarLog();
    ASSERT_EQ(validar({datos, kRegistro, "1", "1", "7"}).estado, 0);
    std::vector<std::string> lineas = log();
    std::vector<std::string> propias;
    for (const std::string& l : lineas) {
        if (l.find("validaArchivoParametrico") == std::string::npos) propias.push_back(l);
    }
    std::vector<std::string> esperadas = inicioLog(7, "valida-parametrico");
    esperadas.insert(esperadas.end(),
                     {"valida-parametrico :inicia ", "Inicia gestorValidadorParametricoHilo ",
                      "incia carga de parametros " + datos + "prop.properties",
                      "finaliza carga de parametros", "Se procesara 7"});
    for (int k = 1; k <= 7; ++k) {
        esperadas.push_back("envio a procesar..." + std::to_string(k));
        esperadas.push_back("");
    }
    esperadas.insert(esperadas.end(),
                     {"Se iniciaron todos los procesos...", "Comienza la espera...",
                      "<<<< culmino procesar hilos -  7", "valida-parametrico :culminado ", kCierreLog});
    EXPECT_EQ(propias, esperadas);
    for (int k = 1; k <= 7; ++k) {
        const std::string pieza = std::string(kRegistro) + std::to_string(k);
        EXPECT_EQ(soloCon(lineas, " -- Inicia validaArchivoParametrico " + pieza).size(), 1u) << pieza;
        EXPECT_EQ(soloCon(lineas, "Finaliza validaArchivoParametrico " + pieza).size(), 1u) << pieza;
    }
}

// A missing piece: its worker says so, its eight result files exist and stay empty, the run goes on.
TEST_F(ValidaParametrico, PiezaFaltante) {
    escribirPropiedades(base);
    crearBase(base, "");
    escribirPiezas(datos, 3, 2);
    std::filesystem::remove(datos + kRegistro + "2");
    Salida e = validar({datos, kRegistro, "1", "2", "3"});
    EXPECT_EQ(e.estado, 0);
    EXPECT_EQ(e.out, "No se encontro el archivo plano " + datos + kRegistro + "2\n");
    for (const char* sufijo : kSufijos) {
        EXPECT_TRUE(existeDato(std::string(kRegistro) + "2" + sufijo)) << sufijo;
        EXPECT_EQ(dato(std::string(kRegistro) + "2" + sufijo), "") << sufijo;
    }
    EXPECT_EQ(partirCrLf(dato(std::string(kRegistro) + ".PRO")).size(), 4u);
}

// Zero pieces: nothing validated, the parameters still loaded, the eight joined files empty.
TEST_F(ValidaParametrico, CeroPiezas) {
    escribirPropiedades(base);
    borrarLog();
    Salida e = validar({datos, kRegistro, "1", "1", "0"});
    EXPECT_EQ(e.estado, 0);
    EXPECT_EQ(e.out + e.err, "");
    std::vector<std::string> lineas = log();
    EXPECT_EQ(soloCon(lineas, "finaliza carga de parametros").size(), 1u);
    EXPECT_EQ(soloCon(lineas, "No existe archivo para procesar.").size(), 1u);
    EXPECT_TRUE(soloCon(lineas, "Se procesara").empty());
    for (const char* sufijo : kSufijos) {
        EXPECT_TRUE(existeDato(std::string(kRegistro) + sufijo)) << sufijo;
        EXPECT_EQ(dato(std::string(kRegistro) + sufijo), "") << sufijo;
    }
}

// Without "prop.properties" the run ends before any worker, with status -1.
TEST_F(ValidaParametrico, SinPropiedades) {
    escribirPiezas(datos, 1, 1);
    Salida e = validar({datos, kRegistro, "1", "1", "1"});
    EXPECT_EQ(e.estado, 255);
    EXPECT_FALSE(existeDato(std::string(kRegistro) + "1.PAR"));
}

// The piece size follows the line count, empty lines included: the log names it and the register is
// cut without being counted again.
TEST_F(ValidaParametrico, TamanoDePieza) {
    const struct {
        int lineas;
        int porPieza;
    } casos[] = {{50000, 5000}, {50001, 10000}, {100000, 10000}, {100001, 25000}};
    escribirPropiedades(base);
    crearBase(base, "");
    for (const auto& c : casos) {
        // One row, then empty lines: they count but are dropped by the cut, so there is one piece.
        raiz.write(std::string("datos/") + kRegistro,
                   lineaEnumerada(1, factura("0001", "1", "K")) + "\n" + std::string(c.lineas - 1, '\n'));
        borrarLog();
        ASSERT_EQ(validar({datos, kRegistro, "2", "2"}).estado, 0) << c.lineas;
        std::vector<std::string> corte = soloCon(log(), "Se corta archivos");
        ASSERT_EQ(corte.size(), 1u) << c.lineas;
        EXPECT_EQ(corte[0],
                  "Se corta archivos con nFilasCorte:" + std::to_string(c.porPieza) + " en carpeta: " + datos)
            << c.lineas;
        EXPECT_EQ(partirCrLf(dato(std::string(kRegistro) + ".LIB")).size(), 1u) << c.lineas;
    }
}

// With the piece count given nothing is counted or cut: the register itself need not exist.
TEST_F(ValidaParametrico, PiezasYaCortadas) {
    escribirPropiedades(base);
    crearBase(base, "");
    escribirPiezas(datos, 2, 3);
    borrarLog();
    Salida e = validar({datos, kRegistro, "1", "2", "2"});
    EXPECT_EQ(e.estado, 0) << e.out;
    EXPECT_TRUE(soloCon(log(), "Se corta").empty());
    EXPECT_FALSE(existeDato(kRegistro));
    EXPECT_EQ(partirCrLf(dato(std::string(kRegistro) + ".PRO")).size(), 6u);
}

// Validation types other than 2 and 3, a text included, run as type 1 (finding 104 shows it).
TEST_F(ValidaParametrico, TipoDeValidacionDesconocido) {
    escribirPropiedades(base);
    crearBase(base, kFilasBase);
    const std::string esperado = crlf(seccionesEsperadas(std::string(QUARN_ESPERADO) + "o2_t1.txt", ".FUN"));
    for (const char* tipo : {"7", "0", "abc"}) {
        raiz.write(std::string("datos/") + kRegistro, registroDePrueba());
        ASSERT_EQ(validar({datos, kRegistro, "2", tipo}).estado, 0) << tipo;
        EXPECT_EQ(dato(std::string(kRegistro) + ".FUN"), esperado) << tipo;
    }
}

// A database that is missing, or no database path at all, is a failed open: reported per worker, never
// created, and every clean row is then absent from the proposal (104) while the run goes on; at its end
// the run names the database once and ends with status 3.
TEST_F(ValidaParametrico, BaseDeDatosAusente) {
    for (const std::string& ruta : {datos + "no-existe.db", std::string()}) {
        escribirPropiedades(ruta);
        raiz.write(std::string("datos/") + kRegistro, registroDePrueba());
        Salida e = validar({datos, kRegistro, "2", "1"});
        EXPECT_EQ(e.estado, 3) << ruta;
        EXPECT_EQ(e.err, "OCurrio error...BD\nERROR: no se pudo consultar la base de datos " + ruta +
                             " (unable to open database file)\n")
            << ruta;
        EXPECT_FALSE(existeDato("no-existe.db"));
        // Without the register's table row 4 is no duplicate: rows 1, 4, 5, 6, 7 and 9 each get 104, and
        // row 5 also 112.
        std::vector<std::string> fun = partirCrLf(dato(std::string(kRegistro) + ".FUN"));
        EXPECT_EQ(fun.size(), 7u) << ruta;
        EXPECT_EQ(soloCon(fun, "20000000001|202303|" + K1 + "|104|").size(), 1u) << ruta;
    }
}

// A result file that cannot be written ends the run with status -1 once everything else is done.
TEST_F(ValidaParametrico, ResultadoNoEscrito) {
    escribirPropiedades(base);
    crearBase(base, "");
    escribirPiezas(datos, 2, 2);
    std::filesystem::create_directory(datos + kRegistro + "1.LIB");  // a folder where the file goes
    Salida e = validar({datos, kRegistro, "2", "2", "2"});
    EXPECT_EQ(e.estado, 255);
    EXPECT_NE(e.err.find(datos + kRegistro + "1.LIB"), std::string::npos) << e.err;
    // The other piece and the other kinds were still validated and joined.
    EXPECT_EQ(partirCrLf(dato(std::string(kRegistro) + ".LIB")).size(), 2u);
    EXPECT_TRUE(existeDato(std::string(kRegistro) + ".AJU"));
    EXPECT_EQ(soloCon(log(), "valida-parametrico :culminado ").size(), 1u);
}

// A file of the run that is another of its files under a second name (a hard link made before the run):
// the register and its piece 1, a joined file and piece 1's result file of that kind, a joined file and
// the register, a piece's result file and the piece itself, a joined file and a piece still to be
// validated, a piece's result and another piece's result, a piece and the parameter file, a piece's
// result and the database file. No line is lost: the register, its pieces, the parameter file and the
// database stay as they were and the joined files are the usual ones. Two files the run writes that are
// one (a piece or a result and another result) end the run before it writes anything, naming both, with
// status -1. With `piezas`, that many pieces, each a copy of the register, are given to the run.
// Every file of `carpeta` by name, with its bytes.
std::map<std::string, std::string> archivosDe(const std::string& carpeta) {
    std::map<std::string, std::string> archivos;
    for (const auto& e : std::filesystem::directory_iterator(carpeta))
        archivos[e.path().filename().string()] = TempDir::readBytes(e.path().string());
    return archivos;
}

TEST_F(ValidaParametrico, ArchivoQueEsOtroDeLaCorrida) {
    const std::string r = kRegistro;
    const struct {
        std::string nombre;  // made first, empty when it is the register
        std::string enlace;  // the second name given to it
        int piezas;          // 0: the run cuts the register into one piece
        bool rechazada;      // two outputs of the run: refused
    } casos[] = {
        {"", r + "1", 0, false},
        {r + "1.LIB", r + ".LIB", 0, true},
        {r + ".PAR", r + "1.PAR", 0, true},
        {"", r + ".PAR", 0, false},
        {r + "1", r + "1.PAR", 0, true},
        {r + "2", r + "2.LIB", 3, false},
        {r + "3", r + ".PAR", 3, false},
        {r + "1", r + ".FUN", 3, false},
        // A worker's result that is the register, or another worker's piece.
        {"", r + "1.FUN", 3, false},
        {r + "2", r + "1.PAR", 3, false},
        {r + "1", r + "3.CMP", 3, false},
        // A worker's result that is another worker's result; a piece that is the parameter file; a
        // worker's result that is the database file; a piece that is the database file.
        {r + "1.LIB", r + "2.LIBM", 3, true},
        {r + "3.PAR", r + "1.FUN", 3, true},
        {"prop.properties", r + "1", 0, false},
        {"propuesta.db", r + "1.PAR", 0, false},
        {"propuesta.db", r + "2.FUN", 3, false},
        {"propuesta.db", r + "1", 0, false},
    };
    escribirPropiedades(base);
    crearBase(base, kFilasBase);
    const std::string propiedades = dato("prop.properties"), baseDatos = dato("propuesta.db");
    const std::string esperado = std::string(QUARN_ESPERADO) + "o2_t1.txt";
    for (const auto& c : casos) {
        for (int k = 1; k <= 3; ++k) {
            for (const char* sufijo : kSufijos) {
                std::filesystem::remove(datos + r + sufijo);
                std::filesystem::remove(datos + r + std::to_string(k) + sufijo);
            }
            std::filesystem::remove(datos + r + std::to_string(k));
        }
        raiz.write("datos/" + r, registroDePrueba());
        // The piece as the run reads it: a copy of the register, or the register as the cut writes it
        // (without its empty lines).
        std::string cortada = registroDePrueba();
        for (size_t p; (p = cortada.find("\n\n")) != std::string::npos;) cortada.erase(p, 1);
        const std::string pieza = c.piezas > 0 ? registroDePrueba() : crlf(cortada);
        for (int k = 1; k <= c.piezas; ++k) raiz.write("datos/" + r + std::to_string(k), pieza);
        const std::string primero = c.nombre.empty() ? r : c.nombre;
        if (!c.nombre.empty() && !existeDato(c.nombre)) raiz.write("datos/" + c.nombre, "");
        std::filesystem::create_hard_link(datos + primero, datos + c.enlace);
        std::vector<std::string> args = {datos, r, "2", "1"};
        if (c.piezas > 0) args.push_back(std::to_string(c.piezas));
        const std::map<std::string, std::string> antes = archivosDe(datos);
        const Salida e = validar(args);
        if (c.rechazada) {
            EXPECT_EQ(e.estado, 255) << c.enlace;
            EXPECT_NE(e.err.find("ERROR:No se pudo escribir el archivo "), std::string::npos) << e.err;
            EXPECT_NE(e.err.find(": it is the same file as the output "), std::string::npos) << e.err;
            EXPECT_NE(e.err.find(datos + primero), std::string::npos) << e.err;
            EXPECT_NE(e.err.find(datos + c.enlace), std::string::npos) << e.err;
            EXPECT_EQ(archivosDe(datos), antes) << c.enlace;  // nothing written
            continue;
        }
        EXPECT_EQ(e.estado, 0) << c.enlace << ": " << e.out << e.err;
        EXPECT_EQ(dato(r), registroDePrueba()) << c.enlace;
        const int n = std::max(c.piezas, 1);
        for (int k = 1; k <= n; ++k) EXPECT_EQ(dato(r + std::to_string(k)), pieza) << c.enlace << ", " << k;
        for (const char* sufijo : kSufijos) {
            const std::string seccion = crlf(seccionesEsperadas(esperado, sufijo));
            std::string unida;
            for (int k = 1; k <= n; ++k) unida += seccion;
            EXPECT_EQ(dato(r + sufijo), unida) << c.enlace << ", " << sufijo;
            // Every piece is the register: its result files hold what one piece of the joined files holds.
            for (int k = 1; k <= n; ++k)
                EXPECT_EQ(dato(r + std::to_string(k) + sufijo), seccion) << c.enlace << ", " << k << sufijo;
        }
        EXPECT_EQ(dato("prop.properties"), propiedades) << c.enlace;
        EXPECT_TRUE(dato("propuesta.db") == baseDatos) << c.enlace;
    }
}

// A joined result that is a symbolic link to a piece's result of another kind, which no run has written
// yet: the run knows both names once it has counted, and ends before it writes anything, naming both.
TEST_F(ValidaParametrico, ResultadosQueSonUnArchivoPorEnlace) {
    QUARN_SOLO_LINUX("symbolic links");
    const std::string r = kRegistro;
    escribirPropiedades(base);
    crearBase(base, kFilasBase);
    raiz.write("datos/" + r, registroDePrueba());
    std::filesystem::create_symlink(r + "1.FUN", datos + r + ".PAR");
    const std::map<std::string, std::string> antes = archivosDe(datos);
    const Salida e = validar({datos, r, "2", "1"});
    EXPECT_EQ(e.estado, 255);
    EXPECT_EQ(e.err, "ERROR:No se pudo escribir el archivo " + datos + r + "1.FUN (cannot write " + datos +
                         r + "1.FUN: it is the same file as the output " + datos + r + ".PAR)\n");
    EXPECT_EQ(archivosDe(datos), antes);
    EXPECT_TRUE(std::filesystem::is_symlink(datos + r + ".PAR"));
}

// A piece the run cuts, or a piece's result, that is a link to a device: the run reads them back, so it
// refuses to write there, naming the file, and ends with status -1; the device is left as it is.
TEST_F(ValidaParametrico, PiezaQueNoEsUnArchivo) {
    QUARN_SOLO_LINUX("symbolic links to /dev/null");
    escribirPropiedades(base);
    crearBase(base, kFilasBase);
    const std::string r = kRegistro;
    for (const std::string& salida : {r + "1", r + "1.PAR"}) {
        for (const auto& e : std::filesystem::directory_iterator(datos)) {
            const std::string n = e.path().filename().string();
            if (n.rfind(r, 0) == 0) std::filesystem::remove(e.path());
        }
        raiz.write("datos/" + r, registroDePrueba());
        std::filesystem::create_symlink("/dev/null", datos + salida);
        const Salida e = validar({datos, r, "2", "1"});
        EXPECT_EQ(e.estado, 255) << salida;
        EXPECT_NE(e.err.find("cannot write " + datos + salida + ": it is not a regular file"),
                  std::string::npos)
            << salida << "\n"
            << e.err;
        EXPECT_TRUE(std::filesystem::is_symlink(datos + salida)) << salida;
        EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    }
}

}  // namespace

// Whole runs (book, validation type 3) on one voucher each: the rate in the book record and the findings
// 112, 114, 109 and 110 follow the decimal values of the amounts, where binary rounding would move a
// quotient off an accepted rate or a band bound, or a difference off a tolerance.
TEST_F(ValidaParametrico, DecimalValuesDecideTheRateAndTheComparisons) {
    struct {
        const char *ciiu, *estab;
        const char *base, *igv, *exonerado, *total;                  // fields 15, 17, 19 and 26
        const char *propBase, *propExonerado, *propTotal;            // proposal amounts, as SQL expressions
        const char* tasa;                                            // last field of the book record
        std::vector<std::pair<std::string, std::string>> hallazgos;  // code and amount of each finding
    } casos[] = {
        // 6.03 / 33.50 is 0.18; 12.34 / 123.40 is 0.1.
        {"4711", "true", "33.50", "6.03", "0.00", "39.53", "33.50", "0", "39.53", "0.18", {}},
        {"5510", "true", "123.40", "12.34", "0.00", "135.74", "123.40", "0", "135.74", "0.10", {}},
        {"4711", "true", "-33.50", "-6.03", "0.00", "-39.53", "-33.50", "0", "-39.53", "0.18", {}},
        // 1.05 / 6.00 is 0.175, the last rate with an expected IGV; a cent beside it, none.
        {"4711", "false", "6.00", "1.05", "0.00", "7.05", "6.00", "0", "7.05", "0.18", {{"112", "0.030000"}}},
        {"4711", "false", "6.00", "1.06", "0.00", "7.06", "6.00", "0", "7.06", "0.18", {}},
        // 0.29 / 29.00 is 0.01, the first band; a cent below it, no band.
        {"4711",
         "false",
         "29.00",
         "0.29",
         "0.00",
         "29.29",
         "29.00",
         "0",
         "29.29",
         "0.18",
         {{"112", "4.930000"}}},
        {"4711", "false", "29.00", "0.28", "0.00", "29.28", "29.00", "0", "29.28", "0", {}},
        // A proposal base stored as 0.1 + 0.2 against a declared 0.30; a cent less is reported.
        {"4711", "false", "0.30", "0.054", "0.00", "0.354", "0.1 + 0.2", "0", "0.354", "0.18", {}},
        {"4711",
         "false",
         "0.29",
         "0.0522",
         "0.00",
         "0.3422",
         "0.1 + 0.2",
         "0",
         "0.3422",
         "0.18",
         {{"114", "0.010000"}}},
        // Shortfalls of exactly 5.0 in the sum (7.73 - 2.73) and the total (8.05 - 3.05); a cent more.
        {"4711", "false", "2.03", "0.3654", "0.70", "3.05", "2.03", "5.70", "8.05", "0.18", {}},
        {"4711",
         "false",
         "2.03",
         "0.3654",
         "0.69",
         "3.04",
         "2.03",
         "5.70",
         "8.05",
         "0.18",
         {{"109", "5.010000"}, {"110", "5.010000"}}},
    };
    for (const auto& c : casos) {
        const std::string caso = std::string(c.ciiu) + " " + c.estab + " " + c.base + " " + c.igv;
        std::filesystem::remove(base);
        escribirPropiedades(base, c.ciiu, c.estab);
        crearBase(base, "INSERT INTO PROPCOMP VALUES('20000000001','202303','" + K1 + "'," + c.propBase +
                            "," + c.propExonerado + ",0," + c.propTotal + ",'ACEPTADO','1','1');");
        auto campos = factura("0001", "000123", K1);
        campos[14] = c.base;
        campos[16] = c.igv;
        campos[18] = c.exonerado;
        campos[25] = c.total;
        raiz.write(std::string("datos/") + kRegistro, lineaEnumerada(1, campos) + "\n");
        Salida e = validar({datos, kRegistro, "2", "3"});
        ASSERT_EQ(e.estado, 0) << caso << e.out << e.err;
        const std::vector<std::string> libro = partirCrLf(dato(std::string(kRegistro) + ".LIB"));
        ASSERT_EQ(libro.size(), 1u) << caso;
        EXPECT_EQ(libro[0].substr(libro[0].rfind('|') + 1), c.tasa) << caso;
        std::vector<std::pair<std::string, std::string>> hallazgos;
        for (const std::string& l : partirCrLf(dato(std::string(kRegistro) + ".FUN"))) {
            hallazgos.emplace_back(campoDe(l, 4), campoDe(l, 13));
        }
        EXPECT_EQ(hallazgos, c.hallazgos) << caso;
    }
}

// Dates whose pieces are not zero-padded are placed by their year and month read as numbers: an April
// date lies after the period 202303 however it is written, and its row stays out of the book records.
TEST_F(ValidaParametrico, FechasSinRellenoSePlacanPorSuMes) {
    escribirPropiedades(base);
    crearBase(base, "");
    auto r1 = factura("0001", "1", "200000000010100010000000001");
    r1[4] = "10/4/02023";
    // A credit note with nothing to place but its modified document.
    auto r2 = factura("0002", "2", "200000000010700020000000002");
    r2[6] = "07";
    r2[14] = "0.00";
    r2[16] = "0.00";
    r2[25] = "-10.00";
    r2[28] = " 10/4/2023";
    r2[29] = "01";
    r2[30] = "0001";
    r2[31] = "45";
    raiz.write(std::string("datos/") + kRegistro,
               lineaEnumerada(1, r1) + "\n" + lineaEnumerada(2, r2) + "\n");
    Salida e = validar({datos, kRegistro, "2", "2"});
    ASSERT_EQ(e.estado, 0) << e.out << e.err;
    std::vector<std::string> hallazgos;
    for (const std::string& l : partirCrLf(dato(std::string(kRegistro) + ".PAR"))) {
        hallazgos.push_back(campoDe(l, 10) + " " + campoDe(l, 4) + " " + campoDe(l, 11));
    }
    EXPECT_EQ(hallazgos, (std::vector<std::string>{"1 208 5", "2 208 29"}));
    EXPECT_EQ(dato(std::string(kRegistro) + ".LIB"), "");
    EXPECT_EQ(dato(std::string(kRegistro) + ".LIBM"), "");
}

// A code holding its list's separator is in no list. Book rows under validation type 2, each a clean
// invoice with the fields given: its structural findings, as code and column.
TEST_F(ValidaParametrico, CodesHoldingTheListSeparatorAreInNoList) {
    struct {
        std::vector<std::pair<size_t, std::string>> cambios;         // field number and its value
        std::vector<std::pair<std::string, std::string>> hallazgos;  // code and column of each finding
    } casos[] = {
        // An invoice of 118.00 needs its customer: the identity type "," is refused, and field 12,
        // whatever it holds, is that of an unknown type.
        {{{11, ","}}, {{"223", "11"}}},
        {{{11, ","}, {12, "x-y"}}, {{"223", "11"}}},
        // A foreign currency spanning two listed codes, with and without its rate.
        {{{27, "D,E"}, {28, "3.750"}}, {{"203", "27"}}},
        {{{27, "N,E"}, {28, ""}}, {{"203", "27"}}},
        // A document type holding the comma reads no rule row.
        {{{7, "1,"}, {9, "12a"}}, {{"203", "7"}}},
    };
    escribirPropiedades(base);
    crearBase(base, "");
    for (const auto& c : casos) {
        auto campos = factura("0001", "000123", K1);
        std::string caso;
        for (const auto& [campo, valor] : c.cambios) {
            campos[campo - 1] = valor;
            caso += std::to_string(campo) + "=" + valor + " ";
        }
        raiz.write(std::string("datos/") + kRegistro, lineaEnumerada(1, campos) + "\n");
        Salida e = validar({datos, kRegistro, "2", "2"});
        ASSERT_EQ(e.estado, 0) << caso << e.out << e.err;
        std::vector<std::pair<std::string, std::string>> hallazgos;
        for (const std::string& l : partirCrLf(dato(std::string(kRegistro) + ".PAR")))
            hallazgos.emplace_back(campoDe(l, 4), campoDe(l, 11));
        EXPECT_EQ(hallazgos, c.hallazgos) << caso;
    }
}

// The state of a credit note outside the proposal is read from the database: one holding the comma of
// the list of voided states is not in it, and the note's amounts make no finding 106 (validation type 3).
TEST_F(ValidaParametrico, StateHoldingTheListSeparatorIsNotVoided) {
    escribirPropiedades(base);
    for (const char* estado : {"ANULADO,RECHAZADO", "O,R", ","}) {
        std::filesystem::remove(base);
        crearBase(base, std::string("INSERT INTO NOINCLCOMP VALUES('") + K7 + "',0,0,0,0,'" + estado +
                            "','1','1');");
        auto campos = factura("0007", "7", K7);
        campos[6] = "07";
        campos[14] = "-100.00";
        raiz.write(std::string("datos/") + kRegistro, lineaEnumerada(1, campos) + "\n");
        Salida e = validar({datos, kRegistro, "2", "3"});
        ASSERT_EQ(e.estado, 0) << estado << e.out << e.err;
        std::vector<std::string> codigos;
        for (const std::string& l : partirCrLf(dato(std::string(kRegistro) + ".FUN")))
            codigos.push_back(campoDe(l, 4));
        EXPECT_EQ(std::count(codigos.begin(), codigos.end(), "106"), 0) << estado;
    }
}
