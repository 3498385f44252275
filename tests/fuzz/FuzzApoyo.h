// Shared by the fuzz targets: a private scratch folder per process, raw file access and the check that
// stops a run with a message when an invariant breaks.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

// A folder of this process's own under /tmp, made on first use and reused by every input.
inline const std::string& carpeta() {
    static const std::string dir = [] {
        std::string t = "/tmp/quarn-fuzz-XXXXXX";
        if (mkdtemp(t.data()) == nullptr) std::abort();
        return t + "/";
    }();
    return dir;
}

// Writes exactly `size` bytes of `data` to `ruta`, replacing it.
inline void escribir(const std::string& ruta, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(ruta.c_str(), "wb");
    if (f == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    if (std::fclose(f) != 0) std::abort();
}

// The exact bytes of `ruta` (empty when it cannot be read).
inline std::string leer(const std::string& ruta) {
    std::string bytes;
    std::FILE* f = std::fopen(ruta.c_str(), "rb");
    if (f == nullptr) return bytes;
    char buf[1 << 14];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
    std::fclose(f);
    return bytes;
}

// Stops the run with `que` on standard error when `cumple` is false: libFuzzer keeps the input.
inline void exigir(bool cumple, const char* que) {
    if (cumple) return;
    std::fprintf(stderr, "invariant broken: %s\n", que);
    std::abort();
}

// The number of `c` in `texto`.
inline size_t contar(std::string_view texto, char c) {
    size_t n = 0;
    for (char x : texto) n += x == c;
    return n;
}

}  // namespace fuzz
