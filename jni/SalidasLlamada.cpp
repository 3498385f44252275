/*
 * Turns ArchivosLlamada's declaration and placement results into a bool, first reporting any
 * FalloSalida's message on standard error.
 */
#include "jni/SalidasLlamada.h"

#include <optional>

#include "jni/SalidaEstandar.h"

namespace quarn::jni {

bool declararSalidas(quarn::ArchivosLlamada& llamada, std::initializer_list<std::string> rutas) {
    const std::optional<quarn::FalloSalida> fallo = llamada.agregarSalidas(rutas);
    if (fallo) reportarError({fallo->error});
    return !fallo;
}

bool colocarSalidas(quarn::ArchivosLlamada& llamada, bool exito) {
    const std::optional<quarn::FalloSalida> fallo = llamada.colocar(exito);
    if (fallo) reportarError({fallo->error});
    // A failed call returns false whatever colocar reports.
    return exito && !fallo;
}

}  // namespace quarn::jni
