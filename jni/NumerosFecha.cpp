/*
 * Gets a date's day number from fechaComun's year, month and day when that reading succeeds, and
 * otherwise from the text's "-"-separated pieces.
 */
#include "jni/NumerosFecha.h"

#include "jni/UtilitariosJni.h"
#include "rules/AnioMes.h"

namespace quarn::jni {

long long numeroDia(std::string_view fecha) {
    int anio = 0;
    unsigned mes = 0;
    unsigned dia = 0;
    if (fechaComun(fecha, anio, mes, dia)) return quarn::numeroFechaCompleta(anio, mes, dia);
    std::string_view piezas[3];
    quarn::piezasFecha(fecha, '-', piezas);
    return quarn::fechaCompletaPiezas(piezas[0], piezas[1], piezas[2]);
}

}  // namespace quarn::jni
