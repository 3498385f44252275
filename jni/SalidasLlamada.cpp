#include "jni/SalidasLlamada.h"

#include <optional>

#include "jni/SalidaEstandar.h"

namespace quarn::jni {

bool declararSalidas(quarn::ArchivosLlamada& llamada, std::initializer_list<std::string> rutas) {
    for (const std::string& ruta : rutas) {
        if (const std::optional<quarn::FalloSalida> fallo = llamada.agregarSalida(ruta)) {
            reportarError({fallo->error});
            return false;
        }
    }
    return true;
}

void colocarSalidas(quarn::ArchivosLlamada& llamada, bool exito) {
    if (const std::optional<quarn::FalloSalida> fallo = llamada.colocar(exito)) reportarError({fallo->error});
}

}  // namespace quarn::jni
