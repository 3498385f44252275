/*
 * Text helpers for the library's rules: a splitter, character-class scans, date and
 * taxpayer-number tests, and readers of year-month numbers and amounts. The date readers try
 * fechaComun's fixed dddd-dd-dd form first. They fall back to piezasFecha and cAtoi only when that
 * form fails.
 */
#include "jni/UtilitariosJni.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "jni/TablasReglasJni.h"
#include "platform/CNumeros.h"
#include "rules/AnioMes.h"
#include "rules/Catalogo.h"
#include "rules/DigitoVerificador.h"
#include "rules/Utilitario.h"

namespace quarn::jni {

void splitVistas(std::string_view str, char pattern, std::vector<std::string_view>& out) {
    // One pass over the bytes, sixteen at a time where SSE2 is there: the pieces of a record are
    // short, so a search call per piece costs more. The empty text is one empty piece.
    out.clear();
    const char* p = str.data();
    const size_t n = str.size();
    size_t inicio = 0;
    size_t i = 0;
#ifdef __SSE2__
    // Each block of sixteen bytes is compared with the separator at once; the mask has one bit per
    // byte that matched.
    const __m128i buscado = _mm_set1_epi8(pattern);
    for (; i + 16 <= n; i += 16) {
        const __m128i bloque = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        auto marcas = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bloque, buscado)));
        while (marcas != 0) {
            // The lowest set bit is the first separator left in the block, so pieces come out in
            // text order.
            const size_t sep = i + static_cast<size_t>(__builtin_ctz(marcas));
            out.emplace_back(p + inicio, sep - inicio);
            inicio = sep + 1;
            // Clears that bit: marks 0b1010 become 0b1000, and the next separator is at offset 3.
            marcas &= marcas - 1;
        }
    }
#endif
    // Finishes the bytes after the last whole block, or all of them without SSE2, carrying
    // `inicio` over.
    for (; i < n; ++i) {
        if (p[i] == pattern) {
            out.emplace_back(p + inicio, i - inicio);
            inicio = i + 1;
        }
    }
    // The piece after the last separator: "a|b|" gives "a", "b" and "".
    out.emplace_back(p + inicio, n - inicio);
}

std::vector<std::string> split(std::string_view str, char pattern) {
    std::vector<std::string_view> vistas;
    splitVistas(str, pattern, vistas);
    return std::vector<std::string>(vistas.begin(), vistas.end());
}

namespace {

bool esLetra(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool esDigito(char c) {
    return c >= '0' && c <= '9';
}

// `n` digits at `p` as a number; false when one of them is not a digit.
bool digitos(const char* p, size_t n, unsigned& valor) {
    // At most four digits are read, so the value stays far below unsigned's range.
    valor = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!esDigito(p[i])) return false;
        valor = valor * 10 + static_cast<unsigned>(p[i] - '0');
    }
    return true;
}

}  // namespace

bool fechaComun(std::string_view fecha, int& anio, unsigned& mes, unsigned& dia) {
    // Example: "2023-03-15" passes and gives 2023, 3, 15; "2023-3-15" has size 9 and goes to the
    // caller's fallback.
    if (fecha.size() != 10 || fecha[4] != '-' || fecha[7] != '-') return false;
    unsigned a = 0;
    if (!digitos(fecha.data(), 4, a) || !digitos(fecha.data() + 5, 2, mes) ||
        !digitos(fecha.data() + 8, 2, dia)) {
        return false;
    }
    anio = static_cast<int>(a);
    return true;
}

std::string_view hastaNul(std::string_view texto) {
    if (texto.empty()) return texto;
    const void* nul = std::memchr(texto.data(), '\0', texto.size());
    if (nul == nullptr) return texto;
    return texto.substr(0, static_cast<size_t>(static_cast<const char*>(nul) - texto.data()));
}

bool esSoloLetras(std::string_view texto) {
    for (char c : texto) {
        if (!esLetra(c)) return false;
    }
    return true;
}

bool esAlfanumerico(std::string_view texto) {
    for (char c : texto) {
        if (!esLetra(c) && !esDigito(c)) return false;
    }
    return true;
}

bool esNumerico(std::string_view texto) {
    for (char c : texto) {
        if (!esDigito(c)) return false;
    }
    return true;
}

bool esFechaValida(std::string_view fecha) {
    int anio = 0;
    unsigned mes = 0;
    unsigned dia = 0;
    if (!fechaComun(fecha, anio, mes, dia)) {
        std::string_view partes[3];
        // Any count of pieces other than three refuses the date before it is read.
        if (quarn::piezasFecha(fecha, '-', partes) != 3) return false;
        anio = quarn::cAtoi(partes[0]);
        mes = static_cast<unsigned>(quarn::cAtoi(partes[1]));
        dia = static_cast<unsigned>(quarn::cAtoi(partes[2]));
    }
    return Utilitario::esCorrecta(dia, mes, anio);
}

bool esDocumentoValido(std::string_view numDocumento) {
    // Read as a C string: a NUL among the first eleven characters ends it too soon.
    if (hastaNul(numDocumento.substr(0, 11)).size() < 11) return false;
    // Unlike the console program's test, letters are not refused: they count 0, the check digit too.
    const std::string_view numero = numDocumento.substr(0, 11);
    // numero has exactly 11 characters here, so index 10 is its last.
    const char ultimo = numero[10];
    return quarn::digitoVerificadorRuc(numero) == (ultimo >= '0' && ultimo <= '9' ? ultimo - '0' : 0);
}

long long anioMes(std::string_view fecha) {
    int a = 0;
    unsigned m = 0;
    unsigned d = 0;
    // The fast path reads "2023-03-15" as 2023 and 3; numeroAnioMes forms the number from them.
    if (fechaComun(fecha, a, m, d)) return quarn::numeroAnioMes(a, m);
    std::string_view piezas[3];
    // The piece count is ignored: pieces not found stay empty views, which anioMesPiezas receives
    // as they are.
    quarn::piezasFecha(fecha, '-', piezas);
    return quarn::anioMesPiezas(piezas[0], piezas[1]);
}

bool leeNegativo(std::string_view texto) {
    // Example: "-0" contains "-" but reads as 0, so it is not negative.
    if (texto.find('-') == std::string_view::npos) return false;
    return quarn::cAtof(texto) < 0;
}

float leerMontoConSigno(std::string_view texto) {
    // For example, "-12.50" gives -12.5f, while "12,5" or thirteen integer digits give 0, since
    // validarDecimales refuses them.
    if (!Utilitario::validarDecimales(12, 2, texto, NUM_POSNEG)) return 0.0f;
    return static_cast<float>(quarn::cAtof(texto));
}

}  // namespace quarn::jni
