// appQuarnC: opens the monthly log, then runs the functionality named by the first argument.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "console/ArchivoUtil.h"
#include "console/FinProceso.h"
#include "console/Funcionalidades.h"
#include "console/Logger.h"
#include "platform/ApartadosProceso.h"
#include "platform/Regex.h"

namespace quarn {
namespace {

struct Funcionalidad {
    const char* nombre;
    Resultado (*ejecutar)(const Contexto&);
};

// Compared whole and case-sensitive, in this order; the first equal name runs.
constexpr Funcionalidad kFuncionalidades[] = {
    {"wc", ejecutarWc},
    {"split", ejecutarSplit},
    {"join", ejecutarJoin},
    {"enum", ejecutarEnum},
    {"diff", ejecutarDiff},
    {"intersec", ejecutarIntersec},
    {"valida-parametrico", ejecutarValidaParametrico},
};

// The program: returns the status the process ends with.
int ejecutarPrograma(int argc, char* argv[]) {
    AmbitoCoincidencia ambito;  // pattern-matching scratch of the main thread
    const std::string rutaLog = getLogFilePath();
    Logger log(rutaLog);
    log.debug("=============Inicia el programa appQuarnC NEW===============");
    log.debug("  Cantidad de Parametros " + std::to_string(argc));
    ArchivoUtil archivoUtil(&log);
    if (argc <= 1) {
        std::fputs("Ingrese nombre de la funcionalidad \n", stderr);
        return 1;
    }
    const std::string funcion = argv[1];
    log.debug("La funcionalida a ejecutar: " + funcion);
    const std::vector<std::string> argumentos(argv + 2, argv + argc);
    const Contexto ctx{log, archivoUtil, argumentos};
    int estado = 0;
    try {
        for (const Funcionalidad& f : kFuncionalidades) {
            if (funcion != f.nombre) continue;
            const Resultado r = f.ejecutar(ctx);
            if (r.inmediato()) return *r.inmediato();
            estado = r.alCerrar();
            break;
        }
    } catch (const FinProceso& fin) {
        // A tool or the parameter loading has reported its failure: the run ends with its status.
        return fin.estado();
    } catch (const std::exception& e) {
        // Input beyond what memory holds (a line without end read from a device, say) must not abort
        // the process: it ends like every other failure, with a message and status -1.
        const std::string mensaje = "ERROR: no se pudo completar " + funcion + ": " + e.what();
        std::fprintf(stderr, "%s\n", mensaje.c_str());
        log.debug(mensaje);
        return -1;
    }
    log.debug("=============Finaliza programa appQuarnC===============");
    return estado;
}

}  // namespace
}  // namespace quarn

int main(int argc, char* argv[]) {
    quarn::instalarEliminacionApartados();
    return quarn::ejecutarPrograma(argc, argv);
}
