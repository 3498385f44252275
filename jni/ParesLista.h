// Two-character codes answered in one look-up: every rule of a record asks whether its document type
// occurs in one list or another, and most codes are two characters long.
#pragma once

#include <bitset>
#include <string_view>

#include "platform/Regex.h"
#include "rules/BusquedaLista.h"

namespace quarn::jni {

// A pair of characters as one 16-bit key.
inline size_t clavePar(char a, char b) {
    return static_cast<size_t>(static_cast<unsigned char>(a)) << 8 | static_cast<unsigned char>(b);
}

// A list text and one bit for every pair of characters that occurs in it without the list's separator.
// Immutable after construction: any number of threads may search at once.
class ParesLista {
  public:
    // `lista` must outlive this object.
    explicit ParesLista(std::string_view lista) : lista_(lista) {
        const std::optional<char> separador = quarn::separadorDeLista(lista);
        for (size_t i = 0; i + 1 < lista.size(); ++i) {
            if (!quarn::tieneSeparador(lista.substr(i, 2), separador))
                pares_.set(clavePar(lista[i], lista[i + 1]));
        }
    }

    // True when `valor` is a member of the list (quarn::posicionEnLista; the empty text always is), by
    // one bit for a two-character value.
    bool contiene(std::string_view valor) const {
        if (valor.size() == 2) return pares_.test(clavePar(valor[0], valor[1]));
        return quarn::posicionEnLista(lista_, valor) >= 0;
    }

  private:
    std::string_view lista_;
    std::bitset<65536> pares_;
};

// A pattern's answers for two-character texts, each pair of characters matched once: the document
// types of a register are few. Kept next to one pattern; not for concurrent use, as the library's rules
// are not.
class RespuestasPares {
  public:
    // patron.matches(texto) for a two-character `texto`; `patron` must be the same at every call.
    bool coincide(const quarn::Regex& patron, std::string_view texto) {
        const size_t k = clavePar(texto[0], texto[1]);
        if (!vistos_.test(k)) {
            vistos_.set(k);
            respuestas_.set(k, patron.matches(texto));
        }
        return respuestas_.test(k);
    }

  private:
    std::bitset<65536> vistos_;
    std::bitset<65536> respuestas_;
};

}  // namespace quarn::jni
