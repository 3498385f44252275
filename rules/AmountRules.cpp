// Amount rules: the written form of an amount and the thirteen checks of fields 14 to 26. Every check
// follows one skeleton; a ReglaMonto holds the choices in which the checks differ.
#include <string>

#include "platform/CNumeros.h"
#include "rules/AnioMes.h"
#include "rules/Catalogo.h"
#include "rules/ValidacionDataArchivoPlano.h"

// validaMonto reads these fields in a fixed order: vacio decides an empty value, notaCredito
// decides a credit note's path, and only then are signo and the length and format tests applied.
struct ValidacionDataArchivoPlano::ReglaMonto {
    // Cero accepts an empty value (0), Obligatorio rejects it with 201, and ObligatorioTipo49
    // gives 201 only when the document type is "49".
    enum class Vacio { Cero, Obligatorio, ObligatorioTipo49 };
    // What a credit note's amount written with a minus sign still has to pass.
    enum class NotaCredito { Acepta, MismoPeriodo, PeriodoAnterior, SinRama };
    // The sign rule for every other document type.
    enum class Signo { SinSigno, Cualquiera, SinSignoSalvoTipo14, SoloCero };

    Vacio vacio;
    bool formatoNuevo;  // decimals required (validarFormatoMontoNuevo)
    NotaCredito notaCredito;
    Signo signo;
    // Used only by pruebaFechasModificadas and by SoloCero; the rules below with code 0 reach
    // neither of them.
    int codigo;  // code of the date tests and of "zero only"
};

namespace {
using Regla = ValidacionDataArchivoPlano::ReglaMonto;
using Vacio = Regla::Vacio;
using NC = Regla::NotaCredito;
using Signo = Regla::Signo;

constexpr Regla kExportacion{Vacio::Cero, false, NC::Acepta, Signo::SinSigno, 0};
constexpr Regla kBIGravada{Vacio::Cero, true, NC::MismoPeriodo, Signo::SinSigno, 230};
// An empty value gives 201; any nonzero amount on a document that is not a credit note gives 232;
// a credit note's amount needs every modified date in an earlier period.
constexpr Regla kDsctoBI{Vacio::Obligatorio, false, NC::PeriodoAnterior, Signo::SoloCero, 232};
constexpr Regla kIGVIPM{Vacio::Cero, true, NC::MismoPeriodo, Signo::Cualquiera, 231};
constexpr Regla kDsctoIGVIPM{Vacio::Obligatorio, false, NC::PeriodoAnterior, Signo::SoloCero, 233};
constexpr Regla kMontoComun{Vacio::Cero, false, NC::Acepta, Signo::SinSignoSalvoTipo14, 0};
constexpr Regla kIVAP{Vacio::ObligatorioTipo49, false, NC::Acepta, Signo::SinSignoSalvoTipo14, 0};
constexpr Regla kOtrosTributos{Vacio::Cero, false, NC::SinRama, Signo::Cualquiera, 0};
constexpr Regla kTotal{Vacio::Obligatorio, false, NC::Acepta, Signo::SinSignoSalvoTipo14, 0};

// Empty date list for the rules whose checks never reach pruebaFechasModificadas; if it did reach
// it, an empty list would return the rule's code.
const std::vector<std::string_view> kSinFechas;

// Types "07" and "87" are the credit notes that take the separate branch of validaMonto.
bool esNotaCredito(std::string_view tipo) {
    return tipo == "07" || tipo == "87";
}

// An empty type is looked up as "-" by posicionTipo, so it counts as known only when that list
// holds "-".
bool esTipoConocido(std::string_view tipoCP) {
    return quarn::posicionTipo(LISTA_COMPROBANTES, tipoCP) >= 0;
}

// Lengths of the integer and decimal parts of a value that matched REGEX_DECIMAL (so it holds at most
// one "."); the decimal length is 0 when there is no ".".
void contarDigitos(std::string_view valor, size_t& enteros, size_t& decimales) {
    // Example: "-12.50" gives punto 3 and decimales 2; cAtof is negative, so enteros drops from 3
    // to 2. "123" gives 3 and 0.
    size_t punto = valor.find('.');
    enteros = punto == std::string_view::npos ? valor.size() : punto;
    decimales = punto == std::string_view::npos ? 0 : valor.size() - punto - 1;
    // A minus sign before a value that reads as zero ("-0.00") stays counted as a digit.
    if (quarn::cAtof(valor) < 0) --enteros;
}
}  // namespace

