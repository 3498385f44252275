// Rules for the head of a register row: declarant's taxpayer number and name, tax period, issue date
// and due date. The first failing test decides the code.
#include <cstring>

#include "platform/CNumeros.h"
#include "rules/AnioMes.h"
#include "rules/Catalogo.h"
#include "rules/ValidacionDataArchivoPlano.h"

namespace quarn {

namespace {

// True when `fecha` has 10 characters and is a calendar date: the due date's usability test.
bool fechaUtilizable(const Utilitario& u, std::string_view fecha) {
    return !Utilitario::isNullorEmptyString(fecha) && fecha.size() == 10 && u.esFechaValida(fecha);
}

// True when `fecha` splits on "/" into exactly three pieces, each digits only or empty.
bool tresPiezasNumericas(std::string_view fecha) {
    size_t piezas = 0;
    size_t inicio = 0;
    for (;;) {
        size_t fin = fecha.find('/', inicio);
        std::string_view pieza = fecha.substr(inicio, fin == std::string_view::npos ? fin : fin - inicio);
        ++piezas;
        if (!quarn::REGEX_NUMERICO.matches(pieza)) return false;
        if (fin == std::string_view::npos) break;
        inicio = fin + 1;
    }
    return piezas == 3;
}

}  // namespace

int ValidacionDataArchivoPlano::validaRucDeclarante(std::string_view ruc, std::string_view numRuc) const {
    if (Utilitario::isNullorEmptyString(ruc)) return 201;
    if (ruc.size() != 11) return 202;
    if (ruc != numRuc) return 225;
    char texto[12];
    std::memcpy(texto, ruc.data(), 11);
    texto[11] = '\0';
    if (!esDocumentoValido(texto)) return 203;
    return 0;
}

int ValidacionDataArchivoPlano::validaRazonSocial_NombresApellidos(std::string_view nombre,
                                                                   std::string_view /*nomEmpl*/) const {
    if (Utilitario::isNullorEmptyString(nombre)) return 201;
    if (nombre.size() > 1500) return 202;
    if (!quarn::REGEX_NOMBRE_RAZONSOCIAL.matches(nombre)) return 203;
    return 0;
}

int ValidacionDataArchivoPlano::validaPeriodo(std::string_view periodo,
                                              std::string_view perPeriTributa) const {
    if (Utilitario::isNullorEmptyString(periodo)) return 201;
    if (periodo.size() > 6) return 202;
    if (!quarn::REGEX_PERIODO_YYYYMM.matches(periodo)) return 204;
    if (periodo != perPeriTributa) return 205;
    return 0;
}

int ValidacionDataArchivoPlano::validaFechaEmision(std::string_view fechaEmision,
                                                   std::string_view fechaVencimiento,
                                                   std::string_view perPeriTributa,
                                                   std::string_view codTipoCDP) const {
    if (Utilitario::isNullorEmptyString(fechaEmision)) return 201;
    if (fechaEmision.size() != 10) return 202;
    if (!utilitario.esFechaValida(fechaEmision)) return 206;
    if (!tresPiezasNumericas(fechaEmision)) return 209;

    int emision = quarn::anioMesFecha(fechaEmision);
    int periodo = quarn::cAtoi(perPeriTributa);
    bool reciboServicio = codTipoCDP == quarn::TIPO_DOC_RECIBO_SERVICIO_PUBLICO;
    if (!reciboServicio) {
        if (emision < periodo) return 207;
        if (emision > periodo) return 208;
        return 0;
    }
    // A public-service receipt may be issued outside the period as long as it falls due within it.
    if (!fechaUtilizable(utilitario, fechaVencimiento)) return 0;
    int vencimiento = quarn::anioMesFecha(fechaVencimiento);
    if (emision != periodo && vencimiento != periodo) return emision < periodo ? 207 : 208;
    return 0;
}

int ValidacionDataArchivoPlano::validaFechaVencimiento(std::string_view fechaVencimiento,
                                                       std::string_view fechaEmision,
                                                       std::string_view perPeriTributa,
                                                       std::string_view codTipoCDP) const {
    bool reciboServicio = codTipoCDP == quarn::TIPO_DOC_RECIBO_SERVICIO_PUBLICO;
    if (Utilitario::isNullorEmptyString(fechaVencimiento)) return reciboServicio ? 201 : 0;
    if (fechaVencimiento.size() != 10) return 202;
    // Only the form is checked: the due date need not be a calendar date.
    if (!tresPiezasNumericas(fechaVencimiento)) return 209;

    if (!reciboServicio || !fechaUtilizable(utilitario, fechaEmision)) return 0;
    int vencimiento = quarn::anioMesFecha(fechaVencimiento);
    int periodo = quarn::cAtoi(perPeriTributa);
    int emision = quarn::anioMesFecha(fechaEmision);
    if (emision != periodo && vencimiento != periodo && vencimiento > periodo) return 210;
    return 0;
}

}  // namespace quarn
