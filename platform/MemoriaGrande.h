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

// A vector whose storage is a large working array.
template <class T>
using VectorGrande = std::vector<T, AsignadorGrande<T>>;

}  // namespace quarn
