// The field builder of the "|"-joined result lines.
#pragma once

#include <charconv>
#include <string>
#include <string_view>

namespace quarn {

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
        return campo(std::string_view(buf, static_cast<size_t>(res.ptr - buf)));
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

}  // namespace quarn
