// Rules for the head of a register row: declarant's taxpayer number and name, tax period, issue date
// and due date. The first failing test decides the code.
#include <cstring>

#include "platform/CNumeros.h"
#include "rules/AnioMes.h"
#include "rules/Catalogo.h"
#include "rules/CodigosHallazgo.h"
#include "rules/ValidacionDataArchivoPlano.h"

namespace quarn {

namespace {

// True when `fecha` has 10 characters and is a calendar date: the due date's usability test.
bool fechaUtilizable(const Utilitario& u, std::string_view fecha) {
    return !Utilitario::isNullorEmptyString(fecha) && fecha.size() == 10 && u.esFechaValida(fecha);
}

// True when `fecha` splits on "/" into exactly three pieces, each digits only or empty.
bool tresPiezasNumericas(std::string_view fecha) {
    FechaDigitos digitos;
    if (quarn::leerFechaDigitos(fecha, digitos)) return true;
    size_t piezas = 0;
    size_t inicio = 0;
    for (;;) {
        size_t fin = fecha.find('/', inicio);
        std::string_view pieza = fecha.substr(inicio, fin == std::string_view::npos ? fin : fin - inicio);
        ++piezas;
        if (!quarn::esNumerico(pieza)) return false;
        if (fin == std::string_view::npos) break;
        inicio = fin + 1;
    }
    return piezas == 3;
}

}  // namespace

int ValidacionDataArchivoPlano::validaRucDeclarante(std::string_view ruc, std::string_view numRuc) const {
    if (Utilitario::isNullorEmptyString(ruc)) return kCodigoVacio;
    if (ruc.size() != 11) return kCodigoLongitud;
    if (ruc != numRuc) return kCodigoRucDistinto;
    char texto[12];
    std::memcpy(texto, ruc.data(), 11);
    texto[11] = '\0';
    if (!esDocumentoValido(texto)) return kCodigoForma;
    return 0;
}

int ValidacionDataArchivoPlano::validaRazonSocial_NombresApellidos(std::string_view nombre,
                                                                   std::string_view /*nomEmpl*/) const {
    if (Utilitario::isNullorEmptyString(nombre)) return kCodigoVacio;
    if (nombre.size() > 1500) return kCodigoLongitud;
    if (!quarn::esNombreRazonSocial(nombre)) return kCodigoForma;
    return 0;
}

int ValidacionDataArchivoPlano::validaPeriodo(std::string_view periodo,
                                              std::string_view perPeriTributa) const {
    if (Utilitario::isNullorEmptyString(periodo)) return kCodigoVacio;
    if (periodo.size() > 6) return kCodigoLongitud;
    if (!quarn::REGEX_PERIODO_YYYYMM.matches(periodo)) return kCodigoPeriodoForma;
    if (periodo != perPeriTributa) return kCodigoPeriodoDistinto;
    return 0;
}

int ValidacionDataArchivoPlano::validaFechaEmision(std::string_view fechaEmision,
                                                   std::string_view fechaVencimiento,
                                                   std::string_view perPeriTributa,
                                                   std::string_view codTipoCDP) const {
    if (Utilitario::isNullorEmptyString(fechaEmision)) return kCodigoVacio;
    if (fechaEmision.size() != 10) return kCodigoLongitud;
    if (!utilitario.esFechaValida(fechaEmision)) return kCodigoFechaInvalida;
    if (!tresPiezasNumericas(fechaEmision)) return kCodigoFechaIlegible;

    const long long emision = quarn::anioMesFecha(fechaEmision);
    const int periodo = quarn::cAtoi(perPeriTributa);
    bool reciboServicio = codTipoCDP == quarn::TIPO_DOC_RECIBO_SERVICIO_PUBLICO;
    if (!reciboServicio) {
        if (emision < periodo) return kCodigoEmisionAnterior;
        if (emision > periodo) return kCodigoFechaPosterior;
        return 0;
    }
    // A public-service receipt may be issued outside the period as long as it falls due within it.
    if (!fechaUtilizable(utilitario, fechaVencimiento)) return 0;
    const long long vencimiento = quarn::anioMesFecha(fechaVencimiento);
    if (emision != periodo && vencimiento != periodo)
        return emision < periodo ? kCodigoEmisionAnterior : kCodigoFechaPosterior;
    return 0;
}

int ValidacionDataArchivoPlano::validaFechaVencimiento(std::string_view fechaVencimiento,
                                                       std::string_view fechaEmision,
                                                       std::string_view perPeriTributa,
                                                       std::string_view codTipoCDP) const {
    bool reciboServicio = codTipoCDP == quarn::TIPO_DOC_RECIBO_SERVICIO_PUBLICO;
    if (Utilitario::isNullorEmptyString(fechaVencimiento)) return reciboServicio ? kCodigoVacio : 0;
    if (fechaVencimiento.size() != 10) return kCodigoLongitud;
    // Only the form is checked: the due date need not be a calendar date.
    if (!tresPiezasNumericas(fechaVencimiento)) return kCodigoFechaIlegible;

    if (!reciboServicio || !fechaUtilizable(utilitario, fechaEmision)) return 0;
    const long long vencimiento = quarn::anioMesFecha(fechaVencimiento);
    const int periodo = quarn::cAtoi(perPeriTributa);
    const long long emision = quarn::anioMesFecha(fechaEmision);
    if (emision != periodo && vencimiento != periodo && vencimiento > periodo)
        return kCodigoVencimientoPosterior;
    return 0;
}

}  // namespace quarn
