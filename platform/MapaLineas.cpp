#include "platform/MapaLineas.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace quarn {

namespace {

constexpr char kCtrlZ = 0x1A;
constexpr uint64_t kSinPosicion = UINT64_MAX;

constexpr unsigned kMaxHilos = 8;

// The count in one pass over the open file, front to back.
void mapearSecuencial(LecturaCruda& entrada, MapaLineas& mapa) {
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
}

// One span [desde, hasta) of the file as a thread counts it.
struct Tramo {
    uint64_t desde = 0;
    uint64_t hasta = 0;
    long long saltos = 0;                 // LFs before the span's first 0x1A
    uint64_t ultimoSalto = kSinPosicion;  // where the last of them is
    uint64_t ctrlZ = kSinPosicion;        // where the span's first 0x1A is
    bool limpio = true;                   // every such LF closes a line of at least one byte and a CR
    bool fallo = false;
    std::vector<uint64_t> inicios;  // second pass: the noted line starts within the span
};

// Reads the span of `ruta` (the file `original` reads, in blocks of its size) and calls alSalto(posicion,
// limpio) for every LF in it before the first 0x1A, with limpio true when a CR and at least one more byte of
// the same line come before it; notes where that 0x1A is. The two bytes before the span are read for the
// context of a line end at its start. False when the file cannot be read or is not the one counted.
template <class AlSalto>
bool recorrerTramo(const std::string& ruta, const LecturaCruda& original, Tramo& tramo, AlSalto alSalto) {
    LecturaCruda entrada(original.bloque());
    const IdentidadArchivo& identidad = original.identidad();
    if (!entrada.abrir(ruta) || !(entrada.identidad() == identidad)) return false;
    const uint64_t contexto = std::min<uint64_t>(tramo.desde, 2);
    uint64_t pos = tramo.desde - contexto;
    entrada.ubicar(pos);
    char previos[2] = {'\n', '\n'};  // the two bytes before the block; the file's start reads as a line end
    std::string_view bloque;
    while (pos < tramo.hasta && entrada.leer(bloque, tramo.hasta - pos)) {
        const char* datos = bloque.data();
        size_t n = bloque.size();
        const size_t i0 =
            pos < tramo.desde ? static_cast<size_t>(std::min<uint64_t>(n, tramo.desde - pos)) : 0;
        bool fin = false;
        if (const void* z = std::memchr(datos + i0, kCtrlZ, n - i0)) {
            n = static_cast<size_t>(static_cast<const char*>(z) - datos);
            tramo.ctrlZ = pos + n;
            fin = true;
        }
        size_t i = i0;
        while (const void* salto = i < n ? std::memchr(datos + i, '\n', n - i) : nullptr) {
            const size_t lf = static_cast<size_t>(static_cast<const char*>(salto) - datos);
            const char cr = lf >= 1 ? datos[lf - 1] : previos[1];
            const char antesCr = lf >= 2 ? datos[lf - 2] : (lf == 1 ? previos[1] : previos[0]);
            alSalto(pos + lf, cr == '\r' && antesCr != '\n');
            i = lf + 1;
        }
        if (fin) return !entrada.fallo();
        if (n >= 2) {
            previos[0] = datos[n - 2];
            previos[1] = datos[n - 1];
        } else if (n == 1) {
            previos[0] = previos[1];
            previos[1] = datos[0];
        }
        pos += n;
    }
    // A read error, or a file shorter than it was when counting began.
    return !entrada.fallo() && pos >= tramo.hasta;
}

// Runs cuerpo(tramo) for every span, each on its own thread. False when a thread could not start (the
// ones that did are waited for).
template <class Cuerpo>
bool enHilos(std::vector<Tramo>& tramos, Cuerpo cuerpo) {
    std::vector<std::thread> hilos;
    bool iniciados = true;
    for (Tramo& t : tramos) {
        try {
            hilos.emplace_back([&t, &cuerpo] { cuerpo(t); });
        } catch (const std::system_error&) {
            iniciados = false;
            break;
        }
    }
    for (std::thread& h : hilos) h.join();
    return iniciados;
}

// The first pass of one span: its LFs, its cleanliness and its 0x1A.
void contarTramo(const std::string& ruta, const LecturaCruda& original, Tramo& t) {
    t.fallo = !recorrerTramo(ruta, original, t, [&t](uint64_t posicion, bool limpio) {
        ++t.saltos;
        t.ultimoSalto = posicion;
        t.limpio = t.limpio && limpio;
    });
}

// The second pass of one span that starts after `previas` lines: where the noted lines start.
void anotarTramo(const std::string& ruta, const LecturaCruda& original, uint64_t paso, long long previas,
                 Tramo& t) {
    long long lineas = previas;
    t.fallo = !recorrerTramo(ruta, original, t, [&](uint64_t posicion, bool) {
        ++lineas;
        if (static_cast<uint64_t>(lineas + 1) % paso == 0) t.inicios.push_back(posicion + 1);
    });
}

// The count of a large file by several threads over equal spans: a first pass counts, a second (only
// for a clean file whose line starts are asked for) notes the line starts, each span knowing the lines
// before it. Fills `mapa` as the one pass would; false, leaving it for the one pass, when a span could
// not be read or the file changed.
bool mapearEnParalelo(const std::string& ruta, const LecturaCruda& entrada, uint64_t tramoMinimo,
                      MapaLineas& mapa) {
    const IdentidadArchivo identidad = entrada.identidad();
    const unsigned hilos = std::min<unsigned>(kMaxHilos, std::max(1u, std::thread::hardware_concurrency()));
    const uint64_t nTramos = std::min<uint64_t>(hilos, identidad.bytes / std::max<uint64_t>(tramoMinimo, 1));
    if (nTramos < 2 || entrada.posicion() != 0) return false;
    std::vector<Tramo> tramos(static_cast<size_t>(nTramos));
    for (uint64_t k = 0; k < nTramos; ++k) {
        tramos[k].desde = identidad.bytes / nTramos * k;
        tramos[k].hasta = k + 1 == nTramos ? identidad.bytes : identidad.bytes / nTramos * (k + 1);
    }
    if (!enHilos(tramos, [&](Tramo& t) { contarTramo(ruta, entrada, t); })) return false;

    // The spans in order, up to the first 0x1A, where text mode ends the file.
    long long lineas = 0;
    uint64_t inicioLinea = 0;
    uint64_t bytes = identidad.bytes;
    bool limpio = true;
    size_t usados = 0;
    for (const Tramo& t : tramos) {
        if (t.fallo) return false;
        ++usados;
        lineas += t.saltos;
        if (t.saltos > 0) inicioLinea = t.ultimoSalto + 1;
        limpio = limpio && t.limpio;
        if (t.ctrlZ != kSinPosicion) {
            bytes = t.ctrlZ;
            limpio = false;
            break;
        }
    }
    if (bytes > inicioLinea) {
        ++lineas;  // a last line without a line end
        limpio = false;
    }
    tramos.resize(usados);
    if (limpio && mapa.paso > 0) {
        std::vector<long long> previas(tramos.size());
        for (size_t k = 1; k < tramos.size(); ++k) previas[k] = previas[k - 1] + tramos[k - 1].saltos;
        const bool iniciados = enHilos(tramos, [&](Tramo& t) {
            anotarTramo(ruta, entrada, mapa.paso, previas[static_cast<size_t>(&t - tramos.data())], t);
        });
        if (!iniciados) return false;
        for (Tramo& t : tramos) {
            if (t.fallo) return false;
            mapa.inicios.insert(mapa.inicios.end(), t.inicios.begin(), t.inicios.end());
        }
    }
    // The count stands only for the file as it still is.
    LecturaCruda despues;
    if (!despues.abrir(ruta) || !(despues.identidad() == identidad)) return false;
    mapa.lineas = lineas;
    mapa.bytes = bytes;
    mapa.limpio = limpio;
    return true;
}

}  // namespace

uint64_t MapaLineas::inicio(long long numero) const {
    if (numero > lineas) return bytes;
    return inicios[static_cast<size_t>(static_cast<uint64_t>(numero) / paso - 1)];
}

void mapearLineas(LecturaCruda& entrada, MapaLineas& mapa, const std::string& ruta, uint64_t tramoMinimo) {
    mapa.identidad = entrada.identidad();
    mapa.lineas = 0;
    mapa.inicios.clear();
    if (ruta.empty() || !mapearEnParalelo(ruta, entrada, tramoMinimo, mapa)) {
        mapa.lineas = 0;
        mapa.inicios.clear();
        mapearSecuencial(entrada, mapa);
    }
    if (!mapa.limpio) mapa.inicios.clear();
}

}  // namespace quarn
