// The per-piece worker: validates one piece of a numbered register into its eight result files.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "console/CampoFila.h"
#include "console/ConexionLectura.h"
#include "console/Logger.h"
#include "console/ProgramQuarnMain.h"
#include "console/Separadores.h"
#include "console/SufijosResultado.h"
#include "console/TablaHilos.h"
#include "platform/ArchivosLlamada.h"
#include "platform/CNumeros.h"
#include "platform/TextFile.h"

namespace quarn {

namespace {

using namespace resultado;

// Writes `texto` as one whole line on `stream`: one stdio call, so lines of other threads never
// interleave with it.
void escribirLinea(std::FILE* stream, const std::string& texto) {
    std::string linea = texto + "\n";
    std::fwrite(linea.data(), 1, linea.size(), stream);
}

// Splits `linea` at every "|" into `fila`, as Utilitario::splitViews does, with the block scan of the
// separators; `posiciones` is scratch space kept between rows.
void partirFila(std::string_view linea, std::vector<size_t>& posiciones,
                std::vector<std::string_view>& fila) {
    if (linea.empty()) {
        fila.clear();
        return;
    }
    int total = quarn::buscarSeparadores(linea, posiciones.data(), static_cast<int>(posiciones.size()));
    if (static_cast<size_t>(total) > posiciones.size()) {
        posiciones.resize(static_cast<size_t>(total));
        quarn::buscarSeparadores(linea, posiciones.data(), total);
    }
    // Sized once and filled in place: the vector keeps its room from row to row.
    const auto separadores = static_cast<size_t>(total);
    fila.resize(separadores + 1);
    const char* const datos = linea.data();
    size_t inicio = 0;
    for (size_t k = 0; k < separadores; ++k) {
        fila[k] = std::string_view(datos + inicio, posiciones[k] - inicio);
        inicio = posiciones[k] + 1;
    }
    fila[separadores] = std::string_view(datos + inicio, linea.size() - inicio);
}

std::string_view entrada(const std::vector<std::string_view>& lista, size_t i) {
    return i < lista.size() ? lista[i] : std::string_view();
}

}  // namespace

// The piece's register and result files, and the scratch its row loop reuses so that the loop
// allocates nothing once warm.
struct ProgramQuarnMain::Pieza {
    // Opens the register `ruta`, where the run wrote it, and creates its eight result files beside it,
    // in that order, as outputs of the run `corrida` (a result that is a file the run reads is written
    // apart).
    Pieza(const std::string& rutaRegistro, ArchivosLlamada& corrida)
        : ruta(rutaRegistro), abierta(registro.open(ruta, corrida)) {
        for (int s = 0; s < kTipos; ++s) salidas[s].open(ruta + kSufijos[s], corrida);
    }

    const std::string ruta;
    quarn::TextReader registro;
    const bool abierta;
    quarn::TextWriter salidas[kTipos];

