#include "console/Separadores.h"

#include <bit>
#include <cstdint>
#include <cstring>

// QUARN_SEPARADORES_PORTABLE forces the word-at-a-time path (it is what non-x86 machines run).
#if !defined(QUARN_SEPARADORES_PORTABLE) && (defined(__SSE2__) || defined(_M_X64))
#include <emmintrin.h>
#define QUARN_SEPARADORES_SSE2 1
#endif

namespace quarn {

namespace {

// Stores the position of each mark of `marcas` (one bit per byte, lowest byte first, `ancho` bits per
// byte) while positions are still wanted, and counts every mark.
inline void tomarMarcas(uint64_t marcas, int ancho, size_t base, size_t* pos, int maxPos, int& total) {
    for (; marcas != 0; marcas &= marcas - 1) {
        if (total < maxPos) pos[total] = base + static_cast<size_t>(std::countr_zero(marcas) / ancho);
        ++total;
    }
}

#ifdef QUARN_SEPARADORES_SSE2

constexpr size_t kBloque = 16;

inline __m128i comparar(const char* bloque) {
    return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bloque)), _mm_set1_epi8('|'));
}

// Whole blocks of 16 bytes from `i` on. Once the positions are taken, a compare gives -1 per '|',
// subtracted from per-lane counters (at most 255 rounds) that a sum of absolute differences adds up.
void buscarEnBloques(const char* datos, size_t n, size_t& i, size_t* pos, int maxPos, int& total) {
    for (; total < maxPos && i + kBloque <= n; i += kBloque) {
        tomarMarcas(static_cast<unsigned>(_mm_movemask_epi8(comparar(datos + i))), 1, i, pos, maxPos, total);
    }
    while (i + kBloque <= n) {
        __m128i carriles = _mm_setzero_si128();
        for (int k = 0; k < 255 && i + kBloque <= n; ++k, i += kBloque) {
            carriles = _mm_sub_epi8(carriles, comparar(datos + i));
        }
        const __m128i sumas = _mm_sad_epu8(carriles, _mm_setzero_si128());
        total += _mm_cvtsi128_si32(sumas) + _mm_cvtsi128_si32(_mm_srli_si128(sumas, 8));
    }
}

#else

constexpr size_t kBloque = 8;
constexpr uint64_t kUnos = 0x0101010101010101ULL;
constexpr uint64_t kBajos = 0x7F7F7F7F7F7F7F7FULL;

// Bit 7 of each byte is set exactly where the byte at that place of `bloque` is '|'. The sum cannot
// carry from one byte into the next, so the marks are exact.
inline uint64_t marcas(const char* bloque) {
    uint64_t palabra;
    std::memcpy(&palabra, bloque, 8);
    if constexpr (std::endian::native == std::endian::big) palabra = __builtin_bswap64(palabra);
    const uint64_t x = palabra ^ (kUnos * static_cast<unsigned char>('|'));
    return ~(((x & kBajos) + kBajos) | x | kBajos);
}

// Whole words of 8 bytes from `i` on; once the positions are taken, per-byte counters as above.
void buscarEnBloques(const char* datos, size_t n, size_t& i, size_t* pos, int maxPos, int& total) {
    for (; total < maxPos && i + kBloque <= n; i += kBloque) {
        tomarMarcas(marcas(datos + i) >> 7, 8, i, pos, maxPos, total);
    }
    while (i + kBloque <= n) {
        uint64_t carriles = 0;
        for (int k = 0; k < 255 && i + kBloque <= n; ++k, i += kBloque) carriles += marcas(datos + i) >> 7;
        for (; carriles != 0; carriles >>= 8) total += static_cast<int>(carriles & 0xFF);
    }
}

#endif

}  // namespace

int buscarSeparadores(std::string_view linea, size_t* pos, int maxPos) {
    int total = 0;
    size_t i = 0;
    buscarEnBloques(linea.data(), linea.size(), i, pos, maxPos, total);
    if (i == linea.size()) return total;
    // The last partial block goes through the same path from a copy padded with bytes that are not '|'.
    char resto[kBloque] = {};
    std::memcpy(resto, linea.data() + i, linea.size() - i);
    size_t posResto[kBloque];
    size_t j = 0;
    int enResto = 0;
    buscarEnBloques(resto, kBloque, j, posResto, maxPos - total, enResto);
    for (int k = 0; k < enResto && total + k < maxPos; ++k) pos[total + k] = i + posResto[k];
    return total + enResto;
}

}  // namespace quarn
