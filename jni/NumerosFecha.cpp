#include "jni/NumerosFecha.h"

#include <string>
#include <vector>

#include "jni/UtilitariosJni.h"
#include "platform/CNumeros.h"

namespace validadorquarn {

int numeroDia(std::string_view fecha) {
    std::vector<std::string_view> piezas;
    splitVistas(fecha, '-', piezas);
    std::string unidas;
    for (std::string_view pieza : piezas) unidas.append(pieza);
    return quarn::cAtoi(unidas);
}

}  // namespace validadorquarn
