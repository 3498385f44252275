// Shared by the fuzz targets: a private scratch folder per process, raw file access and the check that
// stops a run with a message when an invariant breaks.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

// A folder of this process's own in the temporary folder (TMPDIR when set), made on first use, reused
// by every input and removed with its contents when the process exits normally. A run stopped by a
// broken invariant leaves it in place, with the files of the failing input.
inline const std::string& carpeta() {
    struct Carpeta {
        std::string ruta;
        Carpeta() {
            std::string t = (std::filesystem::temp_directory_path() / "quarn-fuzz-XXXXXX").string();
            if (mkdtemp(t.data()) == nullptr) std::abort();
            ruta = t + "/";
        }
        ~Carpeta() {
            std::error_code ec;
            std::filesystem::remove_all(ruta, ec);
        }
    };
    static const Carpeta dir;
    return dir.ruta;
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
