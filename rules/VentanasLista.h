// Constant-time search of a short code in a code-list text, with the very answer of posicionEnLista:
// every window of the text as wide as the code is indexed, except those holding the list's separator.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "rules/BusquedaLista.h"

namespace quarn {

// The first position of every `Ancho`-character window of one list text (1 <= Ancho <= 3), in an open-
// addressing table built once. Immutable after construction: any number of threads may look up at once.
template <size_t Ancho>
class VentanasLista {
    static_assert(Ancho >= 1 && Ancho <= 3, "windows are packed into 24 bits");

  public:
    // Indexes the windows of `lista`, which need not outlive this object.
    explicit VentanasLista(std::string_view lista) {
        size_t capacidad = 16;
        while (capacidad < 2 * lista.size()) capacidad *= 2;
        desplazamiento_ = 32;
        for (size_t c = capacidad; c > 1; c /= 2) --desplazamiento_;
        claves_.assign(capacidad, kVacia);
        posiciones_.assign(capacidad, -1);
        const std::optional<char> separador = separadorDeLista(lista);
        for (size_t i = 0; i + Ancho <= lista.size(); ++i) {
            // A window across items holds the separator, and so does every code it would answer.
            if (tieneSeparador(lista.substr(i, Ancho), separador)) continue;
            const uint32_t clave = empaquetar(lista.data() + i);
            size_t k = ranura(clave);
            while (claves_[k] != kVacia && claves_[k] != clave) k = (k + 1) & (capacidad - 1);
            if (claves_[k] == kVacia) {  // the first occurrence is the one a text search finds
                claves_[k] = clave;
                posiciones_[k] = static_cast<int>(i);
            }
        }
    }

    // posicionEnLista(lista, codigo): -1 when absent. REQUIRES: codigo.size() == Ancho.
    int posicion(std::string_view codigo) const {
        const uint32_t clave = empaquetar(codigo.data());
        for (size_t k = ranura(clave);; k = (k + 1) & (claves_.size() - 1)) {
            if (claves_[k] == clave) return posiciones_[k];
            if (claves_[k] == kVacia) return -1;
        }
    }

  private:
    static constexpr uint32_t kVacia = 0xFFFFFFFFu;  // no window packs to this: it has 32 bits set

    static uint32_t empaquetar(const char* p) {
        uint32_t clave = 0;
        for (size_t i = 0; i < Ancho; ++i) clave = (clave << 8) | static_cast<unsigned char>(p[i]);
        return clave;
    }
    size_t ranura(uint32_t clave) const { return (clave * 0x9E3779B1u) >> desplazamiento_; }

    std::vector<uint32_t> claves_;
    std::vector<int> posiciones_;
    int desplazamiento_ = 28;
};

}  // namespace quarn
