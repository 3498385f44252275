// Amount rules: the written form of an amount and the thirteen checks of fields 14 to 26. Every check
// follows one skeleton; a ReglaMonto holds the choices in which the checks differ.
#include <iterator>
#include <string>

#include "platform/CNumeros.h"
#include "rules/AnioMes.h"
#include "rules/Catalogo.h"
#include "rules/CodigosHallazgo.h"
#include "rules/FormaNumero.h"
#include "rules/LecturaMonto.h"
#include "rules/TiposComprobante.h"
#include "rules/ValidacionDataArchivoPlano.h"

namespace quarn {

// validaMonto reads only these five fields, so the thirteen amount checks differ only in the
// ReglaMonto they pass.
struct ValidacionDataArchivoPlano::ReglaMonto {
    // What an empty field gives: Cero passes, Obligatorio reports kCodigoVacio, and
    // ObligatorioTipo49 reports it only for type "49".
    enum class Vacio { Cero, Obligatorio, ObligatorioTipo49 };
    // What a credit note's amount written with a minus sign still has to pass.
    enum class NotaCredito { Acepta, MismoPeriodo, PeriodoAnterior, SinRama };
    // The sign rule for every other document type.
    enum class Signo { SinSigno, Cualquiera, SinSignoSalvoTipo14, SoloCero };

