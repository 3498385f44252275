/*
 * Each rule returns 0 for a type outside LISTA_COMPROBANTES, then splits on whether the record is
 * a credit or debit note: other types must leave the field empty, and notes must fill it. The
 * series and number rules pass the value to the shared table rules with their own codes.
 */
#include "jni/ReglasDocModificadoJni.h"

#include <string_view>

#include "jni/NumerosFecha.h"
#include "jni/ReglasTabla.h"
#include "jni/TablasReglasJni.h"
#include "jni/UtilitariosJni.h"
#include "platform/CNumeros.h"
#include "rules/CodigosHallazgo.h"
#include "rules/TiposComprobante.h"

namespace quarn::jni {

int validaFechaEmisionMod(std::string_view fechaEmisionMod, std::string_view fechaEmision,
                          std::string_view tipoCP, std::string_view PER_PERI_TRIBUTA) {
    if (!enLista(LISTA_COMPROBANTES, tipoCP)) return 0;
    if (esVacio(fechaEmision)) return 0;
    const bool vacio = esVacio(fechaEmisionMod);
    // A non-note that carries a value here gets the length code, not a code of its own.
    if (!quarn::esNotaCreditoDebito(tipoCP)) return vacio ? 0 : kCodigoLongitud;
    if (vacio) return kCodigoVacio;
    if (fechaEmisionMod.size() != 10) return kCodigoLongitud;
    // The date tests read the dates as C strings.
    if (!esFechaValida(hastaNul(fechaEmisionMod))) return kCodigoFechaInvalida;
    // The modified date's year-month, compared with the period's number, must not pass the period.
    if (anioMes(fechaEmisionMod) > quarn::cAtoi(PER_PERI_TRIBUTA)) return kCodigoFechaPosterior;
    // The day-number comparison runs only when the note's own issue date is itself valid;
    // otherwise the check is skipped.
    if (esFechaValida(hastaNul(fechaEmision)) && numeroDia(fechaEmisionMod) > numeroDia(fechaEmision))
        return kCodigoModificadoPosterior;
    return 0;
}

int validaTipoCpMod(std::string_view tipoCpMod, std::string_view tipoCp) {
    if (!enLista(LISTA_COMPROBANTES, tipoCp)) return 0;
    const bool vacio = esVacio(tipoCpMod);
    if (!quarn::esNotaCreditoDebito(tipoCp)) return vacio ? 0 : kCodigoLongitud;
    // This membership test comes before the emptiness test, so an unlisted type other than the fee
    // receipt gets the empty code before its length or form is looked at.
    if (!enLista(LISTA_COMPROBANTES, tipoCpMod) && tipoCpMod != COD_RECIBO_HONORARIOS) return kCodigoVacio;
    if (vacio) return kCodigoVacio;
    if (tipoCpMod.size() != 2) return kCodigoLongitud;
    if (!formaDeTipo(tipoCpMod)) return kCodigoForma;
    if (tipoCpMod == COD_RECIBO_HONORARIOS && tipoCp == COD_NOTA_CREDITO) return kCodigoReciboHonorarios;
    return 0;
}

int validaNumSerieMod(std::string_view numSerie, std::string_view tipoCP, std::string_view tipoCPMod) {
    if (!enLista(LISTA_COMPROBANTES, tipoCP)) return 0;
    if (!quarn::esNotaCreditoDebito(tipoCP)) return esVacio(numSerie) ? 0 : kCodigoLongitud;
    // An unlisted modified type gets the empty code, since no series rule can be chosen for it.
    if (!enLista(LISTA_COMPROBANTES, tipoCPMod)) return kCodigoVacio;
    return aplicarReglaSerie(numSerie, tipoCPMod, CodigosRegla{kCodigoLongitud, kCodigoSerieForma});
}

int validaNumCPMod(std::string_view numCP, std::string_view tipoCP, std::string_view tipoCPMod,
                   std::string_view numSerieMod) {
    if (!enLista(LISTA_COMPROBANTES, tipoCP)) return 0;
    if (!quarn::esNotaCreditoDebito(tipoCP)) return esVacio(numCP) ? 0 : kCodigoLongitud;
    if (!enLista(LISTA_COMPROBANTES, tipoCPMod)) return kCodigoVacio;
    // Unlike the series rule, the number rule is also given the modified series, and its form
    // finding uses the general form code.
    return aplicarReglaNumero(numCP, numSerieMod, tipoCPMod, CodigosRegla{kCodigoLongitud, kCodigoForma});
}

int validaIdProyecto(std::string_view idProyecto) {
    if (esVacio(idProyecto)) return 0;
    if (idProyecto.size() > 50) return kCodigoLongitud;
    if (!esAlfanumerico(idProyecto)) return kCodigoForma;
    return 0;
}

int validaCLU(std::string_view clu) {
    if (esVacio(clu)) return 0;
    if (clu.size() > 200) return kCodigoLongitud;
    // A text that is not only letters also reports the length code.
    if (!esSoloLetras(clu)) return kCodigoLongitud;
    return 0;
}

}  // namespace quarn::jni
