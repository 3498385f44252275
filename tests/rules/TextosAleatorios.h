// Random texts for the tests that compare a scan with the answer it must give.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarn {

// `cuantos` texts of 0 to `maxLargo` - 1 bytes drawn from `letras`, the same for the same `semilla`.
inline std::vector<std::string> textosAleatorios(std::string_view letras, unsigned maxLargo, int cuantos,
                                                 unsigned semilla) {
    auto siguiente = [&semilla] {
        semilla = semilla * 1103515245u + 12345u;
        return semilla >> 16;
    };
    std::vector<std::string> textos;
    for (int i = 0; i < cuantos; ++i) {
        std::string t(siguiente() % maxLargo, '0');
        for (char& c : t) c = letras[siguiente() % letras.size()];
        textos.push_back(t);
    }
    return textos;
}

}  // namespace quarn
