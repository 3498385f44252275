// The "valida-parametrico" functionality: counts and cuts the numbered register, validates its pieces on
// worker threads and joins the pieces' result files into one file per kind.
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "console/Funcionalidades.h"
#include "console/Hilo.h"
#include "console/ProgramQuarnMain.h"
#include "console/SufijosResultado.h"
#include "console/UnionAnticipada.h"
#include "platform/ArchivosLlamada.h"
#include "platform/BloqueoRegistro.h"
#include "platform/CNumeros.h"
#include "platform/MapaLineas.h"
#include "platform/Plataforma.h"

namespace quarn {

namespace {

// The status of a run whose result files are all written but some of whose lookups in the proposal
// database could not be made: distinct from -1, so that a caller can tell the two apart.
constexpr int kEstadoFalloBaseDatos = 3;

// The joined results of a run of `ruta`.
std::vector<std::string> resultadosUnidos(const std::string& ruta) {
    std::vector<std::string> salidas;
    for (const char* sufijo : resultado::kSufijos) salidas.push_back(ruta + sufijo);
    return salidas;
}

// The outputs of a run of `ruta` that the run reads back for its piece `k`: the piece (when the run cuts
// it, `conPieza`) and its results.
std::vector<std::string> salidasPieza(const std::string& ruta, long long k, bool conPieza) {
    std::vector<std::string> salidas;
    const std::string pieza = ruta + std::to_string(k);
    if (conPieza) salidas.push_back(pieza);
    for (const char* sufijo : resultado::kSufijos) salidas.push_back(pieza + sufijo);
    return salidas;
}

// Lines per piece for a register of `xn` lines (empty lines counted).
int lineasPorPieza(int xn) {
    if (xn <= 50000) return 5000;
    if (xn <= 100000) return 10000;
    return 25000;
}

}  // namespace

Resultado ejecutarValidaParametrico(const Contexto& ctx) {
    ctx.log.debug("valida-parametrico :inicia ");
    if (ctx.argumentos.size() < 4) {
        ctx.log.debug("ERROR:Ingrese la carpeta la ruta y origen");
        std::fputs("ERROR:Ingrese la carpeta la ruta y origen ", stdout);
        return -1;
    }
    const std::string& rutaCarpeta = ctx.argumentos[0];
    const std::string& nomArchivo = ctx.argumentos[1];
    const std::string ruta = rutaCarpeta + nomArchivo;
    const int origen = quarn::cAtoi(ctx.argumentos[2]);
    int tipoVal = quarn::cAtoi(ctx.argumentos[3]);
    if (tipoVal != 2 && tipoVal != 3) tipoVal = 1;
    // Held to the end of the run: another run on this register (under any name) stops here, before it
    // writes anything.
    const quarn::BloqueoRegistro bloqueo(ruta);
    if (bloqueo.ocupado()) return rechazarRegistroOcupado(ctx, ruta);

    quarn::conservarMemoriaLiberada();
    // Every file the run reads is known before its first write, each resolved once: an output (piece,
    // piece's result, joined result) that is one of them is written apart, so none is emptied or
    // replaced before the run has read it. From here on the run reads and writes what it resolved now.
    quarn::ArchivosLlamada corrida;
    const std::string propiedades = rutaCarpeta + "prop.properties";
    corrida.agregarEntrada(ruta);
    corrida.agregarEntrada(propiedades);
    if (const std::string baseDatos = ProgramQuarnMain::rutaSqliteDe(propiedades, corrida);
        !baseDatos.empty())
        corrida.agregarEntrada(baseDatos);
    ctx.archivoUtil.notarLog(corrida);
    // Declares the joined results, then the outputs of pieces `desde`..`hasta`, which the run reads back.
    // Piece by piece, so that a large piece count never holds all its names at once.
    auto declarar = [&](long long desde, long long hasta, bool conPiezas) {
        if (desde == 1 && !ctx.archivoUtil.declararSalidas(corrida, resultadosUnidos(ruta))) return false;
        for (long long k = desde; k <= hasta; ++k) {
            if (!ctx.archivoUtil.declararSalidas(corrida, salidasPieza(ruta, k, conPiezas), true))
                return false;
        }
        return true;
    };
    int n;
    if (ctx.argumentos.size() > 4) {
        n = quarn::cAtoi(ctx.argumentos[4]);
        // The pieces are there already: the run reads them.
        for (long long k = 1; k <= n; ++k) corrida.agregarEntrada(ruta + std::to_string(k));
        if (!declarar(1, n, false)) return -1;
    } else {
        // The count notes where every 5,000 lines start (every piece size is a multiple), so that the
        // cut can copy the pieces' bytes without reading them again.
        quarn::MapaLineas mapa(5000);
        const int nFilasCorte = lineasPorPieza(ctx.archivoUtil.contarFilas(ruta, &mapa, &corrida));
        ctx.log.debug("Se corta archivos con nFilasCorte:" + std::to_string(nFilasCorte) +
                      " en carpeta: " + rutaCarpeta);
        // Once counted, the run knows its outputs: two that are one file end it before anything is written.
        const long long previstas = ArchivoUtil::piezasDeCorte(mapa.lineas, nFilasCorte);
        if (!declarar(1, previstas, true)) return -1;
        n = ctx.archivoUtil.cortarFilas(ruta, nFilasCorte, false, &mapa, &corrida);
        // Empty lines on piece boundaries can make more pieces than the count foresaw.
        if (!declarar(previstas + 1, n, true)) return -1;
    }

    // The pieces' results are joined while later pieces validate; should that stop short, they are
    // joined here after the workers, as the files and messages then require.
    const std::vector<std::string> sufijos(std::begin(resultado::kSufijos), std::end(resultado::kSufijos));
    bool correcto;
    bool unidas;
    Hilo hilo(&ctx.log);
    {
        UnionAnticipada unionAnticipada(ruta, sufijos, n, corrida);
        hilo.alTerminarPieza([&unionAnticipada](int k) { unionAnticipada.piezaTerminada(k); });
        correcto = hilo.gestorValidadorParametricoHilo(n, rutaCarpeta, nomArchivo, origen, tipoVal, corrida);
        unidas = unionAnticipada.terminar();
    }
    if (!unidas) {
        for (const std::string& sufijo : sufijos) {
            // Every kind is joined even after a failure, so that what could be validated is delivered.
            if (!ctx.archivoUtil.unirArchivos(ruta + sufijo, ruta + "[N]" + sufijo, n, &corrida))
                correcto = false;
        }
    }
    // The one decision over what was written apart, once the last join has read its pieces and no
    // worker holds a file open: placed after a success; after a failure none replaces a file the run
    // reads.
    if (!ctx.archivoUtil.colocarSalidas(corrida, correcto)) correcto = false;
    // Written once the result files are complete, whatever else failed.
    const bool falloBaseDatos = hilo.reportarFalloBaseDatos();
    ctx.log.debug("valida-parametrico :culminado ");
    // A worker that did not start or an output that was not written: the run is not a success. This
    // outranks a failed lookup, since then the result files themselves are not all there.
    if (!correcto) return -1;
    // Every result file is written, but lookups answered as if the proposal held nothing.
    if (falloBaseDatos) return Resultado::completoCon(kEstadoFalloBaseDatos);
    return std::nullopt;
}

}  // namespace quarn
