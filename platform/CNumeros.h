// Number conversions that behave as the "C" locale's, whatever locale the process (or a Java host)
// has set: reading as atoi/atof do, writing as "%f" does.
#pragma once

#include <string>
#include <string_view>

namespace quarn {

// Reads `text` as atoi does: leading white space, an optional sign, the longest run of digits; 0 when
// there is none. Out-of-range values clamp to INT_MIN/INT_MAX, as the Windows runtime does.
int cAtoi(std::string_view text);

// Reads `text` as atof does in the "C" locale: leading white space, then the longest prefix that is a
// decimal or hexadecimal floating number, "inf" or "nan"; 0.0 when there is none.
double cAtof(std::string_view text);

// Writes `value` as printf("%f") does in the "C" locale: fixed notation with six decimals.
std::string formatoF(double value);

}  // namespace quarn
