// One pass over a line file in raw blocks that counts its lines as text mode reads them and notes where
// every so many lines start, so that a cut into pieces of whole lines can copy the pieces' bytes without
// reading them again when the text-mode round trip leaves the file unchanged.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ArchivoCrudo.h"

namespace quarn {

// The lines of one file as mapearLineas found them.
struct MapaLineas {
    // Where to note line starts: every `paso` lines (0: nowhere).
    explicit MapaLineas(uint64_t pasoInicios = 0) : paso(pasoInicios) {}

    uint64_t paso;
    // Lines as text mode reads them: every LF before the first 0x1A counts one, bytes after the last
    // LF count one more.
    long long lineas = 0;
    // True when text mode reads every line of the file and writes it back to the same bytes: no 0x1A,
    // every line closed by CR LF with at least one byte before the CR, the file ends with an LF.
    bool limpio = false;
    uint64_t bytes = 0;             // the bytes read
    VersionArchivo version;         // of the file as it was read
    std::vector<uint64_t> inicios;  // only when limpio: inicios[j] is where line (j + 1) * paso starts

    // Where line `numero` (from 1) starts; the file's end for a line past the last.
    // REQUIRES: limpio, and `numero` a multiple of paso or past the last line.
    uint64_t inicio(long long numero) const;
};

// Files at least twice this large are counted by several threads, each over a span of at least this
// many bytes; smaller ones in one pass, where threads would cost more than they save.
inline constexpr uint64_t kTramoMinimoParalelo = uint64_t{16} << 20;

// Reads `entrada` (open, at its start) to its end and fills `mapa` (its `paso` as given). A read
// failure shows in entrada.fallo(); `mapa` then holds what was read up to it. Given the path `entrada`
// was opened from, a file of at least two spans of `tramoMinimo` bytes is counted by several threads,
// with the same result.
void mapearLineas(LecturaCruda& entrada, MapaLineas& mapa, const std::string& ruta = {},
                  uint64_t tramoMinimo = kTramoMinimoParalelo);

}  // namespace quarn
