#include "platform/MapaLineas.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace quarn {

namespace {

constexpr char kCtrlZ = 0x1A;
constexpr uint64_t kSinPosicion = UINT64_MAX;

constexpr unsigned kMaxHilos = 8;

// One span of the file, what to note in it, and what its scan found.
struct Tramo {
    uint64_t desde = 0;
    uint64_t hasta = kSinPosicion;  // kSinPosicion: to the file's end
    uint64_t paso = 0;              // note where every paso-th line starts (0: nowhere)
    long long previas = 0;          // lines before the span, when line starts are noted

    long long saltos = 0;                 // LFs before the first 0x1A
    uint64_t ultimoSalto = kSinPosicion;  // where the last of them is
    uint64_t fin = 0;                     // where the scan stopped: the span's or file's end, or a 0x1A
    bool ctrlZ = false;                   // a 0x1A stopped it: text mode ends the file there
    bool limpio = true;                   // every LF so far closes a line of at least one byte and a CR
    bool fallo = false;
    std::vector<uint64_t> inicios;  // the noted line starts, while the span is clean
};

// Scans `entrada` from its position (at most two bytes before t.desde: those give the context of a
// line end at the span's start) to t.hasta, its end or its first 0x1A, and fills the results of `t`.
void recorrer(LecturaCruda& entrada, Tramo& t) {
    uint64_t pos = entrada.posicion();
    char previos[2] = {'\n', '\n'};  // the two bytes before the block; the file's start reads as a line end
    std::string_view bloque;
    while (pos < t.hasta && entrada.leer(bloque, t.hasta - pos)) {
        const char* datos = bloque.data();
        size_t n = bloque.size();
        const size_t i0 = pos < t.desde ? static_cast<size_t>(std::min<uint64_t>(n, t.desde - pos)) : 0;
        if (const void* z = std::memchr(datos + i0, kCtrlZ, n - i0)) {
            n = static_cast<size_t>(static_cast<const char*>(z) - datos);
            t.ctrlZ = true;
        }
        size_t i = i0;
        while (const void* salto = i < n ? std::memchr(datos + i, '\n', n - i) : nullptr) {
            const size_t lf = static_cast<size_t>(static_cast<const char*>(salto) - datos);
            const char cr = lf >= 1 ? datos[lf - 1] : previos[1];
            const char antesCr = lf >= 2 ? datos[lf - 2] : (lf == 1 ? previos[1] : previos[0]);
            t.limpio = t.limpio && cr == '\r' && antesCr != '\n';
            ++t.saltos;
            t.ultimoSalto = pos + lf;
            if (t.limpio && t.paso > 0 && static_cast<uint64_t>(t.previas + t.saltos + 1) % t.paso == 0)
                t.inicios.push_back(pos + lf + 1);
            i = lf + 1;
        }
        if (n >= 2) {
            previos[0] = datos[n - 2];
            previos[1] = datos[n - 1];
        } else if (n == 1) {
            previos[0] = previos[1];
            previos[1] = datos[0];
        }
        pos += n;
        if (t.ctrlZ) break;
    }
    t.fin = pos;
}

// Scans span `t` of `ruta` (the file `original` reads) with a reader of its own, in blocks of the
// original's size. Sets t.fallo when the file cannot be read to the span's end or is not the one counted.
void recorrerTramo(const std::string& ruta, const LecturaCruda& original, Tramo& t) {
    LecturaCruda entrada(original.bloque());
    if (!entrada.abrir(ruta) || !(entrada.version() == original.version())) {
        t.fallo = true;
        return;
    }
    entrada.ubicar(t.desde - std::min<uint64_t>(t.desde, 2));
    recorrer(entrada, t);
    t.fallo = entrada.fallo() || (!t.ctrlZ && t.fin < t.hasta);
}

// Fills the lines, bytes and cleanliness of `mapa` from the spans of the file, in order, up to the
// first 0x1A. False when one of those spans could not be read.
bool resumir(const std::vector<Tramo>& tramos, MapaLineas& mapa) {
    long long lineas = 0;
    uint64_t inicioLinea = tramos.front().desde;  // where the last line starts
    uint64_t bytes = inicioLinea;
    bool limpio = true;
    for (const Tramo& t : tramos) {
        if (t.fallo) return false;
        lineas += t.saltos;
        if (t.saltos > 0) inicioLinea = t.ultimoSalto + 1;
        limpio = limpio && t.limpio && !t.ctrlZ;
        bytes = t.fin;
        if (t.ctrlZ) break;
    }
    if (bytes > inicioLinea) {
        ++lineas;  // a last line without a line end
        limpio = false;
    }
    mapa.lineas = lineas;
    mapa.bytes = bytes;
    mapa.limpio = limpio;
    return true;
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

// The count in one pass over the open file, front to back.
void mapearSecuencial(LecturaCruda& entrada, MapaLineas& mapa) {
    std::vector<Tramo> todo(1);
    todo[0].desde = entrada.posicion();
    todo[0].paso = mapa.paso;
    recorrer(entrada, todo[0]);
    resumir(todo, mapa);
    mapa.limpio = mapa.limpio && !entrada.fallo();
    mapa.inicios = std::move(todo[0].inicios);
}

// The count of a large file by several threads over equal spans: a first pass counts, a second (only
// for a clean file whose line starts are asked for) notes the line starts, each span knowing the lines
// before it. Fills `mapa` as the one pass would; false, leaving it for the one pass, when a span could
// not be read or the file changed.
bool mapearEnParalelo(const std::string& ruta, const LecturaCruda& entrada, uint64_t tramoMinimo,
                      MapaLineas& mapa) {
    const uint64_t total = entrada.version().bytes;
    const unsigned hilos = std::min<unsigned>(kMaxHilos, std::max(1u, std::thread::hardware_concurrency()));
    const uint64_t nTramos = std::min<uint64_t>(hilos, total / std::max<uint64_t>(tramoMinimo, 1));
    if (nTramos < 2 || entrada.posicion() != 0) return false;
    std::vector<Tramo> tramos(static_cast<size_t>(nTramos));
    for (uint64_t k = 0; k < nTramos; ++k) {
        tramos[k].desde = total / nTramos * k;
        tramos[k].hasta = k + 1 == nTramos ? total : total / nTramos * (k + 1);
    }
    auto recorrerTodos = [&] { return enHilos(tramos, [&](Tramo& t) { recorrerTramo(ruta, entrada, t); }); };
    if (!recorrerTodos() || !resumir(tramos, mapa)) return false;
    if (mapa.limpio && mapa.paso > 0) {
        // A clean file has no 0x1A: every span counts, and each now knows the lines before it.
        long long previas = 0;
        for (Tramo& t : tramos) {
            Tramo segundo;
            segundo.desde = t.desde;
            segundo.hasta = t.hasta;
            segundo.paso = mapa.paso;
            segundo.previas = previas;
            previas += t.saltos;
            t = std::move(segundo);
        }
        if (!recorrerTodos()) return false;
        for (Tramo& t : tramos) {
            if (t.fallo) return false;
            mapa.inicios.insert(mapa.inicios.end(), t.inicios.begin(), t.inicios.end());
        }
    }
    // The count stands only for the file as it still is.
    LecturaCruda despues;
    return despues.abrir(ruta) && despues.version() == entrada.version();
}

}  // namespace

uint64_t MapaLineas::inicio(long long numero) const {
    if (numero > lineas) return bytes;
    return inicios[static_cast<size_t>(static_cast<uint64_t>(numero) / paso - 1)];
}

void mapearLineas(LecturaCruda& entrada, MapaLineas& mapa, const std::string& ruta, uint64_t tramoMinimo) {
    mapa.version = entrada.version();
    mapa.inicios.clear();
    if (ruta.empty() || !mapearEnParalelo(ruta, entrada, tramoMinimo, mapa)) mapearSecuencial(entrada, mapa);
    if (!mapa.limpio) mapa.inicios.clear();
}

}  // namespace quarn
