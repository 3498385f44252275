// The console program's rule library: one check per register field, the IGV-rate check, the
// comparisons with the proposal and the record key. Rules hold no state; the process-wide tables and
// patterns they consult are read-only once asignarParametros has run, so threads share them freely.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/CantidadDecimal.h"
#include "rules/Utilitario.h"

namespace quarn {

struct PartesNumero;

class ValidacionDataArchivoPlano {
  public:
    ValidacionDataArchivoPlano() = default;

    // --- Record key and taxpayer-number check digit ---

    // True for eight digits, or eleven digits whose last is the modulus-11 check digit of the first ten.
    bool esDocumentoValido(const char* numDocumento) const;
    // The 27-character key: taxpayer number (11), type (2), series (4), number (10), each left-padded
    // with "0" and cut to its width keeping its last characters.
    std::string generarCodCar(std::string_view numRuc, std::string_view codCp, std::string_view numSerie,
                              std::string_view numCp) const;
    static constexpr size_t kLargoCodCar = 27;
    // The same key written into `texto`, without an allocation; the view is of `texto`.
    std::string_view generarCodCar(char (&texto)[kLargoCodCar], std::string_view numRuc,
                                   std::string_view codCp, std::string_view numSerie,
                                   std::string_view numCp) const;

    // --- Rule tables and lookups ---

    // Fills LISTA_COMPROBANTES_SERIE, LISTA_COMPROBANTES_NUMCP (41 document types each) and
    // LISTA_DOC_IDENTIDAD (11 identity-document types); other rows stay empty. Writes the same texts on
    // every call. REQUIRES: no rule runs on another thread meanwhile.
    void asignarParametros();

    // --- Declarant, period and dates ---

    // Field 1: 201 empty, 202 not 11 characters, 225 not `numRuc`, 203 bad check digit, else 0.
    int validaRucDeclarante(std::string_view ruc, std::string_view numRuc) const;
    // Field 2: 201 empty, 202 longer than 1500, else 0 (any characters); `nomEmpl` is not consulted.
    int validaRazonSocial_NombresApellidos(std::string_view nombre, std::string_view nomEmpl) const;
    // Field 3: 201 empty, 202 longer than 6, 204 not year and month, 205 not `perPeriTributa`, else 0.
    int validaPeriodo(std::string_view periodo, std::string_view perPeriTributa) const;
    // Field 5 (day/month/year): 201, 202, 206 not a date, 209 non-digit piece, 207/208 before/after the
    // period; a type "14" voucher issued outside the period passes unless its due date is outside too.
    int validaFechaEmision(std::string_view fechaEmision, std::string_view fechaVencimiento,
                           std::string_view perPeriTributa, std::string_view codTipoCDP) const;
    // Field 6: empty is 0 (201 for type "14"); 202 not 10 characters; 209 not three digit pieces; 210
    // when a type "14" voucher issued outside the period falls due after it; else 0.
    int validaFechaVencimiento(std::string_view fechaVencimiento, std::string_view fechaEmision,
                               std::string_view perPeriTributa, std::string_view codTipoCDP) const;

    // --- Document type, series, number and final number ---

    // Field 7: 201 empty, 202 not 2 characters, 203 not two digits, 211 not an allowed type (the
    // narrower list when `isIncluido`), else 0. Once the form tests pass, sets *esCompro to the type's
    // position in the list in force (-1 when absent); on 201..203 leaves it unchanged.
    // REQUIRES: `esCompro` points to the row's int, which the row check sets to -1 first.
    int validaTipoComprobante(std::string_view tipoCP, bool isIncluido, int* esCompro) const;
    // Field 8: 0 while *esCompro (as validaTipoComprobante left it) is negative; else by the type's
    // series row: 201 empty and mandatory, 212 wrong length, 213 no match with the row's pattern for
    // `isIncluido`, else 0.
    int validaNumSerie(std::string_view numSerie, std::string_view tipoCP, bool isIncluido,
                       const int* esCompro) const;
    // Field 9: 0 for a type outside the allowed list or without a row; else 201 empty, 215 wrong
    // length, 216 wrong format (type "04": NUMERICO8 after a series starting with "E", else NUMERICO7;
    // other types: digits), else 0.
    int validaNumCP(std::string_view numCP, std::string_view numSerie, std::string_view tipoCP,
                    bool isIncluido) const;
    // Field 10: 0 for a type outside the allowed list; for types that take a final number 202 when
    // longer than 20; for the others 224 when given; else 0. `mtoTotalCpTxt` changes nothing.
    int validaNroFinal(std::string_view nroFinal, std::string_view tipoCP, bool isIncluido,
                       std::string_view mtoTotalCpTxt) const;

