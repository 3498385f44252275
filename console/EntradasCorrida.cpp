#include "console/EntradasCorrida.h"

#include <optional>

#include "platform/MismoArchivo.h"

namespace quarn {

namespace {

// Marks every joined result whose identity is that of the file `ruta`.
void marcar(const std::string& ruta, const std::vector<std::optional<IdentidadRuta>>& unidas,
            std::vector<bool>& entradas) {
    const std::optional<IdentidadRuta> id = identidadRuta(ruta);
    if (!id) return;
    for (size_t s = 0; s < unidas.size(); ++s) {
        if (unidas[s] == id) entradas[s] = true;
    }
}

}  // namespace

std::vector<IdentidadRuta> identidadesEntradas(const std::string& ruta, long long nPiezas) {
    std::vector<IdentidadRuta> identidades;
    if (const std::optional<IdentidadRuta> id = identidadRuta(ruta)) identidades.push_back(*id);
    for (long long k = 1; k <= nPiezas; ++k) {
        if (const std::optional<IdentidadRuta> id = identidadRuta(ruta + std::to_string(k)))
            identidades.push_back(*id);
    }
    return identidades;
}

std::vector<bool> unidasQueSonEntradas(const std::string& ruta, const std::vector<std::string>& sufijos,
                                       long long nPiezas) {
    std::vector<bool> entradas(sufijos.size(), false);
    std::vector<std::optional<IdentidadRuta>> unidas;
    bool algunaExiste = false;
    for (const std::string& sufijo : sufijos) {
        unidas.push_back(identidadRuta(ruta + sufijo));
        algunaExiste = algunaExiste || unidas.back().has_value();
    }
    if (!algunaExiste) return entradas;
    marcar(ruta, unidas, entradas);
    for (long long k = 1; k <= nPiezas; ++k) {
        const std::string pieza = ruta + std::to_string(k);
        marcar(pieza, unidas, entradas);
        for (const std::string& sufijo : sufijos) marcar(pieza + sufijo, unidas, entradas);
    }
    return entradas;
}

}  // namespace quarn
