#include "jni/ReglasMontoJni.h"

#include <string_view>

#include "jni/TablasReglasJni.h"
#include "jni/UtilitariosJni.h"
#include "platform/CNumeros.h"
#include "rules/TiposComprobante.h"
#include "rules/Utilitario.h"

namespace quarn::jni {

namespace {

// An optional minus sign, 1 to 12 digits, optionally a point and 1 or 2 digits.
bool esMontoConSigno(const std::string& valor) {
    return Utilitario::validarDecimales(12, 2, valor, NUM_POSNEG);
}
bool esFormaNegativa(const std::string& valor) {
    return Utilitario::validarDecimales(12, 2, valor, NUM_NEGATIVO);
}

// How a credit note's modified-document dates must stand against the period.
enum class PlazoMod { enPeriodo, noAntesDelPeriodo };

// True when every modified-document date is a valid YYYY-MM-DD date placed as `plazo` asks.
bool fechasModCorrectas(const std::vector<std::string>& fechas, const std::string& periodo, PlazoMod plazo) {
    const int per = quarn::cAtoi(periodo);
    for (const std::string& fecha : fechas) {
        if (Utilitario::isNullorEmptyString(fecha) || fecha.size() != 10 || !esFechaValida(fecha.c_str())) {
            return false;
        }
        const int am = anioMes(fecha);
        if (plazo == PlazoMod::enPeriodo ? am != per : am < per) return false;
    }
    return true;
}

// The length, form and sign tests of a non-empty amount of a listed type: a credit note's amount must
// be negative or zero, any other type's may have either sign. Sets `notaNegativa` when a credit note's
// amount passed in negative form, which is where the date tests of fields 15 to 18 come in.
int formaMonto(const std::string& valor, const std::string& tipoCP, bool& notaNegativa) {
    notaNegativa = false;
    if (quarn::esNotaCredito(tipoCP)) {
        if (valor.size() > 16) return 202;
        if (!esMontoConSigno(valor)) return 203;
        if (!esFormaNegativa(valor)) return quarn::cAtof(valor) == 0 ? 0 : 221;
        notaNegativa = true;
        return 0;
    }
    const size_t maximo = leeNegativo(valor) ? 16 : 15;
    if (valor.size() > maximo) return 202;
    if (!esMontoConSigno(valor)) return 203;
    return 0;
}

// The common amount rule; `codVacio` is the code for an empty value (0, or 201 where one is required).
int reglaMontoComun(const std::string& valor, const std::string& tipoCP, int codVacio = 0) {
    if (!enLista(LISTA_COMPROBANTES, tipoCP)) return 0;
    if (Utilitario::isNullorEmptyString(valor)) return codVacio;
    bool notaNegativa = false;
    return formaMonto(valor, tipoCP, notaNegativa);
}

// Fields 15 and 17: the common rule, and a credit note's negative amount needs every modified-document
// date in the period (`codFechas` otherwise).
int reglaMontoConFechas(const std::string& valor, const std::string& tipoCP,
                        const std::vector<std::string>& fechas, const std::string& periodo, int codFechas) {
    if (!enLista(LISTA_COMPROBANTES, tipoCP)) return 0;
    if (Utilitario::isNullorEmptyString(valor)) return 0;
    bool notaNegativa = false;
    const int codigo = formaMonto(valor, tipoCP, notaNegativa);
    if (notaNegativa && !fechasModCorrectas(fechas, periodo, PlazoMod::enPeriodo)) return codFechas;
    return codigo;
}

// Fields 16 and 18: a discount belongs on a credit note only, whose modified documents must not be dated
// before the period. On any other type a value that reads as a number other than zero is the finding
// (`codFechas` too); no length or form test is made there.
int reglaDescuento(const std::string& valor, const std::string& tipoCP,
                   const std::vector<std::string>& fechas, const std::string& periodo, int codFechas) {
    if (!enLista(LISTA_COMPROBANTES, tipoCP)) return 0;
    if (Utilitario::isNullorEmptyString(valor)) return 0;
    if (!quarn::esNotaCredito(tipoCP)) return quarn::cAtof(valor) != 0 ? codFechas : 0;
    bool notaNegativa = false;
    const int codigo = formaMonto(valor, tipoCP, notaNegativa);
    if (notaNegativa && !fechasModCorrectas(fechas, periodo, PlazoMod::noAntesDelPeriodo)) return codFechas;
    return codigo;
}

}  // namespace

int validaValorFacturadoExportacion(const std::string& valor, const std::string& tipoCP) {
    return reglaMontoComun(valor, tipoCP);
}

int validaValorBIGravada(const std::string& valor, const std::string& tipoCP,
                         const std::vector<std::string>& fechaEmisionMod,
                         const std::string& PER_PERI_TRIBUTA) {
    return reglaMontoConFechas(valor, tipoCP, fechaEmisionMod, PER_PERI_TRIBUTA, 230);
}

int validaValorDsctoBI(const std::string& valor, const std::string& tipoCP,
                       const std::vector<std::string>& fechaEmisionMod, const std::string& PER_PERI_TRIBUTA) {
    return reglaDescuento(valor, tipoCP, fechaEmisionMod, PER_PERI_TRIBUTA, 232);
}

int validaValorIGVIPM(const std::string& valor, const std::string& tipoCP,
                      const std::vector<std::string>& fechaEmisionMod, const std::string& PER_PERI_TRIBUTA) {
    return reglaMontoConFechas(valor, tipoCP, fechaEmisionMod, PER_PERI_TRIBUTA, 231);
}

int validaValorDsctoIGVIPM(const std::string& valor, const std::string& tipoCP,
                           const std::vector<std::string>& fechaEmisionMod,
                           const std::string& PER_PERI_TRIBUTA) {
    return reglaDescuento(valor, tipoCP, fechaEmisionMod, PER_PERI_TRIBUTA, 233);
}

int validaValorMtoExonerado(const std::string& valor, const std::string& tipoCP) {
    return reglaMontoComun(valor, tipoCP);
}

int validaValorMtoInafecto(const std::string& valor, const std::string& tipoCP) {
    return reglaMontoComun(valor, tipoCP);
}

int validaValorISC(const std::string& valor, const std::string& tipoCP) {
    return reglaMontoComun(valor, tipoCP);
}

// Type "49" must give its IVAP amounts.
int validaValorBIGravIVAP(const std::string& valor, const std::string& tipoCP) {
    return reglaMontoComun(valor, tipoCP, tipoCP == "49" ? 201 : 0);
}

int validaValorIVAP(const std::string& valor, const std::string& tipoCP) {
    return reglaMontoComun(valor, tipoCP, tipoCP == "49" ? 201 : 0);
}

int validaValorICBPER(const std::string& valor, const std::string& tipoCP) {
    return reglaMontoComun(valor, tipoCP);
}

int validaValorOtrosTributos(const std::string& valor, const std::string& tipoCP) {
    return reglaMontoComun(valor, tipoCP);
}

int validaValorTotalCP(const std::string& valor, const std::string& tipoCP) {
    return reglaMontoComun(valor, tipoCP);
}

}  // namespace quarn::jni
