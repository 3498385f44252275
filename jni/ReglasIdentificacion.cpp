/*
 * Checks the declarant, period, dates, document type, series, number and customer identity of a
 * record, each returning 0 or the code of the first test that fails. Look-ups that repeat across
 * records are kept: the identity rule of each table row is read again only when that row's text
 * changes, the period's form answer is remembered, and the fixed type lists are held as bit sets.
 * The MontoLeido overloads let a caller reuse amounts already read; the text overloads wrap their
 * fields and delegate.
 */
#include "jni/ReglasIdentificacion.h"

#include <optional>
#include <string>

#include "jni/ParesLista.h"
#include "jni/ReglasTabla.h"
#include "jni/TablasReglasJni.h"
#include "jni/UltimaRespuesta.h"
#include "jni/UtilitariosJni.h"
#include "platform/CNumeros.h"
#include "rules/CodigoTipoDoc.h"
#include "rules/CodigosHallazgo.h"
#include "rules/Utilitario.h"

namespace quarn::jni {

namespace {

bool vacio(std::string_view texto) {
    return esVacio(texto);
}

// Compared through year-month numbers, as the period is.
int periodoNumero(std::string_view PER_PERI_TRIBUTA) {
    // The period text as atoi reads it, so "202304" becomes 202304 for the year-month comparisons
    // below.
    return quarn::cAtoi(PER_PERI_TRIBUTA);
}

constexpr size_t kLargoNombre = 1500;

// The identity-number rule of row `fila` of LISTA_DOC_IDENTIDAD, read again only when the row's text
// has changed since it was last read: the tables change only in asignarParametros. Like the tables,
// not for concurrent use.
std::optional<quarn::ReglaIdentidad> reglaDeFila(size_t fila) {
    struct Leida {
        bool leida = false;
        std::string texto;
        std::optional<quarn::ReglaIdentidad> regla;
    };
    // fila indexes this array without a check, so the caller must pass a row below FILAS_TABLA.
    static Leida leidas[FILAS_TABLA];
    Leida& l = leidas[fila];
    const std::string& texto = LISTA_DOC_IDENTIDAD[fila];
    // Comparing the stored text catches a row changed by a later assignment; an unread slot is
    // always parsed once, even for an empty row.
    if (!l.leida || l.texto != texto) {
        l.leida = true;
        l.texto = texto;
        l.regla = quarn::reglaIdentidad(texto);
    }
    return l.regla;
}

// REGEX_PERIODO_YYYYMM's answer: the records of a register mostly carry one period.
bool formaDePeriodo(std::string_view periodo) {
    static UltimaRespuesta ultima;
    return ultima.coincide(REGEX_PERIODO_YYYYMM, periodo);
}

// The type lists of the final-number and identity-type rules (";" between items).
const ParesLista& tiposConNroFinal() {
    // Built on the first call and shared afterwards; a two-character type is then answered by one
    // bit.
    static const ParesLista lista("00;03;12;13;87");
    return lista;
}
const ParesLista& tiposClienteOpcional() {
    static const ParesLista lista(
        "00;05;06;07;08;11;12;13;14;15;16;18;19;23;28;30;34;35;36;37;55;56;64;87;88");
    return lista;
}
const ParesLista& tiposBoleta() {
    static const ParesLista lista("03;12");
    return lista;
}

}  // namespace

int validaRucDeclarante(std::string_view ruc, std::string_view NUM_RUC) {
    if (vacio(ruc)) return kCodigoVacio;
    if (ruc.size() != 11) return kCodigoLongitud;
    if (!esDocumentoValido(ruc)) return kCodigoForma;
    if (ruc != NUM_RUC) return kCodigoRucDistinto;
    return 0;
}

int validaRazonSocial_NombresApellidos(std::string_view nombre, std::string_view NOM_EMPL) {
    if (vacio(nombre)) return kCodigoVacio;
    if (nombre.size() > kLargoNombre) return kCodigoLongitud;
    if (nombre != NOM_EMPL) return kCodigoNombreDistinto;
    return 0;
}

int validaPeriodo(std::string_view periodo, std::string_view PER_PERI_TRIBUTA) {
    if (vacio(periodo)) return kCodigoVacio;
    if (!formaDePeriodo(periodo)) return kCodigoPeriodoForma;
    if (periodo != PER_PERI_TRIBUTA) return kCodigoPeriodoDistinto;
    return 0;
}

int validaFechaEmision(std::string_view fechaEmision, std::string_view PER_PERI_TRIBUTA,
                       std::string_view codTipoCDP) {
    if (vacio(fechaEmision)) return kCodigoVacio;
    if (fechaEmision.size() != 10) return kCodigoLongitud;
    if (!esFechaValida(fechaEmision)) return kCodigoFechaInvalida;
    const long long fecha = anioMes(fechaEmision);
    const int periodo = periodoNumero(PER_PERI_TRIBUTA);
    // An issue month before the period is refused except for public-service receipts, and a later
    // month is refused for every type. Example: with period 202304, a March 2023 date is refused
    // unless the type is a public-service receipt, and an April 2023 date passes.
    if (fecha < periodo && codTipoCDP != TIPO_DOC_RECIBO_SERVICIO_PUBLICO) return kCodigoEmisionAnterior;
    if (fecha > periodo) return kCodigoFechaPosterior;
    return 0;
}

int validaFechaVencimiento(std::string_view fechaVencimiento, std::string_view PER_PERI_TRIBUTA,
                           std::string_view codTipoCDP) {
    // The due date is required only for public-service receipts. Unlike the issue date, only a
    // month after the period is refused.
    if (vacio(fechaVencimiento)) return codTipoCDP == TIPO_DOC_RECIBO_SERVICIO_PUBLICO ? kCodigoVacio : 0;
    if (fechaVencimiento.size() != 10) return kCodigoLongitud;
    if (!esFechaValida(fechaVencimiento)) return kCodigoFechaIlegible;
    if (anioMes(fechaVencimiento) > periodoNumero(PER_PERI_TRIBUTA)) return kCodigoVencimientoPosterior;
    return 0;
}

int validaTipoComprobante(std::string_view tipoCP) {
    if (vacio(tipoCP)) return kCodigoVacio;
    if (tipoCP.size() != 2) return kCodigoLongitud;
    if (!formaDeTipo(tipoCP)) return kCodigoForma;
    if (!enLista(LISTA_COMPROBANTES, tipoCP)) return kCodigoTipoNoPermitido;
    return 0;
}

int validaNumSerie(std::string_view numSerie, std::string_view tipoCP) {
    if (!enLista(LISTA_COMPROBANTES, tipoCP)) return 0;
    return aplicarReglaSerie(numSerie, tipoCP, {kCodigoSerieLongitud, kCodigoSerieForma});
}

int validaNumCP(std::string_view numCP, std::string_view numSerie, std::string_view tipoCP) {
    if (!enLista(LISTA_COMPROBANTES, tipoCP)) return 0;
    return aplicarReglaNumero(numCP, numSerie, tipoCP, {kCodigoNumeroLongitud, kCodigoNumeroForma});
}

int validaNroFinal(std::string_view nroFinal, std::string_view tipoCP, std::string_view mtoTotalCpTxt) {
    return validaNroFinal(nroFinal, tipoCP, MontoLeido(mtoTotalCpTxt));
}

int validaNroFinal(std::string_view nroFinal, std::string_view tipoCP, const MontoLeido& mtoTotalCp) {
    if (!enLista(LISTA_COMPROBANTES, tipoCP)) return 0;
    if (tiposConNroFinal().contiene(tipoCP)) {
        // For these types the final number is optional, except that type "03" with a signed total
        // of 700 or more requires it. For example, "700.00" reads as 700 and gives the empty code,
        // while "abc" lacks the signed form and reads as 0.
        if (vacio(nroFinal)) return tipoCP == "03" && mtoTotalCp.conSigno() >= 700 ? kCodigoVacio : 0;
        if (nroFinal.size() > 20) return kCodigoLongitud;
        return 0;
    }
    // Every other listed type must leave the final number empty.
    return vacio(nroFinal) ? 0 : kCodigoLongitud;
}

int validaTipoDocIdentidad(std::string_view tipoDocIdentidad, std::string_view tipoCP,
                           std::string_view /*tipoCPMod*/, std::string_view valFacExpString,
                           std::string_view valTotalCPString, std::string_view nroFinal) {
    return validaTipoDocIdentidad(tipoDocIdentidad, tipoCP, MontoLeido(valFacExpString),
                                  MontoLeido(valTotalCPString), nroFinal);
}

int validaTipoDocIdentidad(std::string_view tipoDocIdentidad, std::string_view tipoCP,
                           const MontoLeido& valFacExp, const MontoLeido& valTotalCP,
                           std::string_view nroFinal) {
    if (!enLista(LISTA_COMPROBANTES, tipoCP)) return 0;
    // The identity may be omitted when the type is in the optional list, the export value is
    // positive, type 03 or 12 totals under 700 (a total without the signed form reads as 0), or a
    // final number is given.
    const bool opcional = tiposClienteOpcional().contiene(tipoCP) || valFacExp.conSigno() > 0 ||
                          (tiposBoleta().contiene(tipoCP) && valTotalCP.conSigno() < 700) ||
                          !Utilitario::trimView(nroFinal).empty();
    if (vacio(tipoDocIdentidad)) return opcional ? 0 : kCodigoVacio;
    if (tipoDocIdentidad.size() != 1) return kCodigoLongitud;
    if (!enLista(LIST_COD_TIPO_DOC, tipoDocIdentidad)) return kCodigoForma;
    // When the identity may be omitted, TIPO_DOC_IDENT_OTROS is not accepted in its place.
    if (opcional && tipoDocIdentidad == TIPO_DOC_IDENT_OTROS) return kCodigoForma;
    return 0;
}

int validaNumDocIdentidad(std::string_view numDocIdentidad, std::string_view tipoDocIdentidad,
                          std::string_view tipoCP) {
    if (!enLista(LISTA_COMPROBANTES, tipoCP)) return 0;
    // Without an identity type there is nothing to number, so any number is refused with the
    // length code.
    if (vacio(tipoDocIdentidad)) return vacio(numDocIdentidad) ? 0 : kCodigoLongitud;
    const int fila = quarn::codigoTipoDoc(tipoDocIdentidad);
    // A type that codigoTipoDoc does not place in the table leaves the number unchecked.
    if (fila < 0) return 0;
    const std::optional<quarn::ReglaIdentidad> regla = reglaDeFila(static_cast<size_t>(fila));
    if (!regla) return 0;  // an unassigned row: nothing to check against
    if (vacio(numDocIdentidad)) return kCodigoVacio;
    const long long longitud = regla->longitud;
    const auto largo = static_cast<long long>(numDocIdentidad.size());
    const bool fija = regla->longitudFija;
    // A fixed length must match exactly; otherwise it is a maximum. With a fixed length of 8,
    // "1234567" fails, while without a fixed length any number up to 8 characters passes.
    if (fija ? largo != longitud : largo > longitud) return kCodigoLongitud;
    // Fixed-length numbers must be digits only; the others may mix letters and digits.
    if (!(fija ? esNumerico(numDocIdentidad) : esAlfanumerico(numDocIdentidad))) return kCodigoForma;
    // A RUC must also pass esDocumentoValido.
    if (tipoDocIdentidad == TIPO_DOC_IDENT_RUC && !esDocumentoValido(numDocIdentidad)) return kCodigoForma;
    return 0;
}

int validaRazonSocialCliente(std::string_view razonSocial, std::string_view tipoDocIdentidad,
                             std::string_view tipoCP) {
    if (!enLista(LISTA_COMPROBANTES, tipoCP)) return 0;
    if (vacio(tipoDocIdentidad)) return vacio(razonSocial) ? 0 : kCodigoLongitud;
    // As with the number, a type outside the table skips the name check.
    if (quarn::codigoTipoDoc(tipoDocIdentidad) < 0) return 0;
    if (vacio(razonSocial)) return kCodigoVacio;
    if (razonSocial.size() > kLargoNombre) return kCodigoLongitud;
    return 0;
}

}  // namespace quarn::jni
