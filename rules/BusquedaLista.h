// The search of a code in a code list, shared by every list search of both deliverables (the window
// tables and pair bitsets that stand in for it give the same answers). A list is one text of items
// joined by a separator; a code is searched as a substring of that text, except that a code holding
// the separator spans items, whatever the text search would find, and so is in no list.
#pragma once

#include <optional>
#include <string_view>

namespace quarn {

// The separator of the list text `lista`: its first byte that is neither an ASCII letter nor an ASCII
// digit, or nullopt for a text without one (a single item). REQUIRES: the items are letters and digits.
constexpr std::optional<char> separadorDeLista(std::string_view lista) {
    for (char c : lista) {
        const bool alfanumerico = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!alfanumerico) return c;
    }
    return std::nullopt;
}

// True when `codigo` holds `separador`: a code that can be a member of no list so separated.
constexpr bool tieneSeparador(std::string_view codigo, std::optional<char> separador) {
    if (!separador) return false;
    // Codes are a few bytes long: a plain pass, without a call.
    for (char c : codigo) {
        if (c == *separador) return true;
    }
    return false;
}

// True when `codigo` holds the separator of `lista`, and so is not a member of it.
constexpr bool fueraPorSeparador(std::string_view lista, std::string_view codigo) {
    return tieneSeparador(codigo, separadorDeLista(lista));
}

// The position of `codigo` in the text of `lista`, or -1 when it is not a member. A code without the
// separator is searched as a substring: exact for codes as wide as the items, while a shorter one may
// be found inside an item, and the empty code is found at 0. A code holding the separator gives -1.
constexpr int posicionEnLista(std::string_view lista, std::string_view codigo) {
    const size_t pos = lista.find(codigo);
    // The separator is looked for only in a code the text holds: a search that finds nothing costs what
    // a plain text search does.
    if (pos == std::string_view::npos || fueraPorSeparador(lista, codigo)) return -1;
    return static_cast<int>(pos);
}

}  // namespace quarn