// Rejects with 203 a non-decimal text, more than 12 integer digits or more than 2 decimals; "5"
// and "5.1" pass.
int ValidacionDataArchivoPlano::validarFormatoMonto(std::string_view valor) const {
    if (!isNumericDecimal(valor)) return 203;
    size_t enteros = 0, decimales = 0;
    contarDigitos(valor, enteros, decimales);
    return enteros > 12 || decimales > 2 ? 203 : 0;
}

// Like validarFormatoMonto but a decimal part is required: "5" gives 203, "5.0" passes.
int ValidacionDataArchivoPlano::validarFormatoMontoNuevo(std::string_view valor) const {
    if (!isNumericDecimal(valor)) return 203;
    size_t enteros = 0, decimales = 0;
    contarDigitos(valor, enteros, decimales);
    return enteros > 12 || decimales > 2 || decimales == 0 ? 203 : 0;
}

// A missing list, or any date that is empty, not 10 characters or invalid, returns `codigo`. With
// `mismoPeriodo` each date's year-month must equal the period; otherwise each must be strictly
// before it. Example: period "202303" and date "15/02/2023" (202302) fail the first test and pass
// the second.
int ValidacionDataArchivoPlano::pruebaFechasModificadas(const std::vector<std::string_view>& fechaEmisionMod,
                                                        std::string_view PER_PERI_TRIBUTA, bool mismoPeriodo,
                                                        int codigo) const {
    if (fechaEmisionMod.empty()) return codigo;
    int periodo = quarn::cAtoi(PER_PERI_TRIBUTA);
    for (std::string_view fecha : fechaEmisionMod) {
        if (utilitario.isNullorEmptyString(fecha) || fecha.size() != 10 || !utilitario.esFechaValida(fecha))
            return codigo;
        int anioMes = quarn::anioMesFecha(fecha);
        if (mismoPeriodo ? anioMes != periodo : anioMes >= periodo) return codigo;
    }
    return 0;
}

