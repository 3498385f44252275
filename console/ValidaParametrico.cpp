// The "valida-parametrico" functionality: argument checks of the validation run.
#include <cstdio>

#include "console/Funcionalidades.h"

Resultado ejecutarValidaParametrico(const Contexto& ctx) {
    ctx.log.debug("valida-parametrico :inicia ");
    if (ctx.argumentos.size() < 4) {
        ctx.log.debug("ERROR:Ingrese la carpeta la ruta y origen");
        std::fputs("ERROR:Ingrese la carpeta la ruta y origen ", stdout);
        return -1;
    }
    // The validation run (count, cut, dispatcher, joins) is not part of this build yet: say so rather
    // than end as if the register had been validated.
    static const char kNoDisponible[] = "ERROR:La validacion parametrica no esta disponible en esta version";
    ctx.log.debug(kNoDisponible);
    std::fprintf(stderr, "%s\n", kNoDisponible);
    return -1;
}
