// Searching a code list text in one look-up: every rule of a record asks whether its document type
// occurs in one list or another, and most codes are two characters long.
#pragma once

#include <bitset>
#include <string_view>

namespace quarn::jni {

// A list text and one bit for every pair of characters that occurs in it, separators included.
// Immutable after construction: any number of threads may search at once.
class ParesLista {
  public:
    // `lista` must outlive this object.
    explicit ParesLista(std::string_view lista) : lista_(lista) {
        for (size_t i = 0; i + 1 < lista.size(); ++i) pares_.set(clave(lista[i], lista[i + 1]));
    }

    // True when `valor` occurs anywhere in the list text (the empty text always does): the answer of
    // searching the text, by one bit for a two-character value.
    bool contiene(std::string_view valor) const {
        if (valor.size() == 2) return pares_.test(clave(valor[0], valor[1]));
        return lista_.find(valor) != std::string_view::npos;
    }

  private:
    static size_t clave(char a, char b) {
        return static_cast<size_t>(static_cast<unsigned char>(a)) << 8 | static_cast<unsigned char>(b);
    }

    std::string_view lista_;
    std::bitset<65536> pares_;
};

}  // namespace quarn::jni
