// Fast scan of a register line for its "|" separators: the hot loop of numbering a register.
#pragma once

#include <cstddef>
#include <string_view>

namespace quarn {

// Counts every '|' of `linea` and stores the positions of the first `maxPos` of them, in order, in
// `pos` (which must hold `maxPos` entries). Returns the total count; positions beyond it are unset.
int buscarSeparadores(std::string_view linea, size_t* pos, int maxPos);

}  // namespace quarn