// Order of tests: an unknown type passes, then the empty value, then the credit-note branch, then
// zero only, the length, the format and last the sign.
int ValidacionDataArchivoPlano::validaMonto(const ReglaMonto& regla, std::string_view valor,
                                            std::string_view tipoCP,
                                            const std::vector<std::string_view>& fechaEmisionMod,
                                            std::string_view PER_PERI_TRIBUTA) const {
    if (!esTipoConocido(tipoCP)) return 0;

    if (utilitario.isNullorEmptyString(valor)) {
        switch (regla.vacio) {
            case Vacio::Cero:
                return 0;
            case Vacio::Obligatorio:
                return 201;
            case Vacio::ObligatorioTipo49:
                return tipoCP == "49" ? 201 : 0;
        }
    }
    // Deferred so the format is tested only after the length test has passed.
    auto formato = [&] {
        return regla.formatoNuevo ? validarFormatoMontoNuevo(valor) : validarFormatoMonto(valor);
    };
    double monto = quarn::cAtof(valor);

    // A credit note's length limit is 16 characters whatever the sign. When validarDecimales
    // rejects the value under NUM_NEGATIVO, a zero amount still passes and any other gives 221, so
    // only values it accepts reach the date tests.
    if (esNotaCredito(tipoCP) && regla.notaCredito != NC::SinRama) {
        if (valor.size() > 16) return 202;
        if (formato() != 0) return 203;
        if (!validarDecimales(12, 2, valor, NUM_NEGATIVO)) return monto == 0 ? 0 : 221;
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
    // A negative amount is allowed one more character for its minus sign: "123456789012.00" (15)
    // passes, while a 16-character value needs a minus sign.
    if ((monto >= 0 && valor.size() > 15) || (monto < 0 && valor.size() > 16)) return 202;
    if (formato() != 0) return 203;
    // Cualquiera never tests the sign; under SinSignoSalvoTipo14 only type "14" may carry a minus
    // sign, so kMontoComun, kIVAP and kTotal accept negatives for it.
    bool sinSigno =
        regla.signo == Signo::SinSigno || (regla.signo == Signo::SinSignoSalvoTipo14 && tipoCP != "14");
    if (sinSigno && !validarDecimales(12, 2, valor, NUM_POSITIVO)) return 220;
    return 0;
}

int ValidacionDataArchivoPlano::validaValorFacturadoExportacion(std::string_view valor,
                                                                std::string_view tipoCP) const {
    // Export value: empty counts as zero, a credit note passes once its negative form is checked,
    // and every other type must be unsigned.
    return validaMonto(kExportacion, valor, tipoCP, kSinFechas, {});
}

int ValidacionDataArchivoPlano::validaValorBIGravada(std::string_view valor, std::string_view tipoCP,
                                                     const std::vector<std::string_view>& fechaEmisionMod,
                                                     std::string_view PER_PERI_TRIBUTA) const {
    return validaMonto(kBIGravada, valor, tipoCP, fechaEmisionMod, PER_PERI_TRIBUTA);
}

int ValidacionDataArchivoPlano::validaValorDsctoBI(std::string_view valor, std::string_view tipoCP,
                                                   const std::vector<std::string_view>& fechaEmisionMod,
                                                   std::string_view PER_PERI_TRIBUTA) const {
    return validaMonto(kDsctoBI, valor, tipoCP, fechaEmisionMod, PER_PERI_TRIBUTA);
}

int ValidacionDataArchivoPlano::validaValorIGVIPM(std::string_view valor, std::string_view tipoCP,
                                                  const std::vector<std::string_view>& fechaEmisionMod,
                                                  std::string_view PER_PERI_TRIBUTA) const {
    return validaMonto(kIGVIPM, valor, tipoCP, fechaEmisionMod, PER_PERI_TRIBUTA);
}

int ValidacionDataArchivoPlano::validaValorDsctoIGVIPM(std::string_view valor, std::string_view tipoCP,
                                                       const std::vector<std::string_view>& fechaEmisionMod,
                                                       std::string_view PER_PERI_TRIBUTA) const {
    return validaMonto(kDsctoIGVIPM, valor, tipoCP, fechaEmisionMod, PER_PERI_TRIBUTA);
}

int ValidacionDataArchivoPlano::validaValorMtoExonerado(std::string_view valor,
                                                        std::string_view tipoCP) const {
    return validaMonto(kMontoComun, valor, tipoCP, kSinFechas, {});
}

int ValidacionDataArchivoPlano::validaValorMtoInafecto(std::string_view valor,
                                                       std::string_view tipoCP) const {
    return validaMonto(kMontoComun, valor, tipoCP, kSinFechas, {});
}

int ValidacionDataArchivoPlano::validaValorISC(std::string_view valor, std::string_view tipoCP) const {
    return validaMonto(kMontoComun, valor, tipoCP, kSinFechas, {});
}

// Under kIVAP an empty value is rejected only for type "49".
int ValidacionDataArchivoPlano::validaValorBIGravIVAP(std::string_view valor, std::string_view tipoCP) const {
    return validaMonto(kIVAP, valor, tipoCP, kSinFechas, {});
}

int ValidacionDataArchivoPlano::validaValorIVAP(std::string_view valor, std::string_view tipoCP) const {
    return validaMonto(kIVAP, valor, tipoCP, kSinFechas, {});
}

int ValidacionDataArchivoPlano::validaValorICBPER(std::string_view valor, std::string_view tipoCP) const {
    return validaMonto(kMontoComun, valor, tipoCP, kSinFechas, {});
}

int ValidacionDataArchivoPlano::validaValorOtrosTributos(std::string_view valor,
                                                         std::string_view tipoCP) const {
    // kOtrosTributos has no credit-note branch, so credit notes go through the general tests,
    // where any sign is accepted.
    return validaMonto(kOtrosTributos, valor, tipoCP, kSinFechas, {});
}

// Under kTotal an empty value gives 201 for a known type.
int ValidacionDataArchivoPlano::validaValorTotalCP(std::string_view valor, std::string_view tipoCP) const {
    // The total is checked for its form even when the document type is unknown.
    if (!esTipoConocido(tipoCP)) {
        // For an unknown type only the 16-character limit and validarDecimales with NUM_POSNEG
        // apply; any value it rejects gives 203.
        if (valor.size() > 16) return 202;
        return validarDecimales(12, 2, valor, NUM_POSNEG) ? 0 : 203;
    }
    return validaMonto(kTotal, valor, tipoCP, kSinFechas, {});
}
