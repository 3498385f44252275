#include "jni/ValidacionArchivo.h"

#include <mutex>
#include <string_view>
#include <vector>

#include "jni/SalidaEstandar.h"
#include "jni/SalidasLlamada.h"
#include "jni/TablasReglasJni.h"
#include "jni/TurnoBiblioteca.h"
#include "jni/TxtInc.h"
#include "jni/UtilitariosJni.h"
#include "jni/ValidaFilaJni.h"
#include "jni/ValidaFuncional.h"
#include "platform/ArchivosLlamada.h"
#include "platform/BloqueoRegistro.h"
#include "platform/CantidadDecimal.h"
#include "platform/Regex.h"
#include "platform/TextFile.h"
#include "rules/CodigosHallazgo.h"

namespace quarn::jni {

namespace {

constexpr std::string_view kMetodo = "validaArchivoParametrico";

// Creates (or empties) an output of the run, apart when it is the register itself or the other output;
// a failure is reported on standard error, once.
bool creaSalida(quarn::TextWriter& salida, quarn::ArchivosLlamada& llamada, const std::string& ruta) {
    if (salida.open(ruta, llamada)) return true;
    reportarError({kMetodo, ": ", salida.error()});
    return false;
}

// Closes an output that was created; a failed write or close is reported on standard error. Returns
// whether it succeeded. One that could not be created was reported then, and is not again.
bool cierraSalida(quarn::TextWriter& salida) {
    if (!salida.isOpen()) return false;
    if (salida.close()) return true;
    reportarError({kMetodo, ": ", salida.error()});
    return false;
}

}  // namespace

void validaArchivoParametrico(const std::string& rutaCarpeta, const std::string& archivo,
                              const std::string& NUM_RUC, const std::string& NOM_EMPL,
                              const std::string& PER_PERI_TRIBUTA, const std::string& MONEDA_CONTA,
                              const std::string& TASA_MONTO_IGV) {
    const std::string ruta = rutaCarpeta + archivo;
    // Held to the end of the call: another run on this register (under any name, in this process or
    // another) stops here, before it refills the shared tables or creates an output.
    const quarn::BloqueoRegistro bloqueo(ruta);
    if (bloqueo.ocupado()) {
        reportarError({kMetodo, ": ", quarn::BloqueoRegistro::motivoOcupado(ruta)});
        return;
    }
    // Then the library's turn: the shared tables and the ticket are this run's alone until it returns.
    // Taken and given back on this thread, as the hold on the register (released after it).
    const std::unique_lock<std::mutex> turno = esperarTurno();
    asignarParametros();
    // An output that is the register itself (a link to it) is written apart, so the register is read
    // whole, and put in place once the register is closed.
    quarn::ArchivosLlamada llamada;
    llamada.agregarEntrada(ruta);
    if (!declararSalidas(llamada, {ruta + ".inc", ruta + ".cor"})) return;
    quarn::TextWriter inc;
    quarn::TextWriter cor;
    const bool incCreado = creaSalida(inc, llamada, ruta + ".inc");
    const bool corCreado = creaSalida(cor, llamada, ruta + ".cor");
    if (!incCreado || !corCreado) {
        // Findings with nowhere to go would be lost: the register is not read at all.
        cierraSalida(inc);
        cierraSalida(cor);
        return;
    }
    quarn::TextReader registro;
    if (!registro.open(ruta, llamada)) {
        imprimirArchivoNoEncontrado();
        cierraSalida(inc);
        cierraSalida(cor);
        return;
    }

    // The patterns of the run match with one scratch state, made once.
    quarn::AmbitoCoincidencia ambito;
    const quarn::Cantidad tasa = quarn::Cantidad::deTexto(TASA_MONTO_IGV);
    // Every buffer lives for the whole run, so a record costs no allocation once they have grown. The
    // fields are views into the line: no field is copied.
    std::string linea;
    std::vector<std::string_view> campos;
    EspacioFila espacio;
    std::string hallazgos;
    int numFila = 0;
    // A last line without a line end is a record like any other (an editor that writes none must not
    // cost the user that record); a final line end adds no empty record.
    while (registro.readLine(linea)) {
        ++numFila;
        splitVistas(linea, '|', campos);
        espacio.sinNul = linea.find('\0') == std::string::npos;
        hallazgos.clear();
        if (!agregaValidaFila(campos, numFila, NUM_RUC, NOM_EMPL, PER_PERI_TRIBUTA, MONEDA_CONTA, espacio,
                              hallazgos)) {
            inc.write(hallazgos);
            continue;
        }
        // A clean record has at least 33 fields, so fields 7 to 21 are there and its amounts were read.
        const std::string monto = validaFuncional_cod101(campos[6], espacio.monto(15), espacio.monto(17),
                                                         espacio.monto(16), espacio.monto(21), tasa);
        if (!monto.empty()) {
            agregaTxtInc(hallazgos, NUM_RUC, PER_PERI_TRIBUTA, campos[6], campos[7], campos[8],
                         kCodigoIgvDistinto, numFila, "17", "5", monto, "2");
            hallazgos += '\n';
            inc.write(hallazgos);
        }
        linea += '\n';
        cor.write(linea);
    }
    const bool leido = !registro.failed();
    if (!leido) reportarError({kMetodo, ": ", registro.error()});

    imprimirNumeroLineas(numFila);
    vaciarSalida();
    registro.close();
    const bool incEscrito = cierraSalida(inc);
    const bool corEscrito = cierraSalida(cor);
    // Outputs that would replace the register are placed only when the register was read whole.
    colocarSalidas(llamada, leido && incEscrito && corEscrito);
}

}  // namespace quarn::jni
