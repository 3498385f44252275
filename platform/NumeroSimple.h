// The plain written forms of numbers ("-123", "4521.07") read without the C library's conversions:
// the fast path of cAtoi and cAtof for the forms that fill a register's numeric fields.
#pragma once

#include <cstdint>
#include <string_view>

namespace quarn {

// When the whole of `texto` is an optional "-", 1 to 15 digits in all and optionally one "." between
// digits, stores in `valor` exactly what strtod returns for it and returns true; otherwise returns false
// and leaves `valor` alone. Exact because such a value is an integer below 2^53 divided by a power of ten
// below 10^23, both exact doubles, and IEEE division rounds correctly, as strtod does.
bool leerDecimalSimple(std::string_view texto, double& valor);

// The pieces of a text leerDecimalSimple accepts: its digits read as one integer (below 10^15), how
// many of them stand before the "." and after it (0 without one) and whether it starts with "-".
struct PartesDecimal {
    uint64_t mantisa;
    int enteros;
    int decimales;
    bool negativo;
};

// As leerDecimalSimple, also storing the pieces of `texto` in `partes` when it returns true: one scan
// gives both the double and the exact decimal of an amount.
bool leerDecimalSimple(std::string_view texto, double& valor, PartesDecimal& partes);

// When the whole of `texto` is an optional "-" and 1 to 9 digits, stores its value in `valor` and
// returns true (what atoi returns for it); otherwise returns false and leaves `valor` alone.
bool leerEnteroSimple(std::string_view texto, int& valor);

}  // namespace quarn
