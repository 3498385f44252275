/*
 * Works out which joined results of a validation run are the same file as one of its inputs.
 * identidadesEntradas stats the register and its numbered pieces. unidasQueSonEntradas adds each
 * piece's suffixed results to those identities and matches every existing joined result against
 * them.
 */
#include "console/EntradasCorrida.h"

#include <algorithm>
#include <optional>

#include "platform/MismoArchivo.h"

namespace quarn {

// Paths that do not resolve to an identity are skipped, so the vector may be shorter than nPiezas
// + 1.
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
    // No joined result exists yet, so every answer is false and no input is statted.
    if (!algunaExiste) return entradas;
    std::vector<IdentidadRuta> leidas = identidadesEntradas(ruta, nPiezas);
    for (long long k = 1; k <= nPiezas; ++k) {
        for (const std::string& sufijo : sufijos) {
            if (const std::optional<IdentidadRuta> id = identidadRuta(ruta + std::to_string(k) + sufijo))
                leidas.push_back(*id);
        }
    }
    // With suffixes {".a", ".b"} and nPiezas 2, an existing ruta + ".a" that is the file ruta +
    // "2.b" sets entradas[0].
    for (size_t s = 0; s < unidas.size(); ++s)
        entradas[s] = unidas[s] && std::find(leidas.begin(), leidas.end(), *unidas[s]) != leidas.end();
    return entradas;
}

}  // namespace quarn
