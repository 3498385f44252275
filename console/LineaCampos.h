// Building blocks of the "|"-joined result lines: a field builder and the row-field accessor that
// lets the writers treat every row as padded with empty fields.
#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

// Appends fields to one line, a "|" between consecutive fields (none before the first).
class LineaCampos {
  public:
    explicit LineaCampos(size_t reserva) : texto_(propio_) { propio_.reserve(reserva); }
    // Appends the line to the end of `destino`, which keeps what it already holds; texto() is then empty.
    explicit LineaCampos(std::string& destino) : texto_(destino) {}
    LineaCampos(const LineaCampos&) = delete;
    LineaCampos& operator=(const LineaCampos&) = delete;

    // Appends `valor` unchanged as the next field.
    LineaCampos& campo(std::string_view valor) {
        if (primero_) {
            primero_ = false;
        } else {
            texto_.push_back('|');
        }
        texto_.append(valor);
        return *this;
    }
    // Appends `valor` in decimal as the next field.
    LineaCampos& entero(int valor) {
        char buf[16];
        auto res = std::to_chars(buf, buf + sizeof buf, valor);
        return campo(std::string_view(buf, res.ptr - buf));
    }
    // Appends `n` empty fields.
    LineaCampos& vacios(int n) {
        for (int i = 0; i < n; ++i) campo({});
        return *this;
    }
    // Hands over the line built so far.
    std::string texto() && { return std::move(propio_); }

  private:
    std::string propio_;
    std::string& texto_;  // propio_ or the caller's string
    bool primero_ = true;
};

// Row field `k` (from 1); empty when the row has fewer than `k` fields.
inline std::string_view campoFila(const std::vector<std::string_view>& fila, size_t k) {
    return k <= fila.size() ? fila[k - 1] : std::string_view();
}
