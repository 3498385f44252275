#include "platform/MapaLineas.h"

#include <cstring>
#include <string_view>

namespace quarn {

uint64_t MapaLineas::inicio(long long numero) const {
    if (numero > lineas) return bytes;
    return inicios[static_cast<size_t>(static_cast<uint64_t>(numero) / paso - 1)];
}

void mapearLineas(LecturaCruda& entrada, MapaLineas& mapa) {
    constexpr char kCtrlZ = 0x1A;
    mapa.identidad = entrada.identidad();
    mapa.lineas = 0;
    mapa.inicios.clear();
    bool limpio = true;
    uint64_t base = entrada.posicion();
    uint64_t inicioLinea = base;  // where the line being read starts
    char anterior = '\n';         // the byte before the block (none yet: as after a line end)
    std::string_view bloque;
    while (entrada.leer(bloque)) {
        bool fin = false;
        if (const void* z = std::memchr(bloque.data(), kCtrlZ, bloque.size())) {
            // Text mode ends the file here.
            bloque = bloque.substr(0, static_cast<size_t>(static_cast<const char*>(z) - bloque.data()));
            limpio = false;
            fin = true;
        }
        const char* datos = bloque.data();
        const size_t n = bloque.size();
        size_t i = 0;
        while (const void* salto = i < n ? std::memchr(datos + i, '\n', n - i) : nullptr) {
            const size_t lf = static_cast<size_t>(static_cast<const char*>(salto) - datos);
            const uint64_t posicion = base + lf;
            if (limpio) {
                const char cr = lf > 0 ? datos[lf - 1] : anterior;
                limpio = cr == '\r' && posicion - inicioLinea >= 2;
            }
            ++mapa.lineas;
            inicioLinea = posicion + 1;
            if (limpio && mapa.paso > 0 && static_cast<uint64_t>(mapa.lineas + 1) % mapa.paso == 0)
                mapa.inicios.push_back(inicioLinea);
            i = lf + 1;
        }
        if (n > 0) anterior = datos[n - 1];
        base += n;
        if (fin) break;
    }
    if (base > inicioLinea) {
        ++mapa.lineas;  // a last line without a line end
        limpio = false;
    }
    mapa.bytes = base;
    mapa.limpio = limpio && !entrada.fallo();
    if (!mapa.limpio) mapa.inicios.clear();
}

}  // namespace quarn
