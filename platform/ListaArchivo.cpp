/*
 * Feeds line lists read from a TextReader into ConteoLineas objects and writes results back out.
 * contarLista counts one file's elements, and tomarLista streams another file against that count,
 * taking one occurrence per element and, when asked, counting the unmatched ones elsewhere. Both
 * work a group at a time so that batched lookups overlap their memory reads.
 */
#include "platform/ListaArchivo.h"

#include <filesystem>
#include <system_error>

#include "platform/MemoriaGrande.h"

namespace quarn {

long long contarLista(TextReader& entrada, FinLista fin, ConteoLineas& conteo) {
    long long elementos = 0;
    recorrerGrupos(entrada, fin, [&](std::span<const std::string_view> grupo) {
        conteo.agregar(grupo);
        elementos += static_cast<long long>(grupo.size());
    });
    return elementos;
}

long long tomarLista(TextReader& entrada, FinLista fin, ConteoLineas& conteo, ConteoLineas* faltantes) {
    long long elementos = 0;
    recorrerGrupos(entrada, fin, [&](std::span<const std::string_view> grupo) {
        // recorrerGrupos hands over at most kMaximoGrupo elements, so these arrays always have
        // room for a group.
        bool tomada[kMaximoGrupo];
        conteo.tomar(grupo, tomada);
        elementos += static_cast<long long>(grupo.size());
        if (faltantes == nullptr) return;
        std::string_view faltan[kMaximoGrupo];
        size_t n = 0;
        for (size_t i = 0; i < grupo.size(); ++i) {
            if (!tomada[i]) faltan[n++] = grupo[i];
        }
        faltantes->agregar(std::span<const std::string_view>(faltan, n));
    });
    return elementos;
}

size_t bytesDeArchivo(const std::string& ruta) {
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(ruta, error);
    // A missing or unreadable file gives 0, which the ConteoLineas constructor takes as no
    // reservation.
    return error ? 0 : static_cast<size_t>(bytes);
}

void escribirLineas(TextWriter& salida, std::span<const LineaRepetida> lineas, std::string_view prefijo) {
    // Sorted lines lie anywhere in their buffer: each is asked for well before it is copied.
    constexpr size_t kAdelanto = 8;
    constexpr size_t kTope = 512;
    for (size_t n = 0; n < lineas.size(); ++n) {
        if (n + kAdelanto < lineas.size()) {
            const std::string_view siguiente = lineas[n + kAdelanto].texto;
            anticiparTramo(siguiente.data(), siguiente.size(), kTope);
        }
        const LineaRepetida& l = lineas[n];
        // A line with veces 3 is written three times, and one with veces 0 is not written at all.
        for (uint64_t i = 0; i < l.veces; ++i) {
            salida.writeRaw(prefijo);
            salida.writeRaw(l.texto);
            salida.writeRaw("\r\n");
        }
    }
}

}  // namespace quarn
