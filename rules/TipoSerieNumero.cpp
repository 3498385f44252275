// Rules that identify the voucher: document type, series, number and final number. The type selects
// the rows of the series and number rule tables; `isIncluido` (the register is the proposal) selects
// the narrower list of types and the first of the two series patterns.
#include "rules/Catalogo.h"
#include "rules/CodigosHallazgo.h"
#include "rules/ValidacionDataArchivoPlano.h"

namespace quarn {

namespace {

// The types that may carry a final number, a code list searched like the others.
constexpr std::string_view kTiposConNroFinal = "00;03;12;13;18;87;88";

std::string_view listaTipos(bool isIncluido) {
    return isIncluido ? quarn::LISTA_PARA_INCLUIDO : quarn::LISTA_COMPROBANTES;
}

}  // namespace

int ValidacionDataArchivoPlano::validaTipoComprobante(std::string_view tipoCP, bool isIncluido,
                                                      int* esCompro) const {
    if (Utilitario::isNullorEmptyString(tipoCP)) return kCodigoVacio;
    if (tipoCP.size() != 2) return kCodigoLongitud;
    if (!quarn::esFormaTipoCp(tipoCP)) return kCodigoForma;
    *esCompro = quarn::posicionTipo(quarn::LISTA_COMPROBANTES, tipoCP);
    if (*esCompro == -1) return kCodigoTipoNoPermitido;
    if (isIncluido) {
        *esCompro = quarn::posicionTipo(quarn::LISTA_PARA_INCLUIDO, tipoCP);
        if (*esCompro == -1) return kCodigoTipoNoPermitido;
    }
    return 0;
}

int ValidacionDataArchivoPlano::validaNumSerie(std::string_view numSerie, std::string_view tipoCP,
                                               bool isIncluido, const int* esCompro) const {
    // The type rule has already reported an empty, malformed or unknown type.
    if (*esCompro < 0) return 0;
    const std::string& fila = quarn::reglaDeTipo(quarn::LISTA_COMPROBANTES_SERIE, tipoCP);
    if (fila.empty()) return 0;
    quarn::ColumnasRegla regla = quarn::columnasRegla(fila);
    if (auto decidido = quarn::validaObligatorioLongitud(regla, numSerie, kCodigoSerieLongitud))
        return *decidido;
    if (!validaExpresion(numSerie, isIncluido ? regla.regexIncluido : regla.regexNoIncluido))
        return kCodigoSerieForma;
    return 0;
}

int ValidacionDataArchivoPlano::validaNumCP(std::string_view numCP, std::string_view numSerie,
                                            std::string_view tipoCP, bool isIncluido) const {
    if (quarn::posicionTipo(listaTipos(isIncluido), tipoCP) == -1) return 0;
    // A type text found inside the list without being a listed type (such as "2" in "12") has no row.
    const std::string& fila = quarn::reglaDeTipo(quarn::LISTA_COMPROBANTES_NUMCP, tipoCP);
    if (fila.empty()) return 0;
    quarn::ColumnasRegla regla = quarn::columnasRegla(fila);
    if (auto decidido = quarn::validaObligatorioLongitud(regla, numCP, kCodigoNumeroLongitud))
        return *decidido;
    bool formatoValido;
    if (tipoCP == quarn::COD_CP_LIQUIDACION_COMPRAS) {
        bool serieElectronica = !numSerie.empty() && numSerie.front() == 'E';
        formatoValido = validaExpresion(numCP, serieElectronica ? "NUMERICO8" : "NUMERICO7");
    } else {
        formatoValido = quarn::esNumerico(numCP);
    }
    return formatoValido ? 0 : kCodigoNumeroForma;
}

int ValidacionDataArchivoPlano::validaNroFinal(std::string_view nroFinal, std::string_view tipoCP,
                                               bool isIncluido, std::string_view /*mtoTotalCpTxt*/) const {
    if (quarn::posicionTipo(listaTipos(isIncluido), tipoCP) == -1) return 0;
    bool vacio = Utilitario::isNullorEmptyString(nroFinal);
    if (quarn::posicionEnLista(kTiposConNroFinal, tipoCP) != -1) {
        if (vacio) return 0;
        return nroFinal.size() > 20 ? kCodigoLongitud : 0;
    }
    return vacio ? 0 : kCodigoValorNoAdmitido;
}

}  // namespace quarn
