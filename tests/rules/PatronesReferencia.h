// The number formats as patterns, the reference the scans of rules/FormaNumero.h are checked against.
// Production recognises these forms without a match, so only the tests compile them.
#pragma once

#include "platform/Regex.h"

namespace quarn {

inline const Regex POSNEG_NUMBER{R"(-?\d{1,12}([\.]\d{1,2})?)"};
inline const Regex NEG_NUMBER{R"(-\d{1,12}([\.]\d{1,2})?)"};
inline const Regex POS_NUMBER{R"(\d{1,12}([\.]\d{1,2})?)"};
inline const Regex NUMBER_TC{R"(\d{1}([\.]\d{1,3})?)"};
inline const Regex REGEX_DECIMAL{R"(^-?[0-9]+(\.[0-9]+)?$)"};

}  // namespace quarn