    std::vector<std::string_view> fila;
    std::vector<size_t> separadores = std::vector<size_t>(64);
    std::vector<std::string_view> fechas, tipos, series, numeros;
    std::string mtoValorIgv;
    std::string linea;  // the row's proposal or book record
};

void ProgramQuarnMain::validaArchivoParametrico(TablaHilos& arr, int nHilo, const std::string& rutaCarpeta,
                                                const std::string& archivo, int origen, int tipoVal,
                                                ArchivosLlamada& corrida) const {
    validarPieza(arr, rutaCarpeta, archivo, origen, tipoVal, corrida);
    // Last: freeing the slot lets the next worker start, once this one's connection is closed.
    arr.liberar(nHilo);
}

void ProgramQuarnMain::validarPieza(TablaHilos& arr, const std::string& rutaCarpeta,
                                    const std::string& archivo, int origen, int tipoVal,
                                    ArchivosLlamada& corrida) const {
    log->debug(" -- Inicia validaArchivoParametrico " + archivo);
    // Declared in this order so that the statements are finalized before the connection closes. The
    // database is opened where the run resolved it at its start.
    ConexionLectura baseDatos(corrida.lectura(RUTA_SQLITE));
    ConexionPropuesta conexion(baseDatos.db(), baseDatos.motivoFallo());
    Pieza pieza(rutaCarpeta + archivo, corrida);

    if (!pieza.abierta) {
        escribirLinea(stdout, "No se encontro el archivo plano " + pieza.ruta);
    } else {
        validarFilas(pieza, conexion, origen, tipoVal);
        if (pieza.registro.failed())
            reportarFalloPieza(arr, "ERROR: no se pudo leer " + pieza.registro.error());
    }
    // Lookups that could not be made answered as if the proposal held nothing: the run names why once,
    // after its joins, and ends with a status of its own. A failed open counts only where a lookup was
    // asked for.
    for (const std::string& motivo : conexion.motivosFallo()) arr.anotarFalloBaseDatos(motivo);
    pieza.registro.close();
    // A result written apart is handed to the run, which puts it in place once every worker has ended.
    for (quarn::TextWriter& salida : pieza.salidas) {
        if (!salida.close())
            reportarFalloPieza(arr, "ERROR: no se pudo escribir el resultado: " + salida.error());
    }
    log->debug("Finaliza validaArchivoParametrico " + archivo);
}

void ProgramQuarnMain::reportarFalloPieza(TablaHilos& arr, const std::string& mensaje) const {
    escribirLinea(stderr, mensaje);
    log->debug(mensaje);
    arr.marcarFallo();
}

void ProgramQuarnMain::validarFilas(Pieza& pieza, ConexionPropuesta& conexion, int origen,
                                    int tipoVal) const {
    std::string_view texto;
    std::string cruce;  // a line that crosses the end of the read buffer
    while (pieza.registro.readLine(texto, cruce)) {
        if (texto.empty()) continue;
        const size_t barra = texto.find('|');
        const std::string_view nFilaCadena = barra == std::string_view::npos ? texto : texto.substr(0, barra);
        const std::string_view resto = barra == std::string_view::npos ? texto : texto.substr(barra + 1);
        const int numFila = quarn::cAtoi(nFilaCadena);
        partirFila(resto, pieza.separadores, pieza.fila);
        pieza.mtoValorIgv.assign(1, '0');

        const HallazgosFila strInc =
            validaFila(&pieza.fila, numFila, origen, conexion, &pieza.mtoValorIgv, tipoVal);
        if (!strInc.estructurales.empty()) pieza.salidas[PAR].write(strInc.estructurales);
        if (!strInc.funcionales.empty()) pieza.salidas[FUN].write(strInc.funcionales);
        if (!strInc.estructurales.empty()) continue;
        escribirRegistro(pieza, numFila, origen, strInc.totalFuncionales);
    }
}

void ProgramQuarnMain::escribirRegistro(Pieza& pieza, int numFila, int origen, int totErr) const {
    const std::vector<std::string_view>& fila = pieza.fila;
    quarn::TextWriter* salidas = pieza.salidas;
    switch (origen) {
        case 1:
        case 2:
        case 3: {
            const bool propuesta = origen == 1;
            pieza.linea.clear();
            if (propuesta) {
                txtProp(pieza.linea, fila, numFila, totErr, pieza.mtoValorIgv);
            } else {
                txtLibro(pieza.linea, fila, numFila, totErr, pieza.mtoValorIgv);
            }
            pieza.linea += '\n';
            salidas[propuesta ? PRO : LIB] << pieza.linea;
            escribirModificados(pieza, propuesta);
            break;
        }
        case 4:
            salidas[AJU] << txtAjus(fila, numFila, totErr, pieza.mtoValorIgv) << "\n";
            break;
        case 5:
            salidas[CMP] << txtComp(fila, numFila) << "\n";
            break;
        default:
            break;
    }
}

void ProgramQuarnMain::escribirModificados(Pieza& pieza, bool propuesta) const {
    const std::vector<std::string_view>& fila = pieza.fila;
    const std::string_view f29 = campoFila(fila, 29), f30 = campoFila(fila, 30), f31 = campoFila(fila, 31),
                           f32 = campoFila(fila, 32);
    if (Utilitario::isNullorEmptyString(f29) && Utilitario::isNullorEmptyString(f30) &&
        Utilitario::isNullorEmptyString(f31) && Utilitario::isNullorEmptyString(f32)) {
        return;
    }
    Utilitario::splitViews(f29, ',', pieza.fechas);
    Utilitario::splitViews(f30, ',', pieza.tipos);
    Utilitario::splitViews(f31, ',', pieza.series);
    Utilitario::splitViews(f32, ',', pieza.numeros);
    const std::string_view codCar = campoFila(fila, 4);
    quarn::TextWriter& salida = pieza.salidas[propuesta ? PROM : LIBM];
    for (size_t i = 0; i < pieza.tipos.size(); ++i) {
        const std::string_view fecha = entrada(pieza.fechas, i), tipo = pieza.tipos[i],
                               serie = entrada(pieza.series, i), numero = entrada(pieza.numeros, i);
        salida << (propuesta ? txtPropMod(codCar, fecha, tipo, serie, numero)
                             : txtLibroMod(codCar, fecha, tipo, serie, numero));
        salida << "\n";
    }
}

}  // namespace quarn
