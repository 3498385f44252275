#include "platform/CNumeros.h"

#include <locale.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>

#include "platform/NumeroSimple.h"

namespace quarn {

namespace {
// A "C" locale object, created once; glibc's *_l conversions take it explicitly, so the process
// locale never leaks into the numbers we read.
locale_t cLocale() {
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return loc;
}

// The conversions need a NUL-terminated text; short texts avoid the heap.
template <typename F>
auto withCString(std::string_view text, F f) {
    char small[128];
    if (text.size() < sizeof small) {
        text.copy(small, text.size());
        small[text.size()] = '\0';
        return f(small);
    }
    std::string copy(text);
    return f(copy.c_str());
}
}  // namespace

int cAtoi(std::string_view text) {
    int simple;
    if (leerEnteroSimple(text, simple)) return simple;
    return withCString(text, [](const char* s) {
        long long v = strtoll_l(s, nullptr, 10, cLocale());
        if (v > INT_MAX) return INT_MAX;
        if (v < INT_MIN) return INT_MIN;
        return static_cast<int>(v);
    });
}

double cAtof(std::string_view text) {
    double simple;
    if (leerDecimalSimple(text, simple)) return simple;
    return withCString(text, [](const char* s) { return strtod_l(s, nullptr, cLocale()); });
}

std::string formatoF(double value) {
    // to_chars is locale-independent and exactly rounded, as the C runtime's "%f" is.
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 6);
    if (res.ec != std::errc()) return "0.000000";
    return std::string(buf, res.ptr);
}

}  // namespace quarn