    // --- Customer identity ---

    // Fields 11 to 13 apply only to a document type of LISTA_COMPROBANTES (LISTA_PARA_INCLUIDO when
    // `isIncluido`); the customer may be left out for some types, a positive export value, a receipt
    // "03"/"12" under 700 or a range of vouchers (`nroFinal`). `tipoCPMod` changes no result.

    // Field 11: 0, 201 (empty while required), 202 (not one character) or 223 (not in LIST_COD_TIPO_DOC).
    int validaTipoDocIdentidad(std::string_view tipoDocIdentidad, std::string_view tipoCP,
                               std::string_view tipoCPMod, std::string_view valFacExpString,
                               std::string_view valTotalCPString, std::string_view nroFinal,
                               bool isIncluido) const;
    // Field 12: 0, 201, 202 (length by the rule of the identity-document type, or more than 15 when
    // the customer is optional), 203 (form) or 238 (check digit of a type "6" number).
    int validaNumDocIdentidad(std::string_view numDocIdentidad, std::string_view tipoDocIdentidad,
                              std::string_view tipoCP, std::string_view tipoCPMod,
                              std::string_view valFacExpString, std::string_view valTotalCPString,
                              std::string_view nroFinal, bool isIncluido) const;
    // Field 13: 0, 201 (empty while required), 202 (more than 1500 bytes) or 203.
    int validaRazonSocialCliente(std::string_view razonSocial, std::string_view tipoDocIdentidad,
                                 std::string_view tipoCP, std::string_view tipoCPMod,
                                 std::string_view valFacExpString, std::string_view valTotalCPString,
                                 std::string_view nroFinal, bool isIncluido) const;

    // Whether the customer rules apply to `tipoCP` (kClienteNoAplica when not) and, if so, whether the
    // customer is required: what fields 11 to 13 share, so that a row check computes it once.
    enum { kClienteNoAplica, kClienteOpcional, kClienteRequerido };
    int clienteRequerido(std::string_view tipoCP, std::string_view valFacExpString,
                         std::string_view valTotalCPString, std::string_view nroFinal, bool isIncluido) const;
    // As above, reusing `otraLista`, the answer already computed for the same row under the other list.
    int clienteRequerido(int otraLista, std::string_view tipoCP, std::string_view valFacExpString,
                         std::string_view valTotalCPString, std::string_view nroFinal, bool isIncluido) const;
    // Fields 11 to 13 as above, given the row's `cliente` (clienteRequerido); the three checks above
    // delegate here.
    int validaTipoDocIdentidad(std::string_view tipoDocIdentidad, int cliente) const;
    int validaNumDocIdentidad(std::string_view numDocIdentidad, std::string_view tipoDocIdentidad,
                              int cliente) const;
    int validaRazonSocialCliente(std::string_view razonSocial, int cliente) const;

  private:
    // True when the voucher may leave its customer out. REQUIRES: `tipoCP` is not empty.
    bool isTipoDocOpcional(std::string_view tipoCP, std::string_view valFacExpString,
                           std::string_view valTotalCPString, std::string_view nroFinal) const;
    // The value of an amount written in the signed-amount form, else 0.
    double montoOCero(std::string_view monto) const;

  public:
    // --- Amounts ---

    // 0 when `valor` is a decimal number with at most 12 integer digits and 2 decimals, else 203.
    int validarFormatoMonto(std::string_view valor) const;
    // As validarFormatoMonto, and one or two decimals are required.
    int validarFormatoMontoNuevo(std::string_view valor) const;

