#include "rules/Utilitario.h"

#include "platform/CNumeros.h"
#include "platform/Regex.h"
#include "rules/AnioMes.h"
#include "rules/FormaNumero.h"

namespace quarn {

namespace {
constexpr unsigned arrayDiasMes[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
}  // namespace

std::vector<std::string> Utilitario::split(std::string_view str, char pattern) const {
    std::vector<std::string_view> views;
    splitViews(str, pattern, views);
    return std::vector<std::string>(views.begin(), views.end());
}

void Utilitario::splitViews(std::string_view str, char pattern, std::vector<std::string_view>& out) {
    out.clear();
    if (str.empty()) return;
    size_t start = 0;
    for (;;) {
        size_t sep = str.find(pattern, start);
        if (sep == std::string_view::npos) {
            out.push_back(str.substr(start));
            return;
        }
        out.push_back(str.substr(start, sep - start));
        start = sep + 1;
    }
}

std::string_view Utilitario::trimView(std::string_view source) {
    size_t first = 0;
    size_t last = source.size();
    while (first < last && esBlanco(source[first])) ++first;
    while (last > first && esBlanco(source[last - 1])) --last;
    return source.substr(first, last - first);
}

std::string Utilitario::trim(std::string_view source) const {
    return std::string(trimView(source));
}

bool Utilitario::isNumber(const char* texto) const {
    for (; *texto != '\0'; ++texto) {
        if (*texto < '0' || *texto > '9') return false;
    }
    return true;
}

bool Utilitario::esBisiesto(int a) {
    return (a % 4 == 0 && a % 100 != 0) || a % 400 == 0;
}

bool Utilitario::esCorrecta(unsigned d, unsigned m, int a) {
    if (a == 0) return false;
    if (d == 0 || d > 31) return false;
    if (m == 0 || m > 12) return false;
    if (m == 2 && d > 29) return false;
    if (d > arrayDiasMes[m - 1]) return false;
    if (m == 2 && d == 29 && !esBisiesto(a)) return false;
    return true;
}

bool Utilitario::esFechaValida(std::string_view fechaEmision) const {
    FechaDigitos fecha;
    if (leerFechaDigitos(fechaEmision, fecha)) return esCorrecta(fecha.dia, fecha.mes, fecha.anio);
    // The pieces of a split on "/", found in place: every row checks a date, and a vector of pieces
    // would cost an allocation each time.
    const size_t p1 = fechaEmision.find('/');
    if (p1 == std::string_view::npos) return false;
    const size_t p2 = fechaEmision.find('/', p1 + 1);
    if (p2 == std::string_view::npos || fechaEmision.find('/', p2 + 1) != std::string_view::npos)
        return false;
    auto dia = static_cast<unsigned>(quarn::cAtoi(fechaEmision.substr(0, p1)));
    auto mes = static_cast<unsigned>(quarn::cAtoi(fechaEmision.substr(p1 + 1, p2 - p1 - 1)));
    int anio = quarn::cAtoi(fechaEmision.substr(p2 + 1));
    return esCorrecta(dia, mes, anio);
}

int Utilitario::contarSaltos(std::string_view text) const {
    int count = 0;
    size_t pos = 0;
    for (;;) {
        size_t nl = text.find('\n', pos + 1);
        if (nl == std::string_view::npos) return count;
        ++count;
        pos = nl;
    }
}

namespace {
// The text of the pattern validarDecimales describes, for digit counts the plain scan does not cover.
std::string patronDecimales(int enteros, int decimales, int tipoNumerico) {
    std::string e = std::to_string(enteros);
    std::string d = std::to_string(decimales);
    switch (tipoNumerico) {
        case 1:
            return "-?\\d{1," + e + "}([\\.]\\d{1," + d + "})?";
        case 2:
            return "-\\d{1," + e + "}([\\.]\\d{1," + d + "})?";
        case 3:
            return "\\d{1," + e + "}([\\.]\\d{1," + d + "})?";
        default:
            return {};
    }
}
}  // namespace

bool Utilitario::validarDecimales(int enteros, int decimales, std::string_view numero, int tipoNumerico) {
    if (isNullorEmptyString(numero)) return false;
    if (tipoNumerico < 1 || tipoNumerico > 3) return false;  // the empty pattern, refused above
    // Counts of 1 to 65535 (the largest repeat count a pattern may hold) give a valid pattern.
    constexpr int kMaxRepeticion = 65535;
    if (enteros >= 1 && decimales >= 1 && enteros <= kMaxRepeticion && decimales <= kMaxRepeticion) {
        // What the pattern "-?\d{1,E}([\.]\d{1,D})?" matches, found by a scan instead of a match.
        const quarn::SignoForma signo = tipoNumerico == 1   ? quarn::SignoForma::Opcional
                                        : tipoNumerico == 2 ? quarn::SignoForma::Obligatorio
                                                            : quarn::SignoForma::Sin;
        return quarn::tieneFormaNumero(numero, signo, static_cast<size_t>(enteros),
                                       static_cast<size_t>(decimales));
    }
    // Other counts make a pattern that is invalid or reads its braces literally: keep its answer.
    return quarn::coincideCacheado(patronDecimales(enteros, decimales, tipoNumerico), numero);
}

}  // namespace quarn
