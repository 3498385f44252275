// Whether two paths name the same file: the file itself, not its spelling. A relative path, "./", a
// second hard link and a symbolic link all lead to the one file they name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace quarn {

// Which file on disk a path leads to: its volume and its number on that volume (Linux: st_dev and
// st_ino; Windows: the volume serial number and the file index). Every path to the same file gives the
// same identity, whatever the file holds (compare VersionArchivo for "same contents").
struct IdentidadEnDisco {
    uint64_t volumen = 0;
    uint64_t indice = 0;
    bool operator==(const IdentidadEnDisco&) const = default;
};

// Hash of an identity, for sets of them.
struct HashIdentidadEnDisco {
    size_t operator()(const IdentidadEnDisco& id) const noexcept {
        return static_cast<size_t>(id.indice * 0x9E3779B97F4A7C15ULL ^ id.volumen);
    }
};

// The identity of the regular file that `ruta` leads to, symbolic links followed; none when it leads
// to no regular file (missing, a folder, a device).
std::optional<IdentidadEnDisco> identidadEnDisco(const std::string& ruta);

// A regular file open as a descriptor: which file it is, and how many bytes it holds.
struct ArchivoAbierto {
    IdentidadEnDisco id;
    uint64_t bytes = 0;
};

// The identity and size of the open file `fd` (a C runtime descriptor on Windows); none when it is not
// a regular file (a folder, a device, a pipe).
std::optional<ArchivoAbierto> identidadAbierta(int fd);

// The path of the file that `ruta` names once its symbolic links are followed, its folder made
// absolute and canonical: the same text for every spelling of one file, whether or not it exists yet (a
// link that leads to no file gives the path the file would be created at). `ruta` when the folder
// cannot be resolved. Resolves anew on every call (ResolucionRutas keeps what it resolved).
std::string rutaFinal(const std::string& ruta);

}  // namespace quarn
