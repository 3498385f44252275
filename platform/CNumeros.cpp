#include "platform/CNumeros.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "platform/NumeroSimple.h"

namespace quarn {

namespace {
// The white space the "C" locale's isspace knows.
bool esEspacio(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool esDigito(char c) {
    return c >= '0' && c <= '9';
}

bool esHexa(char c) {
    return esDigito(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Skips leading white space and one optional sign; true when the sign was "-".
bool saltarEspacioYSigno(const char*& p, const char* fin) {
    while (p != fin && esEspacio(*p)) ++p;
    if (p == fin || (*p != '+' && *p != '-')) return false;
    return *p++ == '-';
}

// True when [p, fin) starts a hexadecimal number: "0x" or "0X", then a digit, or a "." and a digit.
bool empiezaHexa(const char* p, const char* fin) {
    if (fin - p < 3 || p[0] != '0' || (p[1] != 'x' && p[1] != 'X')) return false;
    if (esHexa(p[2])) return true;
    return p[2] == '.' && fin - p >= 4 && esHexa(p[3]);
}

// Reads the exponent written at [p, fin) after its letter, saturating; 0 when there is none.
long exponenteEscrito(const char* p, const char* fin) {
    bool negativo = p != fin && *p == '-';
    if (p != fin && (*p == '-' || *p == '+')) ++p;
    long e = 0;
    for (; p != fin && esDigito(*p); ++p) {
        if (e < 100000) e = e * 10 + (*p - '0');
    }
    return negativo ? -e : e;
}

// from_chars reports a value too large or too small for a double without giving it; strtod gives
// infinity or zero. The number overflowed when its magnitude is at least one: when its first
// significant digit stands before the point, shifted by the written exponent (in powers of two for
// hexadecimal, where each digit counts four).
double fueraDeRango(const char* p, const char* fin, bool hexa) {
    long posicion = 0;  // position of the first significant digit relative to the point
    bool antesDelPunto = true, hallado = false;
    for (; p != fin; ++p) {
        char c = *p;
        if (c == '.') {
            antesDelPunto = false;
        } else if (hexa ? esHexa(c) : esDigito(c)) {
            if (c != '0') hallado = true;
            if (antesDelPunto && hallado) ++posicion;
            if (!antesDelPunto && !hallado) --posicion;
        } else {
            break;
        }
    }
    bool conExponente = p != fin && (hexa ? (*p == 'p' || *p == 'P') : (*p == 'e' || *p == 'E'));
    long exponente = conExponente ? exponenteEscrito(p + 1, fin) : 0;
    long magnitud = (hexa ? posicion * 4 : posicion) + exponente;
    return magnitud > 0 ? HUGE_VAL : 0.0;
}

// Reads the unsigned number at [p, fin) as strtod does into `valor`; false when there is none.
bool leerSinSigno(const char* p, const char* fin, double& valor) {
    if (p != fin && (*p == '-' || *p == '+')) return false;  // from_chars would take a second sign
    bool hexa = empiezaHexa(p, fin);
    const char* desde = hexa ? p + 2 : p;
    auto res = std::from_chars(desde, fin, valor, hexa ? std::chars_format::hex : std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        valor = fueraDeRango(desde, fin, hexa);
        return true;
    }
    return res.ec == std::errc();
}
}  // namespace

int cAtoi(std::string_view text) {
    int simple;
    if (leerEnteroSimple(text, simple)) return simple;
    const char* p = text.data();
    const char* fin = p + text.size();
    bool negativo = saltarEspacioYSigno(p, fin);
    // Accumulates until past the int range; strtoll's own saturation then clamps to the same ends.
    long long valor = 0;
    for (; p != fin && esDigito(*p); ++p) {
        if (valor <= INT_MAX) valor = valor * 10 + (*p - '0');
    }
    if (negativo) valor = -valor;
    if (valor > INT_MAX) return INT_MAX;
    if (valor < INT_MIN) return INT_MIN;
    return static_cast<int>(valor);
}

double cAtof(std::string_view text) {
    double simple;
    if (leerDecimalSimple(text, simple)) return simple;
    const char* p = text.data();
    const char* fin = p + text.size();
    bool negativo = saltarEspacioYSigno(p, fin);
    double valor = 0.0;
    // Nothing read gives +0.0, even after a "-", as strtod does.
    if (!leerSinSigno(p, fin, valor)) return 0.0;
    return negativo ? -valor : valor;
}

std::string formatoF(double value) {
    // to_chars is locale-independent and exactly rounded, as the C runtime's "%f" is.
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 6);
    if (res.ec != std::errc()) return "0.000000";
    return std::string(buf, res.ptr);
}

}  // namespace quarn
