// The inconsistency codes that the row check writes itself, beside the codes that the field checks
// return: each names the finding it marks.
#pragma once

namespace quarn {

// A row with fewer than 33 fields; then the row's only structural finding.
inline constexpr int kCodigoPocosCampos = 999;
// The row's record key stands more than once in the register's table of vouchers.
inline constexpr int kCodigoDuplicado = 218;
// The row's IGV rate is not acceptable.
inline constexpr int kCodigoTasaIgv = 112;
// The voucher is not in the proposal.
inline constexpr int kCodigoFueraDePropuesta = 104;
// The taxable base is below the proposal's.
inline constexpr int kCodigoBaseMenorPropuesta = 114;
// The sum of base, exempt and non-taxed amounts differs from the proposal's.
inline constexpr int kCodigoSumaDistintaPropuesta = 109;
// The total differs from the proposal's.
inline constexpr int kCodigoTotalDistintoPropuesta = 110;
// A credit note voided or rejected outside the proposal.
inline constexpr int kCodigoNotaCreditoAnulada = 106;

}  // namespace quarn
