// The library's rules for the identification fields of a register row: declarant (1, 2), period (3),
// dates (5, 6), document type, series and number (7, 8, 9), final number (10) and customer (11, 12,
// 13). Each returns 0 for an acceptable field, else the code of its one finding; none keeps state.
// They read the rule tables, which asignarParametros must have filled. "Empty" means empty once
// blanks, tabs, CRs and LFs are trimmed; lengths count the bytes as received. A field the rule reads as
// a C string (up to its first NUL) is passed so cut by the row check.
#pragma once

#include <string_view>

#include "jni/MontoLeido.h"

namespace quarn::jni {

// Field 1: 201 empty, 202 not 11 long, 203 wrong check digit, 225 not NUM_RUC.
int validaRucDeclarante(std::string_view ruc, std::string_view NUM_RUC);

// Field 2: 201 empty, 202 over 1500 bytes, 227 not NOM_EMPL.
int validaRazonSocial_NombresApellidos(std::string_view nombre, std::string_view NOM_EMPL);

// Field 3: 201 empty, 204 not a YYYYMM period (month of one or two digits), 205 not PER_PERI_TRIBUTA.
int validaPeriodo(std::string_view periodo, std::string_view PER_PERI_TRIBUTA);

// Field 5, YYYY-MM-DD: 201 empty, 202 not 10 long, 206 no calendar date, 207 before the period
// (except type "14"), 208 after the period.
int validaFechaEmision(std::string_view fechaEmision, std::string_view PER_PERI_TRIBUTA,
                       std::string_view codTipoCDP);

// Field 6, YYYY-MM-DD: empty is 0 except for type "14" (201); 202 not 10 long, 209 no calendar date,
// 210 after the period.
int validaFechaVencimiento(std::string_view fechaVencimiento, std::string_view PER_PERI_TRIBUTA,
                           std::string_view codTipoCDP);

// Field 7: 201 empty, 202 not 2 long, 203 not two digits, 211 not in LISTA_COMPROBANTES.
int validaTipoComprobante(std::string_view tipoCP);

// Field 8 by the series row of a listed type: 201 empty and mandatory, 212 length, 213 pattern.
int validaNumSerie(std::string_view numSerie, std::string_view tipoCP);

// Field 9 by the number row of a listed type: 201 empty and mandatory, 215 length, 216 pattern (for
// type "04", eight digits only with the series "E001").
int validaNumCP(std::string_view numCP, std::string_view numSerie, std::string_view tipoCP);

// Field 10 of a listed type: types "00;03;12;13;87" may carry up to 20 bytes (202 above), and "03"
// requires it (201) when the total (field 26) is 700 or more; any other type carries none (202).
int validaNroFinal(std::string_view nroFinal, std::string_view tipoCP, std::string_view mtoTotalCpTxt);
// The same with the total already read.
int validaNroFinal(std::string_view nroFinal, std::string_view tipoCP, const MontoLeido& mtoTotalCp);

// Field 11 of a listed type: 201 empty when the customer is mandatory, 202 not one character, 203 not
// in LIST_COD_TIPO_DOC, or "0" on an optional customer. `tipoCPMod` does not change the result.
int validaTipoDocIdentidad(std::string_view tipoDocIdentidad, std::string_view tipoCP,
                           std::string_view tipoCPMod, std::string_view valFacExpString,
                           std::string_view valTotalCPString, std::string_view nroFinal);
// The same with the export value (field 14) and the total (field 26) already read.
int validaTipoDocIdentidad(std::string_view tipoDocIdentidad, std::string_view tipoCP,
                           const MontoLeido& valFacExp, const MontoLeido& valTotalCP,
                           std::string_view nroFinal);

// Field 12 of a listed type, by the row of its identity-document type: 202 a number without a type or
// of the wrong length, 201 empty, 203 wrong characters or (type "6") a wrong check digit.
int validaNumDocIdentidad(std::string_view numDocIdentidad, std::string_view tipoDocIdentidad,
                          std::string_view tipoCP);

// Field 13 of a listed type: 202 a name without an identity type or over 1500 bytes, 201 empty for a
// known identity type; an unknown type accepts any name.
int validaRazonSocialCliente(std::string_view razonSocial, std::string_view tipoDocIdentidad,
                             std::string_view tipoCP);

}  // namespace quarn::jni
