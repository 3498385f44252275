// Text and date utilities shared by every field rule: split, trim, the emptiness test, the digits test,
// the calendar-date test, the line-feed count and the digit-count number-format test.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarn {

// Stateless; any number of threads may call any operation at the same time.
class Utilitario {
  public:
    Utilitario() = default;

    // Pieces of `str` between occurrences of `pattern`, empty pieces kept; an empty `str` gives none.
    std::vector<std::string> split(std::string_view str, char pattern) const;
    // The same pieces as views into `str` (which must outlive them), written into `out`.
    static void splitViews(std::string_view str, char pattern, std::vector<std::string_view>& out);

    // `source` without leading and trailing blanks, tabs, CRs and LFs.
    std::string trim(std::string_view source) const;
    static std::string_view trimView(std::string_view source);

    // True when nothing is left of `cadena` once trimmed.
    static bool isNullorEmptyString(std::string_view cadena) {
        // Asked of nearly every field of every row: a text that starts with anything but a blank is
        // answered without a call.
        return cadena.empty() || (esBlanco(cadena.front()) && trimView(cadena).empty());
    }
    // A blank, tab, CR or LF: the characters a trim removes.
    static bool esBlanco(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

    // True when every character up to the NUL is a decimal digit (the empty text included).
    bool isNumber(const char* texto) const;

    // True when `fechaEmision` is a valid calendar date written day/month/year (pieces read as atoi).
    bool esFechaValida(std::string_view fechaEmision) const;

    // The number of line feeds in `text` at positions 1 and later.
    int contarSaltos(std::string_view text) const;

    // True when `numero` (untrimmed) has 1..`enteros` digits, optionally "." and 1..`decimales`
    // digits, with the sign required by `tipoNumerico` (1 optional minus, 2 minus, 3 none). The
    // amount and exchange-rate test of both deliverables.
    static bool validarDecimales(int enteros, int decimales, std::string_view numero, int tipoNumerico);

    // True when day `d` of month `m` of year `a` exists (year 0 never does). Shared with the JNI
    // library's own date test.
    static bool esCorrecta(unsigned d, unsigned m, int a);

  private:
    static bool esBisiesto(int a);
};

}  // namespace quarn
