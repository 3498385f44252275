// The files a validation run reads, seen from its joined results: a joined result that is one of them
// (the same file under another name) must not be written where it stands while they are still read.
#pragma once

#include <string>
#include <vector>

#include "platform/MismoArchivo.h"

namespace quarn {

// The identities of the files a validation run reads: the register `ruta` and those of its pieces
// `ruta` + k (k = 1..`nPiezas`) that exist. Stats each once.
std::vector<IdentidadRuta> identidadesEntradas(const std::string& ruta, long long nPiezas);

// For each of `sufijos`, whether the joined result `ruta` + suffix is the register `ruta`, one of its
// pieces `ruta` + k, or a piece's result `ruta` + k + any of `sufijos` (k = 1..`nPiezas`). Stats each of
// those files once, and none when no joined result exists yet.
std::vector<bool> unidasQueSonEntradas(const std::string& ruta, const std::vector<std::string>& sufijos,
                                       long long nPiezas);

}  // namespace quarn
