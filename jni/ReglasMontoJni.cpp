#include "jni/ReglasMontoJni.h"

#include "jni/TablasReglasJni.h"
#include "jni/UtilitariosJni.h"
#include "platform/CNumeros.h"
#include "rules/CodigosHallazgo.h"
#include "rules/TiposComprobante.h"

namespace quarn::jni {

namespace {

// How a credit note's modified-document dates must stand against the period.
enum class PlazoMod { enPeriodo, noAntesDelPeriodo };

// True when every modified-document date is a valid YYYY-MM-DD date placed as `plazo` asks.
bool fechasModCorrectas(const FechasMod& fechas, std::string_view periodo, PlazoMod plazo) {
    const int per = quarn::cAtoi(periodo);
    for (const std::string_view fecha : fechas) {
        // The date test reads the date as a C string.
        if (esVacio(fecha) || fecha.size() != 10 || !esFechaValida(hastaNul(fecha))) return false;
        const long long am = anioMes(fecha);
        if (plazo == PlazoMod::enPeriodo ? am != per : am < per) return false;
    }
    return true;
}

// The length, form and sign tests of a non-empty amount of a listed type: a credit note's amount must
// be negative or zero, any other type's may have either sign. Sets `notaNegativa` when a credit note's
// amount passed in negative form, which is where the date tests of fields 15 to 18 come in.
int formaMonto(const MontoLeido& valor, std::string_view tipoCP, bool& notaNegativa) {
    notaNegativa = false;
    const size_t largo = valor.texto().size();
    if (quarn::esNotaCredito(tipoCP)) {
        if (largo > 16) return kCodigoLongitud;
        if (!valor.formaConSigno()) return kCodigoForma;
        if (!valor.formaNegativa()) return valor.valor() == 0 ? 0 : kCodigoNotaCreditoPositiva;
        notaNegativa = true;
        return 0;
    }
    // Up to 16 bytes for a negative amount, 15 otherwise: the sign is read only when it matters.
    if (largo > 16 || (largo == 16 && !valor.negativo())) return kCodigoLongitud;
    if (!valor.formaConSigno()) return kCodigoForma;
    return 0;
}

// The common amount rule; `codVacio` is the code for an empty value (0, or 201 where one is required).
int reglaMontoComun(const MontoLeido& valor, std::string_view tipoCP, int codVacio = 0) {
    if (!enLista(LISTA_COMPROBANTES, tipoCP)) return 0;
    if (valor.vacio()) return codVacio;
    bool notaNegativa = false;
    return formaMonto(valor, tipoCP, notaNegativa);
}

// Fields 15 and 17: the common rule, and a credit note's negative amount needs every modified-document
// date in the period (`codFechas` otherwise).
int reglaMontoConFechas(const MontoLeido& valor, std::string_view tipoCP, const FechasMod& fechas,
                        std::string_view periodo, int codFechas) {
    if (!enLista(LISTA_COMPROBANTES, tipoCP)) return 0;
    if (valor.vacio()) return 0;
    bool notaNegativa = false;
    const int codigo = formaMonto(valor, tipoCP, notaNegativa);
    if (notaNegativa && !fechasModCorrectas(fechas, periodo, PlazoMod::enPeriodo)) return codFechas;
    return codigo;
}

// Fields 16 and 18: a discount belongs on a credit note only, whose modified documents must not be dated
// before the period. On any other type a value that reads as a number other than zero is the finding
// (`codFechas` too); no length or form test is made there.
int reglaDescuento(const MontoLeido& valor, std::string_view tipoCP, const FechasMod& fechas,
                   std::string_view periodo, int codFechas) {
    if (!enLista(LISTA_COMPROBANTES, tipoCP)) return 0;
    if (valor.vacio()) return 0;
    if (!quarn::esNotaCredito(tipoCP)) return valor.valor() != 0 ? codFechas : 0;
    bool notaNegativa = false;
    const int codigo = formaMonto(valor, tipoCP, notaNegativa);
    if (notaNegativa && !fechasModCorrectas(fechas, periodo, PlazoMod::noAntesDelPeriodo)) return codFechas;
    return codigo;
}

// Type "49" must give its IVAP amounts.
int codVacioIvap(std::string_view tipoCP) {
    return tipoCP == "49" ? kCodigoVacio : 0;
}

FechasMod vistas(const std::vector<std::string>& fechas) {
    return FechasMod(fechas.begin(), fechas.end());
}

}  // namespace

namespace leido {

int validaValorFacturadoExportacion(const MontoLeido& valor, std::string_view tipoCP) {
    return reglaMontoComun(valor, tipoCP);
}
int validaValorBIGravada(const MontoLeido& valor, std::string_view tipoCP, const FechasMod& fechaEmisionMod,
                         std::string_view PER_PERI_TRIBUTA) {
    return reglaMontoConFechas(valor, tipoCP, fechaEmisionMod, PER_PERI_TRIBUTA, kCodigoBaseFueraDePeriodo);
}
int validaValorDsctoBI(const MontoLeido& valor, std::string_view tipoCP, const FechasMod& fechaEmisionMod,
                       std::string_view PER_PERI_TRIBUTA) {
    return reglaDescuento(valor, tipoCP, fechaEmisionMod, PER_PERI_TRIBUTA, kCodigoDescuentoBase);
}
int validaValorIGVIPM(const MontoLeido& valor, std::string_view tipoCP, const FechasMod& fechaEmisionMod,
                      std::string_view PER_PERI_TRIBUTA) {
    return reglaMontoConFechas(valor, tipoCP, fechaEmisionMod, PER_PERI_TRIBUTA, kCodigoIgvFueraDePeriodo);
}
int validaValorDsctoIGVIPM(const MontoLeido& valor, std::string_view tipoCP, const FechasMod& fechaEmisionMod,
                           std::string_view PER_PERI_TRIBUTA) {
    return reglaDescuento(valor, tipoCP, fechaEmisionMod, PER_PERI_TRIBUTA, kCodigoDescuentoIgv);
}
int validaValorMtoExonerado(const MontoLeido& valor, std::string_view tipoCP) {
    return reglaMontoComun(valor, tipoCP);
}
int validaValorMtoInafecto(const MontoLeido& valor, std::string_view tipoCP) {
    return reglaMontoComun(valor, tipoCP);
}
int validaValorISC(const MontoLeido& valor, std::string_view tipoCP) {
    return reglaMontoComun(valor, tipoCP);
}
int validaValorBIGravIVAP(const MontoLeido& valor, std::string_view tipoCP) {
    return reglaMontoComun(valor, tipoCP, codVacioIvap(tipoCP));
}
int validaValorIVAP(const MontoLeido& valor, std::string_view tipoCP) {
    return reglaMontoComun(valor, tipoCP, codVacioIvap(tipoCP));
}
int validaValorICBPER(const MontoLeido& valor, std::string_view tipoCP) {
    return reglaMontoComun(valor, tipoCP);
}
int validaValorOtrosTributos(const MontoLeido& valor, std::string_view tipoCP) {
    return reglaMontoComun(valor, tipoCP);
}
int validaValorTotalCP(const MontoLeido& valor, std::string_view tipoCP) {
    return reglaMontoComun(valor, tipoCP);
}

}  // namespace leido

// The rules on texts: the amount read here, for callers that check one field.

int validaValorFacturadoExportacion(const std::string& valor, const std::string& tipoCP) {
    return leido::validaValorFacturadoExportacion(MontoLeido(valor), tipoCP);
}
int validaValorBIGravada(const std::string& valor, const std::string& tipoCP,
                         const std::vector<std::string>& fechaEmisionMod,
                         const std::string& PER_PERI_TRIBUTA) {
    return leido::validaValorBIGravada(MontoLeido(valor), tipoCP, vistas(fechaEmisionMod), PER_PERI_TRIBUTA);
}
int validaValorDsctoBI(const std::string& valor, const std::string& tipoCP,
                       const std::vector<std::string>& fechaEmisionMod, const std::string& PER_PERI_TRIBUTA) {
    return leido::validaValorDsctoBI(MontoLeido(valor), tipoCP, vistas(fechaEmisionMod), PER_PERI_TRIBUTA);
}
int validaValorIGVIPM(const std::string& valor, const std::string& tipoCP,
                      const std::vector<std::string>& fechaEmisionMod, const std::string& PER_PERI_TRIBUTA) {
    return leido::validaValorIGVIPM(MontoLeido(valor), tipoCP, vistas(fechaEmisionMod), PER_PERI_TRIBUTA);
}
int validaValorDsctoIGVIPM(const std::string& valor, const std::string& tipoCP,
                           const std::vector<std::string>& fechaEmisionMod,
                           const std::string& PER_PERI_TRIBUTA) {
    return leido::validaValorDsctoIGVIPM(MontoLeido(valor), tipoCP, vistas(fechaEmisionMod),
                                         PER_PERI_TRIBUTA);
}
int validaValorMtoExonerado(const std::string& valor, const std::string& tipoCP) {
    return leido::validaValorMtoExonerado(MontoLeido(valor), tipoCP);
}
int validaValorMtoInafecto(const std::string& valor, const std::string& tipoCP) {
    return leido::validaValorMtoInafecto(MontoLeido(valor), tipoCP);
}
int validaValorISC(const std::string& valor, const std::string& tipoCP) {
    return leido::validaValorISC(MontoLeido(valor), tipoCP);
}
int validaValorBIGravIVAP(const std::string& valor, const std::string& tipoCP) {
    return leido::validaValorBIGravIVAP(MontoLeido(valor), tipoCP);
}
int validaValorIVAP(const std::string& valor, const std::string& tipoCP) {
    return leido::validaValorIVAP(MontoLeido(valor), tipoCP);
}
int validaValorICBPER(const std::string& valor, const std::string& tipoCP) {
    return leido::validaValorICBPER(MontoLeido(valor), tipoCP);
}
int validaValorOtrosTributos(const std::string& valor, const std::string& tipoCP) {
    return leido::validaValorOtrosTributos(MontoLeido(valor), tipoCP);
}
int validaValorTotalCP(const std::string& valor, const std::string& tipoCP) {
    return leido::validaValorTotalCP(MontoLeido(valor), tipoCP);
}

}  // namespace quarn::jni