    // Fields 14 to 26, each 0 or an inconsistency code (202 length, 203 form, 220 sign, 221 positive
    // amount of a credit note, 201 empty where required). A document type outside LISTA_COMPROBANTES
    // gives 0, except for the total, whose form is still checked. Fields 15 to 18 take the issue dates
    // of the modified documents (field 29 split on ",") and the period: a credit note's negative
    // amount must refer to documents of the period (15, 17: 230, 231) or of an earlier one (16, 18:
    // 232, 233); for other types fields 16 and 18 must read as zero.
    int validaValorFacturadoExportacion(std::string_view valor, std::string_view tipoCP) const;
    int validaValorBIGravada(std::string_view valor, std::string_view tipoCP,
                             const std::vector<std::string_view>& fechaEmisionMod,
                             std::string_view PER_PERI_TRIBUTA) const;
    int validaValorDsctoBI(std::string_view valor, std::string_view tipoCP,
                           const std::vector<std::string_view>& fechaEmisionMod,
                           std::string_view PER_PERI_TRIBUTA) const;
    int validaValorIGVIPM(std::string_view valor, std::string_view tipoCP,
                          const std::vector<std::string_view>& fechaEmisionMod,
                          std::string_view PER_PERI_TRIBUTA) const;
    int validaValorDsctoIGVIPM(std::string_view valor, std::string_view tipoCP,
                               const std::vector<std::string_view>& fechaEmisionMod,
                               std::string_view PER_PERI_TRIBUTA) const;
    int validaValorMtoExonerado(std::string_view valor, std::string_view tipoCP) const;
    int validaValorMtoInafecto(std::string_view valor, std::string_view tipoCP) const;
    int validaValorISC(std::string_view valor, std::string_view tipoCP) const;
    int validaValorBIGravIVAP(std::string_view valor, std::string_view tipoCP) const;
    int validaValorIVAP(std::string_view valor, std::string_view tipoCP) const;
    int validaValorICBPER(std::string_view valor, std::string_view tipoCP) const;
    int validaValorOtrosTributos(std::string_view valor, std::string_view tipoCP) const;
    int validaValorTotalCP(std::string_view valor, std::string_view tipoCP) const;
    // The thirteen checks above over one row's fields 14 to 26 (`montos[0]` to `montos[12]`), their
    // codes in `codigos` in the same order, with the document type looked up once for all of them.
    void validaMontosFila(const std::string_view* montos, std::string_view tipoCP,
                          const std::vector<std::string_view>& fechaEmisionMod,
                          std::string_view PER_PERI_TRIBUTA, int* codigos) const;
    // As above, given each amount as read once for the row: `valores[k]` is what leerMonto
    // (rules/LecturaMonto.h) gives for `montos[k]`, `formas[k]` what quarn::partesNumero gives.
    void validaMontosFila(const std::string_view* montos, const double* valores, const PartesNumero* formas,
                          std::string_view tipoCP, const std::vector<std::string_view>& fechaEmisionMod,
                          std::string_view PER_PERI_TRIBUTA, int* codigos) const;

    // The choices in which the amount checks differ (defined with them).
    struct ReglaMonto;
    // What the amount checks read of the document type (defined with them).
    struct TipoMonto;

  private:
    // The skeleton shared by the amount checks; `monto` is leerMonto(valor), `partes` partesNumero(valor).
    int validaMonto(const ReglaMonto& regla, std::string_view valor, double monto, const PartesNumero& partes,
                    const TipoMonto& tipo, const std::vector<std::string_view>& fechaEmisionMod,
                    std::string_view PER_PERI_TRIBUTA) const;
    // The form test of validarFormatoMonto (`nuevo`: of validarFormatoMontoNuevo), given the scan of
    // the text (quarn::partesNumero) and the value atof reads from it.
    int formatoMonto(const PartesNumero& partes, double monto, bool nuevo) const;
    // Field 26's check, given its type, leerMonto(valor) and partesNumero(valor).
    int validaTotal(std::string_view valor, double monto, const PartesNumero& partes,
                    const TipoMonto& tipo) const;
    // 0 when every date of a non-empty list is a valid date of the period (`mismoPeriodo`) or of an
    // earlier one; else `codigo`.
    int pruebaFechasModificadas(const std::vector<std::string_view>& fechaEmisionMod,
                                std::string_view PER_PERI_TRIBUTA, bool mismoPeriodo, int codigo) const;

