#include "rules/AnioMes.h"

#include <string>

#include "platform/CNumeros.h"

namespace quarn {

int anioMesFecha(std::string_view fecha) {
    std::string_view piezas[3];
    size_t inicio = 0;
    for (auto& pieza : piezas) {
        if (inicio > fecha.size()) break;
        size_t fin = fecha.find('/', inicio);
        if (fin == std::string_view::npos) fin = fecha.size();
        pieza = fecha.substr(inicio, fin - inicio);
        inicio = fin + 1;
    }
    // Joined as texts, not added as numbers: a month written "3" makes 20233, as the period would be.
    std::string anioMes;
    anioMes.reserve(piezas[2].size() + piezas[1].size());
    anioMes.append(piezas[2]).append(piezas[1]);
    return cAtoi(anioMes);
}

}  // namespace quarn
