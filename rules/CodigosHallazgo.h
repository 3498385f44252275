// The inconsistency codes both deliverables write, one name per code: the codes the field checks
// return, and those the row checks write themselves. Each names the finding it marks; the numbers are
// the ones the result files carry.
#pragma once

namespace quarn {

// Structural findings: the field checks and the row's own structure.

// A required value is empty; in fields 30 to 32 also a modified-document type that is not a known one.
inline constexpr int kCodigoVacio = 201;
// A value of the wrong length, or a list field with too many entries or entries that do not pair up.
inline constexpr int kCodigoLongitud = 202;
// A value of the wrong form: pattern, unknown code, or a taxpayer number with a wrong check digit.
inline constexpr int kCodigoForma = 203;
// The period is not written as year and month.
inline constexpr int kCodigoPeriodoForma = 204;
// The period is not the declared one (`PER_PERI_TRIBUTA`).
inline constexpr int kCodigoPeriodoDistinto = 205;
// A date that is not a calendar date.
inline constexpr int kCodigoFechaInvalida = 206;
// An issue date before the period.
inline constexpr int kCodigoEmisionAnterior = 207;
// A date after the period.
inline constexpr int kCodigoFechaPosterior = 208;
// An unreadable date: not three numeric pieces (console), a due date that is no calendar date (library).
inline constexpr int kCodigoFechaIlegible = 209;
// A due date after the period.
inline constexpr int kCodigoVencimientoPosterior = 210;
// A document type outside the list of allowed types.
inline constexpr int kCodigoTipoNoPermitido = 211;
// A series of the wrong length for its document type.
inline constexpr int kCodigoSerieLongitud = 212;
// A series (or a modified document's number) that does not match its document type's pattern.
inline constexpr int kCodigoSerieForma = 213;
// A document number of the wrong length for its document type.
inline constexpr int kCodigoNumeroLongitud = 215;
// A document number that does not match its document type's pattern.
inline constexpr int kCodigoNumeroForma = 216;
// An exchange rate that is not a positive number of one digit and three decimals.
inline constexpr int kCodigoTipoCambio = 217;
// The row's record key stands more than once in the register's table of vouchers.
inline constexpr int kCodigoDuplicado = 218;
// A negative amount where only positive ones are allowed.
inline constexpr int kCodigoMontoNegativo = 220;
// A credit note's amount that is positive.
inline constexpr int kCodigoNotaCreditoPositiva = 221;
// The customer's identity-document type is not in the list.
inline constexpr int kCodigoTipoDocIdentidad = 223;
// A value where the document type takes none.
inline constexpr int kCodigoValorNoAdmitido = 224;
// The declarant's taxpayer number is not `NUM_RUC`.
inline constexpr int kCodigoRucDistinto = 225;
// The declarant's name is not `NOM_EMPL`.
inline constexpr int kCodigoNombreDistinto = 227;
// A fee receipt given as the document that a credit note modifies.
inline constexpr int kCodigoReciboHonorarios = 228;
// An exchange rate given for the accounting currency.
inline constexpr int kCodigoTipoCambioMonedaContable = 229;
// The taxable base of a credit note whose modified documents are not dated in the period.
inline constexpr int kCodigoBaseFueraDePeriodo = 230;
// The IGV of a credit note whose modified documents are not dated in the period.
inline constexpr int kCodigoIgvFueraDePeriodo = 231;
// A discount on the base: not zero outside a credit note, or a note whose modified documents' dates fail.
inline constexpr int kCodigoDescuentoBase = 232;
// A discount on the IGV: not zero outside a credit note, or a note whose modified documents' dates fail.
inline constexpr int kCodigoDescuentoIgv = 233;
// A modified document issued after the note that modifies it.
inline constexpr int kCodigoModificadoPosterior = 234;
// The customer's taxpayer number (identity-document type 6) has a wrong check digit.
inline constexpr int kCodigoDigitoCliente = 238;
// A row with fewer than 33 fields; then the row's only structural finding.
inline constexpr int kCodigoPocosCampos = 999;

// Functional findings: the amounts against the rate and the proposal.

// The declared IGV differs from the IGV rate times the taxable base (library only).
inline constexpr int kCodigoIgvDistinto = 101;
// The voucher is not in the proposal.
inline constexpr int kCodigoFueraDePropuesta = 104;
// A credit note voided or rejected outside the proposal.
inline constexpr int kCodigoNotaCreditoAnulada = 106;
// The sum of base, exempt and non-taxed amounts differs from the proposal's.
inline constexpr int kCodigoSumaDistintaPropuesta = 109;
// The total differs from the proposal's.
inline constexpr int kCodigoTotalDistintoPropuesta = 110;
// The row's IGV rate is not acceptable.
inline constexpr int kCodigoTasaIgv = 112;
// The taxable base is below the proposal's.
inline constexpr int kCodigoBaseMenorPropuesta = 114;

}  // namespace quarn