  public:
    // --- Currency and exchange rate ---

    // Field 27: 0, 201 (empty), 202 (not three bytes) or 203 (not in LISTA_COD_MONEDAS).
    int validaMoneda(std::string_view moneda) const;
    // Field 28: 0 or 201, 202, 203, 217 (a minus sign), 229 (a rate for the accounting currency). A
    // currency that is empty gives 201, one outside LISTA_COD_MONEDAS 0.
    int validaTipoCambio(std::string_view tipoCambio, std::string_view moneda,
                         std::string_view modenaContabilidad) const;
    // 0 when `valor` is a decimal number of one integer digit and three decimals, else 203.
    int validarFormatoTipoCambio(std::string_view valor) const;

    // --- Modified documents, project and free fields ---

    // Fields 29 to 32 are comma-separated lists (at most 1500 entries) read position by position. For a
    // type of LISTA_COMPROBANTES other than "07", "08", "87" and "88" they must be empty (224); types
    // outside the list give 0. Each list rule returns the first positive result of its entry rule.

    // Field 29: 201, 202, or the first of validaFechaEmisionModUni; 0 when `fechaEmision` is empty.
    int validaFechaEmisionMod(std::string_view fechaEmisionMod, std::string_view fechaEmision,
                              std::string_view tipoCP, std::string_view PER_PERI_TRIBUTA) const;
    // One date: 202 (not ten bytes), 206 (no date), 208 (after the period), 234 (after `fechaEmision`).
    int validaFechaEmisionModUni(std::string_view fechaEmisionMod, std::string_view fechaEmision,
                                 std::string_view PER_PERI_TRIBUTA) const;
    // Field 30: 201, 202 (also when it has not as many entries as field 29), or validaTipoCpModUni's.
    int validaTipoCpMod(std::string_view tipoCpMod, std::string_view tipoCp,
                        std::string_view fechaEmisionMod) const;
    // One type: 201 (unknown), 202 (not two bytes), 228 (a fee receipt "02" modified by a "07").
    int validaTipoCpModUni(std::string_view tipoCpMod, std::string_view tipoCp) const;
    // Field 31: 201, 202 (also when it has not as many entries as field 30), or validaNumSerieModUni's.
    int validaNumSerieMod(std::string_view numSerie, std::string_view tipoCP, std::string_view tipoCPMod,
                          bool isIncluido) const;
    // One series, by the series rule of its type `tipoCPMod`: 201, 202 or 213; 0 for an unknown type.
    int validaNumSerieModUni(std::string_view numSerie, std::string_view tipoCPMod, bool isIncluido) const;
    // Field 32: 202 (also when fields 30, 31 and 32 differ in entries), or validaNumCPModUni's.
    int validaNumCPMod(std::string_view numCP, std::string_view tipoCP, std::string_view tipoCPMod,
                       std::string_view numSerieMod) const;
    // One number, by the number rule of its type `tipoCPMod`: 201, 202 or 213; 0 for an unknown type.
    int validaNumCPModUni(std::string_view numCP, std::string_view tipoCPMod,
                          std::string_view numSerieMod) const;
    // Field 33: 0 when empty, 202 above 50 bytes, 203 for anything but ASCII letters and digits.
    int validaIdProyecto(std::string_view idProyecto) const;
    // One free field: 0 when empty, 202 above 200 bytes, 203 when it holds "|" or "/".
    int validaCLU(std::string_view clu) const;

    // --- IGV rate ---

