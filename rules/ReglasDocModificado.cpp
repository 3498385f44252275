// Modified-document rules (fields 29 to 32: comma-separated lists of the dates, types, series and
// numbers of the documents a credit or debit note modifies), the project identifier (field 33) and
// the free fields (34 and beyond).
#include <algorithm>
#include <string>

#include "platform/CNumeros.h"
#include "rules/AnioMes.h"
#include "rules/Catalogo.h"
#include "rules/CodigosHallazgo.h"
#include "rules/TiposComprobante.h"
#include "rules/ValidacionDataArchivoPlano.h"

namespace quarn {

namespace {
// A list of modified documents holds at most this many entries.
constexpr size_t kMaxEntradas = 1500;

// The number of entries Utilitario::split(lista, ',') gives. Counted before splitting, so that a huge
// list is turned away without being split.
size_t cantidadEntradas(std::string_view lista) {
    // Empty gives 0 entries; otherwise the count is the commas plus one, so "a,,b" gives 3 and a
    // lone "," gives 2, empty entries included.
    return lista.empty() ? 0 : static_cast<size_t>(std::count(lista.begin(), lista.end(), ',')) + 1;
}

// The entries of a comma-separated list as views into `lista`. REQUIRES: at most kMaxEntradas.
std::vector<std::string_view> entradas(std::string_view lista) {
    // The views point into the caller's text, which must outlive the returned vector.
    std::vector<std::string_view> vistas;
    Utilitario::splitViews(lista, ',', vistas);
    return vistas;
}

// The gate of the four list rules: the row's document type must be one the rules know.
bool esTipoConocido(std::string_view tipoCP) {
    // A type outside LISTA_COMPROBANTES makes all four list checks return 0 at once.
    return quarn::posicionTipo(quarn::LISTA_COMPROBANTES, tipoCP) >= 0;
}

// A modified type entry is known when it occurs in LISTA_COMPROBANTES; an empty entry never does.
bool esTipoModificadoConocido(std::string_view tipoCPMod) {
    // The empty test comes first, so an empty entry such as the middle one of "01,,03" is unknown.
    return !tipoCPMod.empty() && quarn::posicionEnLista(quarn::LISTA_COMPROBANTES, tipoCPMod) >= 0;
}
}  // namespace

// Checks in order: an unknown type or an empty emission date passes. A type that is not a credit
// or debit note must leave the field empty, and a note must fill it. Then there may be at most
// kMaxEntradas entries, each checked in turn.
int ValidacionDataArchivoPlano::validaFechaEmisionMod(std::string_view fechaEmisionMod,
                                                      std::string_view fechaEmision, std::string_view tipoCP,
                                                      std::string_view PER_PERI_TRIBUTA) const {
    if (!esTipoConocido(tipoCP)) return 0;
    if (utilitario.isNullorEmptyString(fechaEmision)) return 0;
    bool vacio = utilitario.isNullorEmptyString(fechaEmisionMod);
    if (!quarn::esNotaCreditoDebito(tipoCP)) return vacio ? 0 : kCodigoValorNoAdmitido;
    if (vacio) return kCodigoVacio;
    if (cantidadEntradas(fechaEmisionMod) > kMaxEntradas) return kCodigoLongitud;
    for (std::string_view fecha : entradas(fechaEmisionMod)) {
        int codigo = validaFechaEmisionModUni(fecha, fechaEmision, PER_PERI_TRIBUTA);
        // The first entry with a positive code decides; later entries are not checked.
        if (codigo > 0) return codigo;
    }
    return 0;
}

int ValidacionDataArchivoPlano::validaFechaEmisionModUni(std::string_view fechaEmisionMod,
                                                         std::string_view fechaEmision,
                                                         std::string_view PER_PERI_TRIBUTA) const {
    // Each entry must be exactly 10 characters long before its date is parsed.
    if (fechaEmisionMod.size() != 10) return kCodigoLongitud;
    if (!utilitario.esFechaValida(fechaEmisionMod)) return kCodigoFechaInvalida;
    // The entry's year and month, as a number, may not exceed the tax period read as an integer.
    if (quarn::anioMesFecha(fechaEmisionMod) > quarn::cAtoi(PER_PERI_TRIBUTA)) return kCodigoFechaPosterior;
    // The comparison with the note's own emission date is made only when that date is valid; a
    // modified document may not be dated after the note.
    if (utilitario.esFechaValida(fechaEmision) &&
        quarn::numeroFecha(fechaEmisionMod) > quarn::numeroFecha(fechaEmision))
        return kCodigoModificadoPosterior;
    return 0;
}

// The types list must have as many entries as the dates list. A mismatch is reported as a length
// fault even when both lists are short.
int ValidacionDataArchivoPlano::validaTipoCpMod(std::string_view tipoCpMod, std::string_view tipoCp,
                                                std::string_view fechaEmisionMod) const {
    if (!esTipoConocido(tipoCp)) return 0;
    bool vacio = utilitario.isNullorEmptyString(tipoCpMod);
    if (!quarn::esNotaCreditoDebito(tipoCp)) return vacio ? 0 : kCodigoValorNoAdmitido;
    if (vacio) return kCodigoVacio;
    size_t cantidad = cantidadEntradas(tipoCpMod);
    if (cantidad != cantidadEntradas(fechaEmisionMod)) return kCodigoLongitud;
    if (cantidad > kMaxEntradas) return kCodigoLongitud;
    for (std::string_view tipo : entradas(tipoCpMod)) {
        int codigo = validaTipoCpModUni(tipo, tipoCp);
        if (codigo > 0) return codigo;
    }
    return 0;
}

int ValidacionDataArchivoPlano::validaTipoCpModUni(std::string_view tipoCpMod,
                                                   std::string_view tipoCp) const {
    // Any entry that is neither in LISTA_COMPROBANTES nor the honorarium receipt code gets
    // kCodigoVacio, an empty entry included.
    if (!esTipoModificadoConocido(tipoCpMod) && tipoCpMod != quarn::COD_RECIBO_HONORARIOS)
        return kCodigoVacio;
    // A single digit is found inside the list of types but is no type.
    if (tipoCpMod.size() != 2) return kCodigoLongitud;
    // A credit note may not modify an honorarium receipt; for any other note type this entry
    // passes.
    if (tipoCpMod == quarn::COD_RECIBO_HONORARIOS && tipoCp == quarn::COD_NOTA_CREDITO)
        return kCodigoReciboHonorarios;
    return 0;
}

// Series are paired with types by position, so the counts must match before either list is split.
int ValidacionDataArchivoPlano::validaNumSerieMod(std::string_view numSerie, std::string_view tipoCP,
                                                  std::string_view tipoCPMod, bool isIncluido) const {
    if (!esTipoConocido(tipoCP)) return 0;
    bool vacio = utilitario.isNullorEmptyString(numSerie);
    if (!quarn::esNotaCreditoDebito(tipoCP)) return vacio ? 0 : kCodigoValorNoAdmitido;
    if (vacio) return kCodigoVacio;
    size_t cantidad = cantidadEntradas(numSerie);
    if (cantidadEntradas(tipoCPMod) != cantidad) return kCodigoLongitud;
    if (cantidad > kMaxEntradas) return kCodigoLongitud;
    // Binding the returned vectors to const references keeps them alive for the whole loop.
    const auto& tipos = entradas(tipoCPMod);
    const auto& series = entradas(numSerie);
    // Equal counts keep tipos[i] within range for every series entry.
    for (size_t i = 0; i < series.size(); ++i) {
        int codigo = validaNumSerieModUni(series[i], tipos[i], isIncluido);
        if (codigo > 0) return codigo;
    }
    return 0;
}

int ValidacionDataArchivoPlano::validaNumSerieModUni(std::string_view numSerie, std::string_view tipoCPMod,
                                                     bool isIncluido) const {
    // Unknown modified types return 0 here; validaTipoCpModUni reports them.
    if (!esTipoModificadoConocido(tipoCPMod)) return 0;
    const std::string& fila = quarn::reglaDeTipo(quarn::LISTA_COMPROBANTES_SERIE, tipoCPMod);
    // An empty row from LISTA_COMPROBANTES_SERIE means there is no series rule for that type.
    if (fila.empty()) return 0;
    quarn::ColumnasRegla regla = quarn::columnasRegla(fila);
    // A code from validaObligatorioLongitud ends the check before the expression is tried.
    if (auto codigo = quarn::validaObligatorioLongitud(regla, numSerie, kCodigoLongitud)) return *codigo;
    // An included row is matched against the row's regexIncluido column, and any other row against
    // regexNoIncluido.
    return validaExpresion(numSerie, isIncluido ? regla.regexIncluido : regla.regexNoIncluido)
               ? 0
               : kCodigoSerieForma;
}

int ValidacionDataArchivoPlano::validaNumCPMod(std::string_view numCP, std::string_view tipoCP,
                                               std::string_view tipoCPMod,
                                               std::string_view numSerieMod) const {
    if (!esTipoConocido(tipoCP)) return 0;
    if (!quarn::esNotaCreditoDebito(tipoCP))
        return utilitario.isNullorEmptyString(numCP) ? 0 : kCodigoValorNoAdmitido;
    // The limit is tested before the counts are compared, so a list of more than kMaxEntradas
    // numbers reports a length fault whatever the other lists hold.
    size_t cantidad = cantidadEntradas(numCP);
    if (cantidad > kMaxEntradas) return kCodigoLongitud;
    // No emptiness test of its own: the list lengths decide (three empty fields pass).
    if (cantidadEntradas(tipoCPMod) != cantidad || cantidadEntradas(numSerieMod) != cantidad)
        return kCodigoLongitud;
    const auto& tipos = entradas(tipoCPMod);
    const auto& numeros = entradas(numCP);
    const auto& series = entradas(numSerieMod);
    for (size_t i = 0; i < numeros.size(); ++i) {
        int codigo = validaNumCPModUni(numeros[i], tipos[i], series[i]);
        if (codigo > 0) return codigo;
    }
    return 0;
}

int ValidacionDataArchivoPlano::validaNumCPModUni(std::string_view numCP, std::string_view tipoCPMod,
                                                  std::string_view numSerieMod) const {
    if (!esTipoModificadoConocido(tipoCPMod)) return 0;
    const std::string& fila = quarn::reglaDeTipo(quarn::LISTA_COMPROBANTES_NUMCP, tipoCPMod);
    if (fila.empty()) return 0;
    if (auto codigo = quarn::validaObligatorioLongitud(quarn::columnasRegla(fila), numCP, kCodigoLongitud))
        return *codigo;
    bool formato;
    // Purchase-settlement documents use the NUMERICO8 expression when the series is exactly "E001"
    // and NUMERICO7 for any other series. Every other type only needs esNumerico.
    if (tipoCPMod == quarn::COD_CP_LIQUIDACION_COMPRAS) {
        formato = validaExpresion(numCP, numSerieMod == "E001" ? "NUMERICO8" : "NUMERICO7");
    } else {
        formato = quarn::esNumerico(numCP);
    }
    return formato ? 0 : kCodigoSerieForma;
}

// Optional: empty passes; otherwise the value may have up to 50 alphanumeric characters.
int ValidacionDataArchivoPlano::validaIdProyecto(std::string_view idProyecto) const {
    if (utilitario.isNullorEmptyString(idProyecto)) return 0;
    if (idProyecto.size() > 50) return kCodigoLongitud;
    return quarn::esAlfanumerico(idProyecto) ? 0 : kCodigoForma;
}

int ValidacionDataArchivoPlano::validaCLU(std::string_view clu) const {
    if (utilitario.isNullorEmptyString(clu)) return 0;
    if (clu.size() > 200) return kCodigoLongitud;
    // REGEX_TODOS without a match: at most 200 characters (tested above), none of them "|" or "/".
    return std::none_of(clu.begin(), clu.end(), [](char c) { return c == '|' || c == '/'; }) ? 0
                                                                                             : kCodigoForma;
}

}  // namespace quarn
