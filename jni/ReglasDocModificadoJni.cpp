#include "jni/ReglasDocModificadoJni.h"

#include <string_view>

#include "jni/NumerosFecha.h"
#include "jni/ReglasTabla.h"
#include "jni/TablasReglasJni.h"
#include "jni/UtilitariosJni.h"
#include "platform/CNumeros.h"
#include "rules/TiposComprobante.h"
#include "rules/Utilitario.h"

namespace quarn::jni {

int validaFechaEmisionMod(const std::string& fechaEmisionMod, const std::string& fechaEmision,
                          const std::string& tipoCP, const std::string& PER_PERI_TRIBUTA) {
    if (!enLista(LISTA_COMPROBANTES, tipoCP)) return 0;
    if (Utilitario::isNullorEmptyString(fechaEmision)) return 0;
    const bool vacio = Utilitario::isNullorEmptyString(fechaEmisionMod);
    if (!quarn::esNotaCreditoDebito(tipoCP)) return vacio ? 0 : 202;
    if (vacio) return 201;
    if (fechaEmisionMod.size() != 10) return 202;
    if (!esFechaValida(fechaEmisionMod.c_str())) return 206;
    if (anioMes(fechaEmisionMod) > quarn::cAtoi(PER_PERI_TRIBUTA)) return 208;
    if (esFechaValida(fechaEmision.c_str()) && numeroDia(fechaEmisionMod) > numeroDia(fechaEmision))
        return 234;
    return 0;
}

int validaTipoCpMod(const std::string& tipoCpMod, const std::string& tipoCp) {
    if (!enLista(LISTA_COMPROBANTES, tipoCp)) return 0;
    const bool vacio = Utilitario::isNullorEmptyString(tipoCpMod);
    if (!quarn::esNotaCreditoDebito(tipoCp)) return vacio ? 0 : 202;
    if (!enLista(LISTA_COMPROBANTES, tipoCpMod) && tipoCpMod != COD_RECIBO_HONORARIOS) return 201;
    if (vacio) return 201;
    if (tipoCpMod.size() != 2) return 202;
    if (!REGEX_TIPO_CP.matches(tipoCpMod)) return 203;
    if (tipoCpMod == COD_RECIBO_HONORARIOS && tipoCp == COD_NOTA_CREDITO) return 228;
    return 0;
}

int validaNumSerieMod(const char* numSerie, const std::string& tipoCP, const std::string& tipoCPMod) {
    if (!enLista(LISTA_COMPROBANTES, tipoCP)) return 0;
    const std::string_view serie(numSerie);
    if (!quarn::esNotaCreditoDebito(tipoCP)) return Utilitario::isNullorEmptyString(serie) ? 0 : 202;
    if (!enLista(LISTA_COMPROBANTES, tipoCPMod)) return 201;
    return aplicarReglaSerie(serie, tipoCPMod, CodigosRegla{202, 213});
}

int validaNumCPMod(const char* numCP, const std::string& tipoCP, const std::string& tipoCPMod,
                   const std::string& numSerieMod) {
    if (!enLista(LISTA_COMPROBANTES, tipoCP)) return 0;
    const std::string_view numero(numCP);
    if (!quarn::esNotaCreditoDebito(tipoCP)) return Utilitario::isNullorEmptyString(numero) ? 0 : 202;
    if (!enLista(LISTA_COMPROBANTES, tipoCPMod)) return 201;
    return aplicarReglaNumero(numero, numSerieMod, tipoCPMod, CodigosRegla{202, 203});
}

int validaIdProyecto(const std::string& idProyecto) {
    if (Utilitario::isNullorEmptyString(idProyecto)) return 0;
    if (idProyecto.size() > 50) return 202;
    if (!esAlfanumerico(idProyecto)) return 203;
    return 0;
}

int validaCLU(const std::string& clu) {
    if (Utilitario::isNullorEmptyString(clu)) return 0;
    if (clu.size() > 200) return 202;
    if (!esSoloLetras(clu)) return 202;
    return 0;
}

}  // namespace quarn::jni
