#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/MemoriaGrande.h"

namespace {

// Sizes on both sides of where arrays start to get mappings of their own: every byte can be written
// and read back, and the memory is aligned for any type.
TEST(MemoriaGrande, TamanosAlrededorDelUmbral) {
    constexpr size_t kMiB = size_t{1} << 20;
    for (const size_t bytes : {size_t{1}, size_t{4095}, 4 * kMiB - 1, 4 * kMiB, 4 * kMiB + 1, 6 * kMiB + 3}) {
        auto* p = static_cast<unsigned char*>(quarn::reservarMemoriaGrande(bytes));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u) << bytes;
        std::memset(p, 0xA5, bytes);
        EXPECT_EQ(p[0], 0xA5) << bytes;
        EXPECT_EQ(p[bytes - 1], 0xA5) << bytes;
        quarn::liberarMemoriaGrande(p, bytes);
    }
}

// A vector that grows through the threshold keeps every element.
TEST(MemoriaGrande, VectorCreceSinPerder) {
    quarn::VectorGrande<uint64_t> v;
    const uint64_t n = uint64_t{3} << 20;  // 24 MiB at the end
    for (uint64_t i = 0; i < n; ++i) v.push_back(i * 2654435761u);
    uint64_t distintos = 0;
    for (uint64_t i = 0; i < n; ++i) distintos += v[i] != i * 2654435761u;
    EXPECT_EQ(distintos, 0u);
    quarn::VectorGrande<uint64_t> copia = v;
    EXPECT_EQ(copia, v);
}

}  // namespace
