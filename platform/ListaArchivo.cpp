#include "platform/ListaArchivo.h"

#include <filesystem>
#include <system_error>

namespace quarn {

size_t bytesDeArchivo(const std::string& ruta) {
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(ruta, error);
    return error ? 0 : static_cast<size_t>(bytes);
}

void escribirLineas(TextWriter& salida, std::span<const LineaRepetida> lineas, std::string_view prefijo) {
    for (const LineaRepetida& l : lineas) {
        for (uint64_t i = 0; i < l.veces; ++i) {
            salida.writeRaw(prefijo);
            salida.writeRaw(l.texto);
            salida.writeRaw("\r\n");
        }
    }
}

}  // namespace quarn
