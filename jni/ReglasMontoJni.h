// The library's rules for the amount fields 14 to 26 of a register row. Every rule is a free function
// without state: 0 when the field is acceptable, otherwise the inconsistency code of its one finding.
// They read the process-wide lists and tables, which must not change while a rule runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "jni/MontoLeido.h"

namespace quarn::jni {

// Field 14, the invoiced export value: the common amount rule. Codes 202, 203, 221.
int validaValorFacturadoExportacion(const std::string& valor, const std::string& tipoCP);
// Field 15, the taxable base: a credit note's negative base needs every modified-document date
// (field 29, split on ",") in the period `PER_PERI_TRIBUTA`. Codes 202, 203, 221, 230.
int validaValorBIGravada(const std::string& valor, const std::string& tipoCP,
                         const std::vector<std::string>& fechaEmisionMod,
                         const std::string& PER_PERI_TRIBUTA);
// Field 16, the discount on the base: only a credit note may carry one, and its modified documents must
// not be dated before the period. Codes 202, 203, 221, 232.
int validaValorDsctoBI(const std::string& valor, const std::string& tipoCP,
                       const std::vector<std::string>& fechaEmisionMod, const std::string& PER_PERI_TRIBUTA);
// Field 17, the IGV or IPM amount: as field 15, with 231 for the dates. Codes 202, 203, 221, 231.
int validaValorIGVIPM(const std::string& valor, const std::string& tipoCP,
                      const std::vector<std::string>& fechaEmisionMod, const std::string& PER_PERI_TRIBUTA);
// Field 18, the discount on the IGV or IPM: as field 16, with 233 for the dates. Codes 202, 203, 221, 233.
int validaValorDsctoIGVIPM(const std::string& valor, const std::string& tipoCP,
                           const std::vector<std::string>& fechaEmisionMod,
                           const std::string& PER_PERI_TRIBUTA);
// Fields 19 (exempt), 20 (non-taxed), 21 (ISC), 24 (ICBPER), 25 (other taxes) and 26 (total): the common
// amount rule. Codes 202, 203, 221.
int validaValorMtoExonerado(const std::string& valor, const std::string& tipoCP);
int validaValorMtoInafecto(const std::string& valor, const std::string& tipoCP);
int validaValorISC(const std::string& valor, const std::string& tipoCP);
int validaValorICBPER(const std::string& valor, const std::string& tipoCP);
int validaValorOtrosTributos(const std::string& valor, const std::string& tipoCP);
int validaValorTotalCP(const std::string& valor, const std::string& tipoCP);
// Fields 22 (IVAP base) and 23 (IVAP amount): the common amount rule, but an empty value is 201 for
// document type "49". Codes 201, 202, 203, 221.
int validaValorBIGravIVAP(const std::string& valor, const std::string& tipoCP);
int validaValorIVAP(const std::string& valor, const std::string& tipoCP);

// The modified-document dates as views.
using FechasMod = std::vector<std::string_view>;

// The same rules on an amount the row check has already read: the same codes for the same texts.
namespace leido {
int validaValorFacturadoExportacion(const MontoLeido& valor, std::string_view tipoCP);
int validaValorBIGravada(const MontoLeido& valor, std::string_view tipoCP, const FechasMod& fechaEmisionMod,
                         std::string_view PER_PERI_TRIBUTA);
int validaValorDsctoBI(const MontoLeido& valor, std::string_view tipoCP, const FechasMod& fechaEmisionMod,
                       std::string_view PER_PERI_TRIBUTA);
int validaValorIGVIPM(const MontoLeido& valor, std::string_view tipoCP, const FechasMod& fechaEmisionMod,
                      std::string_view PER_PERI_TRIBUTA);
int validaValorDsctoIGVIPM(const MontoLeido& valor, std::string_view tipoCP, const FechasMod& fechaEmisionMod,
                           std::string_view PER_PERI_TRIBUTA);
int validaValorMtoExonerado(const MontoLeido& valor, std::string_view tipoCP);
int validaValorMtoInafecto(const MontoLeido& valor, std::string_view tipoCP);
int validaValorISC(const MontoLeido& valor, std::string_view tipoCP);
int validaValorICBPER(const MontoLeido& valor, std::string_view tipoCP);
int validaValorOtrosTributos(const MontoLeido& valor, std::string_view tipoCP);
int validaValorTotalCP(const MontoLeido& valor, std::string_view tipoCP);
int validaValorBIGravIVAP(const MontoLeido& valor, std::string_view tipoCP);
int validaValorIVAP(const MontoLeido& valor, std::string_view tipoCP);

}  // namespace leido

}  // namespace quarn::jni