    Vacio vacio;
    bool formatoNuevo;  // decimals required (validarFormatoMontoNuevo)
    NotaCredito notaCredito;
    Signo signo;
    int codigo;  // code of the date tests and of "zero only"
};

// Computed once per row by tipoMonto, so the thirteen checks share one lookup of the type instead
// of repeating it.
struct ValidacionDataArchivoPlano::TipoMonto {
    std::string_view tipoCP;
    bool conocido;     // in quarn::LISTA_COMPROBANTES
    bool notaCredito;  // "07" or "87"
};

namespace {
using Regla = ValidacionDataArchivoPlano::ReglaMonto;
using Vacio = Regla::Vacio;
using NC = Regla::NotaCredito;
using Signo = Regla::Signo;

// Export value: empty passes, credit notes get no date test, and for other types a negative amount
// is a fault.
constexpr Regla kExportacion{Vacio::Cero, false, NC::Acepta, Signo::SinSigno, 0};
// Taxable base: decimals are required. A signed credit-note amount needs every modified date
// inside the tax period, else it gets kCodigoBaseFueraDePeriodo.
constexpr Regla kBIGravada{Vacio::Cero, true, NC::MismoPeriodo, Signo::SinSigno, kCodigoBaseFueraDePeriodo};
// Base discount: the field is required. A signed credit-note amount needs every modified date
// before the period, and for every other type only zero passes.
constexpr Regla kDsctoBI{Vacio::Obligatorio, false, NC::PeriodoAnterior, Signo::SoloCero,
                         kCodigoDescuentoBase};
// IGV/IPM: the same as the taxable base, except that any sign passes for other types.
constexpr Regla kIGVIPM{Vacio::Cero, true, NC::MismoPeriodo, Signo::Cualquiera, kCodigoIgvFueraDePeriodo};
constexpr Regla kDsctoIGVIPM{Vacio::Obligatorio, false, NC::PeriodoAnterior, Signo::SoloCero,
                             kCodigoDescuentoIgv};
constexpr Regla kMontoComun{Vacio::Cero, false, NC::Acepta, Signo::SinSignoSalvoTipo14, 0};
constexpr Regla kIVAP{Vacio::ObligatorioTipo49, false, NC::Acepta, Signo::SinSignoSalvoTipo14, 0};
// Other taxes: SinRama sends credit notes through the common path too, where any sign passes.
constexpr Regla kOtrosTributos{Vacio::Cero, false, NC::SinRama, Signo::Cualquiera, 0};
// Total: the field is required, and it may be negative only for type "14".
constexpr Regla kTotal{Vacio::Obligatorio, false, NC::Acepta, Signo::SinSignoSalvoTipo14, 0};

// Given to the rules whose credit-note branch never reaches pruebaFechasModificadas, so its
// emptiness is never read as a date fault.
const std::vector<std::string_view> kSinFechas;

ValidacionDataArchivoPlano::TipoMonto tipoMonto(std::string_view tipoCP) {
    return {tipoCP, quarn::posicionTipo(quarn::LISTA_COMPROBANTES, tipoCP) >= 0,
            quarn::esNotaCredito(tipoCP)};
}

// The rules of fields 14 to 26, in field order.
constexpr const Regla* kReglasFila[] = {&kExportacion, &kBIGravada,     &kDsctoBI,    &kIGVIPM, &kDsctoIGVIPM,
                                        &kMontoComun,  &kMontoComun,    &kMontoComun, &kIVAP,   &kIVAP,
                                        &kMontoComun,  &kOtrosTributos, &kTotal};

// The integer length of a value of the REGEX_DECIMAL form (`partes.decimal`) whose value atof reads as
// `monto`: its digits before the ".", and its minus sign too when the value reads as zero ("-0.00").
size_t largoEntero(const quarn::PartesNumero& partes, double monto) {
    // "-0.00" reads as zero with a minus sign, so its length is 1 + 1 = 2, while "-5.00" reads
    // below zero and counts only its 1 digit.
    return partes.menos && monto >= 0 ? partes.enteros + 1 : partes.enteros;
}

// The amount form with `signo` and at most 12 integer digits and 2 decimals (validarDecimales(12, 2)).
bool formaFija(const quarn::PartesNumero& partes, quarn::SignoForma signo) {
    // Called with SignoForma::Obligatorio for credit notes and with SignoForma::Sin for the
    // unsigned rules.
    return quarn::cumpleForma(partes, signo, 12, 2);
}
}  // namespace

int ValidacionDataArchivoPlano::validarFormatoMonto(std::string_view valor) const {
    return formatoMonto(quarn::partesNumero(valor), quarn::cAtof(valor), false);
}

int ValidacionDataArchivoPlano::validarFormatoMontoNuevo(std::string_view valor) const {
    return formatoMonto(quarn::partesNumero(valor), quarn::cAtof(valor), true);
}

// Returns kCodigoForma when the value is not of the decimal form, has more than 12 integer digits
// or more than 2 decimals, or, for the new form, has no decimals. For example, "100" passes only
// the old form and "1.234" passes neither.
int ValidacionDataArchivoPlano::formatoMonto(const PartesNumero& partes, double monto, bool nuevo) const {
    // The scan answers REGEX_DECIMAL and counts the digits at once.
    if (!partes.decimal) return kCodigoForma;
    return largoEntero(partes, monto) > 12 || partes.decimales > 2 || (nuevo && partes.decimales == 0)
               ? kCodigoForma
               : 0;
}

// Returns codigo when the list is empty or any entry is empty, not 10 characters or not a valid
// date. With mismoPeriodo, each entry's year-month must equal the period; otherwise each must be
// strictly before it.
int ValidacionDataArchivoPlano::pruebaFechasModificadas(const std::vector<std::string_view>& fechaEmisionMod,
                                                        std::string_view PER_PERI_TRIBUTA, bool mismoPeriodo,
                                                        int codigo) const {
    if (fechaEmisionMod.empty()) return codigo;
    int periodo = quarn::cAtoi(PER_PERI_TRIBUTA);
    for (std::string_view fecha : fechaEmisionMod) {
        if (utilitario.isNullorEmptyString(fecha) || fecha.size() != 10 || !utilitario.esFechaValida(fecha))
            return codigo;
        const long long anioMes = quarn::anioMesFecha(fecha);
        if (mismoPeriodo ? anioMes != periodo : anioMes >= periodo) return codigo;
    }
    return 0;
}

// The shared skeleton: an unknown type passes, then come the empty rule, the credit-note branch,
// and the common length, form and sign tests. Each step returns the first code it meets.
int ValidacionDataArchivoPlano::validaMonto(const ReglaMonto& regla, std::string_view valor, double monto,
                                            const PartesNumero& partes, const TipoMonto& tipo,
                                            const std::vector<std::string_view>& fechaEmisionMod,
                                            std::string_view PER_PERI_TRIBUTA) const {
    if (!tipo.conocido) return 0;
    const std::string_view tipoCP = tipo.tipoCP;

    if (utilitario.isNullorEmptyString(valor)) {
        switch (regla.vacio) {
            case Vacio::Cero:
                return 0;
            case Vacio::Obligatorio:
                return kCodigoVacio;
            case Vacio::ObligatorioTipo49:
                return tipoCP == "49" ? kCodigoVacio : 0;
        }
    }
    // A lambda, so the form is tested only on the paths that need it and after the length test.
    auto formato = [&] { return formatoMonto(partes, monto, regla.formatoNuevo); };

    // A credit note takes its own branch unless its rule is SinRama.
    if (tipo.notaCredito && regla.notaCredito != NC::SinRama) {
        // 16 characters leave room for a minus sign before 12 integer digits, a point and 2
        // decimals.
        if (valor.size() > 16) return kCodigoLongitud;
        if (formato() != 0) return kCodigoForma;
        // Without the mandatory-sign form, zero passes and any other amount is a positive credit
        // note; only signed amounts go on to the date tests.
        if (!formaFija(partes, quarn::SignoForma::Obligatorio))
            return monto == 0 ? 0 : kCodigoNotaCreditoPositiva;
        switch (regla.notaCredito) {
            case NC::MismoPeriodo:
                return pruebaFechasModificadas(fechaEmisionMod, PER_PERI_TRIBUTA, true, regla.codigo);
            case NC::PeriodoAnterior:
                return pruebaFechasModificadas(fechaEmisionMod, PER_PERI_TRIBUTA, false, regla.codigo);
            default:
                return 0;
        }
    }

    // "Zero only" replaces the length, format and sign tests.
    if (regla.signo == Signo::SoloCero) return monto == 0 ? 0 : regla.codigo;
    // A non-negative amount may have 15 characters and a negative one 16, as in "123456789012.34"
    // and "-123456789012.34".
    if ((monto >= 0 && valor.size() > 15) || (monto < 0 && valor.size() > 16)) return kCodigoLongitud;
    if (formato() != 0) return kCodigoForma;
    // Signo::Cualquiera never needs the unsigned form; SinSignoSalvoTipo14 needs it for every type
    // except "14".
    bool sinSigno =
        regla.signo == Signo::SinSigno || (regla.signo == Signo::SinSignoSalvoTipo14 && tipoCP != "14");
    // A value that is not of the unsigned form, such as "-1.00", reports kCodigoMontoNegativo.
    if (sinSigno && !formaFija(partes, quarn::SignoForma::Sin)) return kCodigoMontoNegativo;
    return 0;
}

int ValidacionDataArchivoPlano::validaValorFacturadoExportacion(std::string_view valor,
                                                                std::string_view tipoCP) const {
    // Each single-field check reads and splits its own value. The empty period is never read by a
    // rule that gets kSinFechas.
    return validaMonto(kExportacion, valor, quarn::leerMonto(valor), quarn::partesNumero(valor),
                       tipoMonto(tipoCP), kSinFechas, {});
}

int ValidacionDataArchivoPlano::validaValorBIGravada(std::string_view valor, std::string_view tipoCP,
                                                     const std::vector<std::string_view>& fechaEmisionMod,
                                                     std::string_view PER_PERI_TRIBUTA) const {
    return validaMonto(kBIGravada, valor, quarn::leerMonto(valor), quarn::partesNumero(valor),
                       tipoMonto(tipoCP), fechaEmisionMod, PER_PERI_TRIBUTA);
}

int ValidacionDataArchivoPlano::validaValorDsctoBI(std::string_view valor, std::string_view tipoCP,
                                                   const std::vector<std::string_view>& fechaEmisionMod,
                                                   std::string_view PER_PERI_TRIBUTA) const {
    return validaMonto(kDsctoBI, valor, quarn::leerMonto(valor), quarn::partesNumero(valor),
                       tipoMonto(tipoCP), fechaEmisionMod, PER_PERI_TRIBUTA);
}

int ValidacionDataArchivoPlano::validaValorIGVIPM(std::string_view valor, std::string_view tipoCP,
                                                  const std::vector<std::string_view>& fechaEmisionMod,
                                                  std::string_view PER_PERI_TRIBUTA) const {
    return validaMonto(kIGVIPM, valor, quarn::leerMonto(valor), quarn::partesNumero(valor), tipoMonto(tipoCP),
                       fechaEmisionMod, PER_PERI_TRIBUTA);
}

int ValidacionDataArchivoPlano::validaValorDsctoIGVIPM(std::string_view valor, std::string_view tipoCP,
                                                       const std::vector<std::string_view>& fechaEmisionMod,
                                                       std::string_view PER_PERI_TRIBUTA) const {
    return validaMonto(kDsctoIGVIPM, valor, quarn::leerMonto(valor), quarn::partesNumero(valor),
                       tipoMonto(tipoCP), fechaEmisionMod, PER_PERI_TRIBUTA);
}

int ValidacionDataArchivoPlano::validaValorMtoExonerado(std::string_view valor,
                                                        std::string_view tipoCP) const {
    return validaMonto(kMontoComun, valor, quarn::leerMonto(valor), quarn::partesNumero(valor),
                       tipoMonto(tipoCP), kSinFechas, {});
}

int ValidacionDataArchivoPlano::validaValorMtoInafecto(std::string_view valor,
                                                       std::string_view tipoCP) const {
    return validaMonto(kMontoComun, valor, quarn::leerMonto(valor), quarn::partesNumero(valor),
                       tipoMonto(tipoCP), kSinFechas, {});
}

int ValidacionDataArchivoPlano::validaValorISC(std::string_view valor, std::string_view tipoCP) const {
    return validaMonto(kMontoComun, valor, quarn::leerMonto(valor), quarn::partesNumero(valor),
                       tipoMonto(tipoCP), kSinFechas, {});
}

int ValidacionDataArchivoPlano::validaValorBIGravIVAP(std::string_view valor, std::string_view tipoCP) const {
    return validaMonto(kIVAP, valor, quarn::leerMonto(valor), quarn::partesNumero(valor), tipoMonto(tipoCP),
                       kSinFechas, {});
}

int ValidacionDataArchivoPlano::validaValorIVAP(std::string_view valor, std::string_view tipoCP) const {
    return validaMonto(kIVAP, valor, quarn::leerMonto(valor), quarn::partesNumero(valor), tipoMonto(tipoCP),
                       kSinFechas, {});
}

int ValidacionDataArchivoPlano::validaValorICBPER(std::string_view valor, std::string_view tipoCP) const {
    return validaMonto(kMontoComun, valor, quarn::leerMonto(valor), quarn::partesNumero(valor),
                       tipoMonto(tipoCP), kSinFechas, {});
}

int ValidacionDataArchivoPlano::validaValorOtrosTributos(std::string_view valor,
                                                         std::string_view tipoCP) const {
    return validaMonto(kOtrosTributos, valor, quarn::leerMonto(valor), quarn::partesNumero(valor),
                       tipoMonto(tipoCP), kSinFechas, {});
}

int ValidacionDataArchivoPlano::validaValorTotalCP(std::string_view valor, std::string_view tipoCP) const {
    return validaTotal(valor, quarn::leerMonto(valor), quarn::partesNumero(valor), tipoMonto(tipoCP));
}

int ValidacionDataArchivoPlano::validaTotal(std::string_view valor, double monto, const PartesNumero& partes,
                                            const TipoMonto& tipo) const {
    // The total is checked for its form even when the document type is unknown.
    if (!tipo.conocido) {
        // Up to 16 characters, in the validarDecimales form with 12 integer and 2 decimal digits
        // and either sign.
        if (valor.size() > 16) return kCodigoLongitud;
        return validarDecimales(12, 2, valor, quarn::NUM_POSNEG) ? 0 : kCodigoForma;
    }
    return validaMonto(kTotal, valor, monto, partes, tipo, kSinFechas, {});
}

// montos must hold the 13 fields in the order of kReglasFila, and codigos must have room for 13
// codes. Each field is read and split only once here.
void ValidacionDataArchivoPlano::validaMontosFila(const std::string_view* montos, std::string_view tipoCP,
                                                  const std::vector<std::string_view>& fechaEmisionMod,
                                                  std::string_view PER_PERI_TRIBUTA, int* codigos) const {
    double valores[std::size(kReglasFila)];
    PartesNumero formas[std::size(kReglasFila)];
    for (size_t k = 0; k < std::size(kReglasFila); ++k) {
        valores[k] = quarn::leerMonto(montos[k]);
        formas[k] = quarn::partesNumero(montos[k]);
    }
    validaMontosFila(montos, valores, formas, tipoCP, fechaEmisionMod, PER_PERI_TRIBUTA, codigos);
}

void ValidacionDataArchivoPlano::validaMontosFila(const std::string_view* montos, const double* valores,
                                                  const PartesNumero* formas, std::string_view tipoCP,
                                                  const std::vector<std::string_view>& fechaEmisionMod,
                                                  std::string_view PER_PERI_TRIBUTA, int* codigos) const {
    // One type lookup serves all thirteen fields.
    const TipoMonto tipo = tipoMonto(tipoCP);
    // The last field, index 12, is the total; the loop stops before it.
    constexpr size_t kTotalFila = std::size(kReglasFila) - 1;
    for (size_t k = 0; k < kTotalFila; ++k) {
        // Only fields 15 to 18 read the modified documents' dates and the period.
        const bool conFechas = k >= 1 && k <= 4;
        // Indexes 1 to 4 are kBIGravada, kDsctoBI, kIGVIPM and kDsctoIGVIPM, the only rules whose
        // credit-note branch tests dates.
        codigos[k] = validaMonto(*kReglasFila[k], montos[k], valores[k], formas[k], tipo,
                                 conFechas ? fechaEmisionMod : kSinFechas,
                                 conFechas ? PER_PERI_TRIBUTA : std::string_view());
    }
    // The total goes through validaTotal rather than validaMonto, so this slot follows the total's
    // own rule when the type is unknown.
    codigos[kTotalFila] = validaTotal(montos[kTotalFila], valores[kTotalFila], formas[kTotalFila], tipo);
}

}  // namespace quarn
