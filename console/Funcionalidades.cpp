// The six file tools of the command line: argument checks, their standard-output texts and log lines.
#include "console/Funcionalidades.h"

#include <cstdio>

#include "platform/BloqueoRegistro.h"
#include "platform/CNumeros.h"

namespace quarn {

namespace {

constexpr int kEstadoError = -1;

// Logs `mensaje` and writes it on standard output without a line end: the missing-argument report.
Resultado faltanArgumentos(const Contexto& ctx, const std::string& mensaje) {
    ctx.log.debug(mensaje);
    std::fputs(mensaje.c_str(), stdout);
    return kEstadoError;
}

bool faltan(const Contexto& ctx, size_t necesarios) {
    return ctx.argumentos.size() < necesarios;
}

}  // namespace

Resultado rechazarRegistroOcupado(const Contexto& ctx, const std::string& ruta) {
    const std::string mensaje = "ERROR:" + quarn::BloqueoRegistro::motivoOcupado(ruta);
    ctx.log.debug(mensaje);
    std::fputs((mensaje + "\n").c_str(), stdout);
    return kEstadoError;
}

Resultado ejecutarWc(const Contexto& ctx) {
    if (faltan(ctx, 1)) return faltanArgumentos(ctx, "ERROR:Ingrese la ruta del archivo a contar ");
    const int filas = ctx.archivoUtil.contarFilas(ctx.argumentos[0]);
    std::printf("%d", filas);
    ctx.log.debug("WC total de lineas " + std::to_string(filas));
    return std::nullopt;
}

Resultado ejecutarSplit(const Contexto& ctx) {
    static const std::string kError = "ERROR:Ingrese la ruta y cantidad de lineas de corte ";
    if (faltan(ctx, 2)) return faltanArgumentos(ctx, kError);
    const int cantCorte = quarn::cAtoi(ctx.argumentos[1]);
    if (cantCorte == 0) return faltanArgumentos(ctx, kError);  // the cut divides by the size
    const bool serie = ctx.argumentos.size() > 2 && ctx.argumentos[2] == "s";
    ctx.log.debug("split inicia ");
    // The pieces are a run's pieces of the same register: no cut while a run holds it, no run while
    // this cut goes on.
    const quarn::BloqueoRegistro bloqueo(ctx.argumentos[0]);
    if (bloqueo.ocupado()) return rechazarRegistroOcupado(ctx, ctx.argumentos[0]);
    const int piezas = ctx.archivoUtil.cortarFilas(ctx.argumentos[0], cantCorte, serie);
    std::printf("%d", piezas);
    ctx.log.debug("split finaliza ");
    return std::nullopt;
}

Resultado ejecutarJoin(const Contexto& ctx) {
    if (faltan(ctx, 3)) {
        return faltanArgumentos(
            ctx, "ERROR:Ingrese la ruta del archivo unido, el patron con [N] y la cantidad de archivos ");
    }
    ctx.log.debug("join inicia ");
    if (!ctx.archivoUtil.unirArchivos(ctx.argumentos[0], ctx.argumentos[1],
                                      quarn::cAtoi(ctx.argumentos[2]))) {
        return kEstadoError;
    }
    ctx.log.debug("join finaliza ");
    return std::nullopt;
}

Resultado ejecutarEnum(const Contexto& ctx) {
    if (faltan(ctx, 1)) return faltanArgumentos(ctx, "ERROR:Ingrese la ruta del archivo a enumerar ");
    ctx.log.debug("inicia enumeracion ");
    // The numbered file is the register a run validates: not rewritten while a run holds it.
    const std::string numerado = ctx.argumentos[0] + ".enu";
    const quarn::BloqueoRegistro bloqueo(numerado);
    if (bloqueo.ocupado()) return rechazarRegistroOcupado(ctx, numerado);
    const int resultado = ctx.archivoUtil.enumerarArchivoTxt(ctx.argumentos[0]);
    ctx.log.debug("fin enumeracion  ");
    return resultado;
}

Resultado ejecutarDiff(const Contexto& ctx) {
    if (faltan(ctx, 3)) return faltanArgumentos(ctx, "ERROR:Ingrese los 2 archivos y el archivo de salida ");
    static const std::string kInicio = "diff :diferencia de 2 archivos ";
    std::printf("%s\n", kInicio.c_str());
    ctx.log.debug(kInicio);
    if (!ctx.archivoUtil.diferencia(ctx.argumentos[0], ctx.argumentos[1], ctx.argumentos[2]))
        return kEstadoError;
    ctx.log.debug("diff :culminado ");
    return std::nullopt;
}

Resultado ejecutarIntersec(const Contexto& ctx) {
    if (faltan(ctx, 4)) {
        return faltanArgumentos(ctx, "ERROR:Ingrese los 2 archivos, el archivo de salida y el ticket ");
    }
    ctx.log.debug("intersec :inteserccion de 2 archivos ");
    const auto& a = ctx.argumentos;
    if (!ctx.archivoUtil.interseccion(a[0], a[1], a[2], a[3])) return kEstadoError;
    ctx.log.debug("intersec :culminado ");
    return std::nullopt;
}

}  // namespace quarn
