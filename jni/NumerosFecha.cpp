#include "jni/NumerosFecha.h"

#include <string>
#include <vector>

#include "jni/UtilitariosJni.h"
#include "platform/CNumeros.h"

namespace validadorquarn {

namespace {
// The first `cuantas` "-"-pieces of `fecha` joined, read as an integer.
int piezasUnidas(std::string_view fecha, size_t cuantas) {
    std::vector<std::string_view> piezas;
    splitVistas(fecha, '-', piezas);
    std::string unidas;
    for (size_t i = 0; i < piezas.size() && i < cuantas; ++i) unidas.append(piezas[i]);
    return quarn::cAtoi(unidas);
}
}  // namespace

int anioMes(std::string_view fecha) {
    return piezasUnidas(fecha, 2);
}

int numeroDia(std::string_view fecha) {
    return piezasUnidas(fecha, 3);
}

}  // namespace validadorquarn
