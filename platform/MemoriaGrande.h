// Large working arrays (the texts and tables of line sets, their sort keys). Where the system offers
// it, each one is a mapping of its own that the kernel is asked to back with huge pages: filling
// hundreds of megabytes then costs hundreds of page faults rather than tens of thousands, random reads
// over it miss the TLB less, and freeing it hands the memory back at once. Elsewhere, and for small
// arrays, the memory comes from operator new.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace quarn {

// Returns `bytes` of uninitialised memory aligned for any type. Throws std::bad_alloc.
void* reservarMemoriaGrande(std::size_t bytes);
// Releases `p`, returned by reservarMemoriaGrande(`bytes`) with the same `bytes`.
void liberarMemoriaGrande(void* p, std::size_t bytes) noexcept;

// A standard allocator over reservarMemoriaGrande; stateless, so any two compare equal.
template <class T>
struct AsignadorGrande {
    using value_type = T;
    AsignadorGrande() = default;
    template <class U>
    AsignadorGrande(const AsignadorGrande<U>& /*otro*/) noexcept {}

    // Room for `n` objects, uninitialised. Throws std::bad_alloc.
    T* allocate(std::size_t n) {
        if (n > SIZE_MAX / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(reservarMemoriaGrande(n * sizeof(T)));
    }
    // Releases room for `n` objects taken by allocate(`n`).
    void deallocate(T* p, std::size_t n) noexcept { liberarMemoriaGrande(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const AsignadorGrande<U>& /*otro*/) const noexcept {
        return true;
    }
};

// Asks the cache for the bytes at `p` ahead of their use: a hint, with no effect on any result.
inline void anticipar(const void* p) {
    __builtin_prefetch(p);
}

// Asks the cache for the `bytes` bytes from `p` on, at most the first `tope` of them.
inline void anticiparTramo(const char* p, std::size_t bytes, std::size_t tope) {
    constexpr std::size_t kLineaCache = 64;
    for (std::size_t i = 0; i < bytes && i < tope; i += kLineaCache) anticipar(p + i);
}

// A vector whose storage is a large working array.
template <class T>
using VectorGrande = std::vector<T, AsignadorGrande<T>>;

}  // namespace quarn
