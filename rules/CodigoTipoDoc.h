// The row of the identity-document rule table for an identity-document type code. Header-only and
// free of other dependencies so that the JNI library can compile it in as well.
#pragma once

#include <string_view>

namespace quarn {

// "0", "1", "4", "6", "7" give their digit, "A".."F" give 10..15; any other text (lower case, "01",
// the empty text) gives -1.
inline int codigoTipoDoc(std::string_view cod) {
    if (cod.size() != 1) return -1;
    char c = cod[0];
    if (c == '0' || c == '1' || c == '4' || c == '6' || c == '7') return c - '0';
    if (c >= 'A' && c <= 'F') return 10 + (c - 'A');
    return -1;
}

}  // namespace quarn
