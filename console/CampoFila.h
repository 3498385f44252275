// The row-field accessor of the validation run: every row reads as if padded with empty fields.
#pragma once

#include <string_view>
#include <vector>

namespace quarn {

// Row field `k` (from 1); empty when the row has fewer than `k` fields. REQUIRES: k >= 1.
inline std::string_view campoFila(const std::vector<std::string_view>& fila, size_t k) {
    return k <= fila.size() ? fila[k - 1] : std::string_view();
}

}  // namespace quarn
