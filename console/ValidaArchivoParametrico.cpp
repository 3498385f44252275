// The per-piece worker: validates one piece of a numbered register into its eight result files.
#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "console/Logger.h"
#include "console/ProgramQuarnMain.h"
#include "console/Separadores.h"
#include "console/TablaHilos.h"
#include "platform/CNumeros.h"
#include "platform/TextFile.h"

namespace {

// The eight result kinds of a piece, in the order in which they are created and later joined.
enum Salida { PAR, FUN, PRO, PROM, LIB, LIBM, CMP, AJU, kSalidas };
constexpr const char* kSufijos[kSalidas] = {".PAR", ".FUN", ".PRO", ".PROM", ".LIB", ".LIBM", ".CMP", ".AJU"};

// Writes `texto` as one whole line on `stream`: one stdio call, so lines of other threads never
// interleave with it.
void escribirLinea(std::FILE* stream, const std::string& texto) {
    std::string linea = texto + "\n";
    std::fwrite(linea.data(), 1, linea.size(), stream);
}

// How long a lookup waits for a lock that another process's write transaction holds on the database
// before it gives up (the piece is then reported as not validated).
constexpr int kEsperaBloqueoMs = 2000;

// Opens the worker's own connection read-only; a missing file or an empty path is a failed open,
// never a new empty database, and gives no connection (null). Reports the outcome on standard error as
// the run's operators expect.
sqlite3* abrirBaseDatos(const std::string& ruta) {
    sqlite3* db = nullptr;
    int rc = SQLITE_CANTOPEN;
    if (!ruta.empty())
        rc = sqlite3_open_v2(ruta.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        escribirLinea(stderr, "OCurrio error...BD");
        sqlite3_close(db);
        db = nullptr;
    } else {
        sqlite3_busy_timeout(db, kEsperaBloqueoMs);
        escribirLinea(stderr, "base datos abierto");
        // One read transaction for the whole piece: every lookup then reuses the same snapshot and
        // locks instead of taking and releasing a shared lock per statement.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    }
    return db;
}

void cerrarBaseDatos(sqlite3* db) {
    if (db != nullptr && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Splits `linea` at every "|" into `fila`, as Utilitario::splitViews does, with the block scan of the
// separators; `posiciones` is scratch space kept between rows.
void partirFila(std::string_view linea, std::vector<size_t>& posiciones,
                std::vector<std::string_view>& fila) {
    fila.clear();
    if (linea.empty()) return;
    int total = quarn::buscarSeparadores(linea, posiciones.data(), static_cast<int>(posiciones.size()));
    if (static_cast<size_t>(total) > posiciones.size()) {
        posiciones.resize(static_cast<size_t>(total));
        quarn::buscarSeparadores(linea, posiciones.data(), total);
    }
    size_t inicio = 0;
    for (int k = 0; k < total; ++k) {
        fila.push_back(linea.substr(inicio, posiciones[static_cast<size_t>(k)] - inicio));
        inicio = posiciones[static_cast<size_t>(k)] + 1;
    }
    fila.push_back(linea.substr(inicio));
}

std::string_view campo(const std::vector<std::string_view>& fila, size_t n) {
    return n <= fila.size() ? fila[n - 1] : std::string_view();
}

std::string_view entrada(const std::vector<std::string_view>& lista, size_t i) {
    return i < lista.size() ? lista[i] : std::string_view();
}

}  // namespace

void ProgramQuarnMain::validaArchivoParametrico(TablaHilos& arr, int nHilo, const std::string& rutaCarpeta,
                                                const std::string& archivo, int origen, int tipoVal) const {
    log->debug(" -- Inicia validaArchivoParametrico " + archivo);
    sqlite3* db = abrirBaseDatos(RUTA_SQLITE);
    ConexionPropuesta conexion(db);

    const std::string rutaPlanoTXT = rutaCarpeta + archivo;
    quarn::TextReader archivoPlano;
    bool abierto = archivoPlano.open(rutaPlanoTXT);
    quarn::TextWriter salidas[kSalidas];
    for (int s = 0; s < kSalidas; ++s) salidas[s].open(rutaPlanoTXT + kSufijos[s]);

    if (!abierto) {
        escribirLinea(stdout, "No se encontro el archivo plano " + rutaPlanoTXT);
    } else {
        // Reused for every line so that the loop allocates nothing once warm.
        std::string_view texto;
        std::string linea;  // a line that crosses the end of the read buffer
        std::vector<std::string_view> fila;
        std::vector<size_t> separadores(64);
        std::vector<std::string_view> fechas, tipos, series, numeros;
        std::string mtoValorIgv;
        std::string registro;  // the row's proposal or book record
        while (archivoPlano.readLine(texto, linea)) {
            if (texto.empty()) continue;
            size_t barra = texto.find('|');
            std::string_view nFilaCadena = barra == std::string_view::npos ? texto : texto.substr(0, barra);
            std::string_view linea2 = barra == std::string_view::npos ? texto : texto.substr(barra + 1);
            int numFila = quarn::cAtoi(nFilaCadena);
            partirFila(linea2, separadores, fila);
            mtoValorIgv.assign(1, '0');

            std::array<std::string, 2> strInc =
                validaFila(&fila, numFila, origen, conexion, &mtoValorIgv, tipoVal);
            if (!strInc[0].empty()) salidas[PAR].write(strInc[0]);
            if (!strInc[1].empty()) salidas[FUN].write(strInc[1]);
            if (!strInc[0].empty()) continue;

            int c = utilitario.contarSaltos(strInc[1]);
            Salida modificados = kSalidas;  // where the row's modified documents go, if anywhere
            switch (origen) {
                case 1:
                    registro.clear();
                    txtProp(registro, fila, numFila, c, mtoValorIgv);
                    registro += '\n';
                    salidas[PRO] << registro;
                    modificados = PROM;
                    break;
                case 2:
                case 3:
                    registro.clear();
                    txtLibro(registro, fila, numFila, c, mtoValorIgv);
                    registro += '\n';
                    salidas[LIB] << registro;
                    modificados = LIBM;
                    break;
                case 4:
                    salidas[AJU] << txtAjus(fila, numFila, c, mtoValorIgv) << "\n";
                    break;
                case 5:
                    salidas[CMP] << txtComp(fila, numFila) << "\n";
                    break;
                default:
                    break;
            }
            if (modificados == kSalidas) continue;
            std::string_view f29 = campo(fila, 29), f30 = campo(fila, 30), f31 = campo(fila, 31),
                             f32 = campo(fila, 32);
            if (Utilitario::isNullorEmptyString(f29) && Utilitario::isNullorEmptyString(f30) &&
                Utilitario::isNullorEmptyString(f31) && Utilitario::isNullorEmptyString(f32)) {
                continue;
            }
            Utilitario::splitViews(f29, ',', fechas);
            Utilitario::splitViews(f30, ',', tipos);
            Utilitario::splitViews(f31, ',', series);
            Utilitario::splitViews(f32, ',', numeros);
            std::string_view codCar = campo(fila, 4);
            for (size_t i = 0; i < tipos.size(); ++i) {
                if (modificados == PROM) {
                    salidas[PROM] << txtPropMod(codCar, entrada(fechas, i), tipos[i], entrada(series, i),
                                                entrada(numeros, i));
                } else {
                    salidas[LIBM] << txtLibroMod(codCar, entrada(fechas, i), tipos[i], entrada(series, i),
                                                 entrada(numeros, i));
                }
                salidas[modificados] << "\n";
            }
        }
        if (archivoPlano.failed()) {
            std::string mensaje = "ERROR: no se pudo leer " + archivoPlano.error();
            escribirLinea(stderr, mensaje);
            log->debug(mensaje);
            arr.marcarFallo();
        }
    }

    if (conexion.fallo() != SQLITE_OK) {
        // The lookups of this piece answered as if the proposal held nothing: its findings are not
        // to be trusted, and the run must say so.
        std::string mensaje = "ERROR: no se pudo consultar la base de datos " + RUTA_SQLITE + " (" +
                              conexion.mensajeFallo() + ") al validar " + rutaPlanoTXT;
        escribirLinea(stderr, mensaje);
        log->debug(mensaje);
        arr.marcarFallo();
    }

    archivoPlano.close();
    for (quarn::TextWriter& salida : salidas) {
        if (!salida.close()) {
            std::string mensaje = "ERROR: no se pudo escribir el resultado: " + salida.error();
            escribirLinea(stderr, mensaje);
            log->debug(mensaje);
            arr.marcarFallo();
        }
    }
    log->debug("Finaliza validaArchivoParametrico " + archivo);
    conexion.finalizar();
    cerrarBaseDatos(db);
    arr.liberar(nHilo);
}
