/*
 * Computes a SHA-256 digest of a text held whole in memory. resumenSha256 passes each full 64-byte
 * block to procesarBloque, which expands it into 64 words and runs 64 rounds over a copy of the
 * eight-word state before adding the copy back. The trailing bytes are padded in a local buffer of
 * one or two blocks and folded the same way. The final state is printed as hexadecimal.
 */
#include "platform/ResumenSha256.h"

#include <array>
#include <cstdint>

namespace quarn {

namespace {

// The 64 round constants of SHA-256; round i adds kConstantes[i].
constexpr std::array<uint32_t, 64> kConstantes = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

constexpr uint32_t rotar(uint32_t x, int n) {
    // Right rotation; every caller passes n from 2 to 25, so neither shift reaches 32, a shift the
    // language leaves undefined.
    return (x >> n) | (x << (32 - n));
}

// Folds one 64-byte block into the state `h`.
void procesarBloque(std::array<uint32_t, 8>& h, const unsigned char* bloque) {
    std::array<uint32_t, 64> w{};
    for (size_t i = 0; i < 16; ++i) {
        // Big-endian: byte 4i becomes the word's high byte.
        w[i] = uint32_t{bloque[4 * i]} << 24 | uint32_t{bloque[4 * i + 1]} << 16 |
               uint32_t{bloque[4 * i + 2]} << 8 | uint32_t{bloque[4 * i + 3]};
    }
    for (size_t i = 16; i < 64; ++i) {
        const uint32_t s0 = rotar(w[i - 15], 7) ^ rotar(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const uint32_t s1 = rotar(w[i - 2], 17) ^ rotar(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::array<uint32_t, 8> v = h;
    for (size_t i = 0; i < 64; ++i) {
        const uint32_t s1 = rotar(v[4], 6) ^ rotar(v[4], 11) ^ rotar(v[4], 25);
        const uint32_t ch = (v[4] & v[5]) ^ (~v[4] & v[6]);
        const uint32_t t1 = v[7] + s1 + ch + kConstantes[i] + w[i];
        const uint32_t s0 = rotar(v[0], 2) ^ rotar(v[0], 13) ^ rotar(v[0], 22);
        const uint32_t maj = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
        const uint32_t t2 = s0 + maj;
        // Moves the eight working words down one place, with new values for the first and fifth.
        v = {t1 + t2, v[0], v[1], v[2], v[3] + t1, v[4], v[5], v[6]};
    }
    for (size_t i = 0; i < 8; ++i) h[i] += v[i];
}

}  // namespace

std::string resumenSha256(std::string_view datos) {
    std::array<uint32_t, 8> h = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    // For 70 bytes, resto is 6 and enteros is 64. The loop folds one block, and the tail block
    // gets 0x80 at index 6 and the bit count 560 in bytes 56 to 63. For 60 bytes, 60 + 9 exceeds
    // 64, so the tail takes two blocks and the length goes in bytes 120 to 127. Empty input gives
    // a single tail block that starts with 0x80.
    const size_t resto = datos.size() % 64;
    const size_t enteros = datos.size() - resto;
    for (size_t i = 0; i < enteros; i += 64)
        procesarBloque(h, reinterpret_cast<const unsigned char*>(datos.data() + i));
    // The rest, a 1 bit, zeros up to 8 bytes short of a block's end, and the length in bits.
    std::array<unsigned char, 128> cola{};
    for (size_t j = 0; j < resto; ++j) cola[j] = static_cast<unsigned char>(datos[enteros + j]);
    cola[resto] = 0x80;
    const size_t largo = resto + 9 <= 64 ? 64 : 128;
    const uint64_t bits = uint64_t{datos.size()} * 8;
    for (size_t j = 0; j < 8; ++j) cola[largo - 1 - j] = static_cast<unsigned char>(bits >> (8 * j));
    for (size_t j = 0; j < largo; j += 64) procesarBloque(h, cola.data() + j);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string r;
    r.reserve(64);
    for (const uint32_t x : h) {
        // Eight digits per word, high nibble first, so the eight words make 64 digits.
        for (int desplazamiento = 28; desplazamiento >= 0; desplazamiento -= 4)
            r.push_back(kHex[(x >> desplazamiento) & 0xf]);
    }
    return r;
}

}  // namespace quarn
