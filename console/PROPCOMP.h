// One proposal row as the proposal lookups return it.
#pragma once

#include <string>

namespace quarn {

// A plain value: a lookup that finds no row returns it as built, with empty texts and zero amounts.
struct PROPCOMP {
    std::string COD_CAR;  // the voucher's record key; empty when no row was found
    double MTO_BI_GRAVADA = 0.0;
    double MTO_EXONERADO = 0.0;
    double MTO_INAFECTO = 0.0;
    double MTO_TOTAL_CP = 0.0;
    std::string COD_ESTADO_COMPROBANTE;
    std::string COD_SITUACION;
    std::string COD_TIPO_CARGA;
};

}  // namespace quarn
