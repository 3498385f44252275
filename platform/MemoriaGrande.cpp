#include "platform/MemoriaGrande.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace quarn {

#if defined(__linux__)

namespace {
constexpr std::size_t kPaginaGrande = std::size_t{2} << 20;
// Below this the array comes from operator new: a mapping of its own would only add system calls.
constexpr std::size_t kMinimoMapeo = std::size_t{4} << 20;

// `bytes` rounded up to whole huge pages.
std::size_t largoMapeo(std::size_t bytes) {
    return (bytes + kPaginaGrande - 1) & ~(kPaginaGrande - 1);
}
}  // namespace

void* reservarMemoriaGrande(std::size_t bytes) {
    if (bytes < kMinimoMapeo) return ::operator new(bytes);
    if (bytes > SIZE_MAX - 2 * kPaginaGrande) throw std::bad_alloc();
    const std::size_t largo = largoMapeo(bytes);
    // One huge page to spare, so the mapping can be trimmed to start on a huge-page boundary.
    void* mapeo =
        mmap(nullptr, largo + kPaginaGrande, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapeo == MAP_FAILED) throw std::bad_alloc();
    char* base = static_cast<char*>(mapeo);
    const auto direccion = reinterpret_cast<std::uintptr_t>(base);
    const std::size_t antes = (kPaginaGrande - direccion % kPaginaGrande) % kPaginaGrande;
    char* alineado = base + antes;
    if (antes > 0) munmap(base, antes);
    munmap(alineado + largo, kPaginaGrande - antes);
    // Only a hint: where the kernel declines, the array has ordinary pages.
    (void)madvise(alineado, largo, MADV_HUGEPAGE);
    return alineado;
}

void liberarMemoriaGrande(void* p, std::size_t bytes) noexcept {
    if (p == nullptr) return;
    if (bytes < kMinimoMapeo) return ::operator delete(p);
    munmap(p, largoMapeo(bytes));
}

#else

void* reservarMemoriaGrande(std::size_t bytes) {
    return ::operator new(bytes);
}

void liberarMemoriaGrande(void* p, std::size_t /*bytes*/) noexcept {
    ::operator delete(p);
}

#endif

}  // namespace quarn