    // The row's IGV-rate check on fields 15, 16, 17, 18 and 21 (texts; an empty one counts 0) and the
    // run's CIIU and ESTABTRIBU: the rate text ("0", "0.10", "0.18" or a stability rate with six
    // decimals), ";", then "-" when the rate is accepted, else the amount to record with finding 112.
    std::string validaFuncional_cod112(std::string_view biGravado, std::string_view dsctoBi,
                                       std::string_view mtoIgv, std::string_view mtoDescIgv,
                                       std::string_view isc, std::string_view CIIU,
                                       std::string_view ESTABTRIBU) const;
    // As above, given the five amounts as leerCantidad (rules/LecturaMonto.h) reads their texts.
    std::string validaFuncional_cod112(const Cantidad& biGravado, const Cantidad& dsctoBi,
                                       const Cantidad& mtoIgv, const Cantidad& mtoDescIgv,
                                       const Cantidad& isc, std::string_view CIIU,
                                       std::string_view ESTABTRIBU) const;
    // "rate;code;amount" for the row's amounts: the code is "112" or "-"; the amount is "0" or a number
    // written as "%f" writes it (meaningful only with the code "112").
    std::string validaIncIGV(double campo17, double campo18, double campo15, double campo16, double campo21,
                             std::string_view CIIU, std::string_view ESTABTRIBU) const;
    // The rate the amounts imply: IGV over base plus ISC for a sale, discount on the IGV over discount
    // on the base plus ISC for a discount (a zero divisor counts 1), and 0 when both pairs hold amounts.
    double obtieneTasa(double campo17, double campo18, double campo15, double campo16, double campo21) const;
    // "rate;code;amount" for a rate `tasaIGV` other than 0, by the activity code and the stability flag;
    // with the code "112" the amount is the expected IGV minus the declared one.
    std::string validadestabilidadyCIUU(double tasaIGV, double campo17, double campo18, double campo15,
                                        double campo16, double campo21, std::string_view CIIU,
                                        std::string_view ESTABTRIBU) const;
    // "rate;code" of the band holding `tasaIGV` for the reduced-rate activities "5510" and "5610"
    // (caso1) and for any other (caso2); "0;-" outside every band.
    std::string caso1(double tasaIGV) const;
    std::string caso2(double tasaIGV) const;

    // --- Comparisons with the proposal ---

    // Proposal's taxable base minus the file's (field 15; empty counts 0) written as "%f" does when the
    // proposal's is greater; else the empty text.
    std::string validaFuncional_cod114(std::string_view baseImpGravaArchivo,
                                       double baseImpGravaRegistrada) const;
    // Proposal's sum minus the file's base + exempt + non-taxed amounts (fields 15, 19, 20) written as
    // "%f" does when the difference exceeds 5.0; else the empty text.
    std::string validaFuncional_cod109(std::string_view biGravadaArchivo,
                                       std::string_view mtoExoneradoArchivo,
                                       std::string_view mtoInafectoArchivo, double sumPropuesta) const;
    // Proposal's total minus the file's (field 26) written as "%f" does when the difference exceeds 5.0;
    // else the empty text.
    std::string validaFuncional_cod110(std::string_view mtoTotalArchivo, double mtoTotalBD) const;

    Utilitario utilitario;

  private:
    // --- private helpers of the rule tables ---

    // The private helpers the rules share; each is a free function of rules/ (quarn::codigoTipoDoc,
    // coincidePatronNombrado, tieneFormaFija, esNumeroDecimal), where tests reach them.
    // The row of LISTA_DOC_IDENTIDAD for an identity-document type code, or -1.
    int getCodigoTipoDoc(std::string_view cod) const;
    // Whole-text match of `numSerie` (any value) against the catalogue pattern named `valor`; false
    // when no pattern has that name.
    bool validaExpresion(std::string_view numSerie, std::string_view valor) const;
    // Fixed number-format test of `numero` as received: `tipoNumerico` 1 POSNEG_NUMBER, 2 NEG_NUMBER,
    // 3 POS_NUMBER, 4 NUMBER_TC; false for other selectors and empty values. `enteros` and
    // `decimales` are not consulted.
    bool validarDecimales(int enteros, int decimales, std::string_view numero, int tipoNumerico) const;
    // Whole-text match of `texto` against REGEX_DECIMAL.
    bool isNumericDecimal(std::string_view texto) const;
};

}  // namespace quarn
