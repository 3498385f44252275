// The modulo-11 check digit of a taxpayer number, shared by the console program's and the library's
// taxpayer-number tests (which differ in what they accept around it).
#pragma once

#include <string_view>

namespace quarn {

// The check digit (0..9) of the first ten characters of `numero`; a character that is not an ASCII
// digit counts 0. REQUIRES: numero.size() >= 10.
inline int digitoVerificadorRuc(std::string_view numero) {
    constexpr int kPesos[10] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int suma = 0;
    for (size_t i = 0; i < 10; ++i) {
        const char c = numero[i];
        suma += (c >= '0' && c <= '9' ? c - '0' : 0) * kPesos[i];
    }
    int digito = 11 - suma % 11;
    if (digito > 9) digito -= 10;
    return digito;
}

}  // namespace quarn
