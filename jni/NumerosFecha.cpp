#include "jni/NumerosFecha.h"

#include <string>

#include "jni/UtilitariosJni.h"
#include "platform/CNumeros.h"

namespace quarn::jni {

int numeroDia(std::string_view fecha) {
    int anio = 0;
    unsigned mes = 0;
    unsigned dia = 0;
    if (fechaComun(fecha, anio, mes, dia)) return anio * 10000 + static_cast<int>(mes * 100 + dia);
    // Joining the "-"-pieces is dropping every "-".
    char corto[32];
    if (fecha.size() <= sizeof corto) {
        size_t n = 0;
        for (char c : fecha) {
            if (c != '-') corto[n++] = c;
        }
        return quarn::cAtoi(std::string_view(corto, n));
    }
    std::string unidas;
    for (char c : fecha) {
        if (c != '-') unidas += c;
    }
    return quarn::cAtoi(unidas);
}

}  // namespace quarn::jni
