#include "platform/ConteoLineas.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstring>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

namespace quarn {

namespace {

constexpr unsigned kBitsIniciales = 10;
constexpr uint64_t kIndice = 0xFFFFFFFFu;
constexpr size_t kLargoSupuesto = 32;  // bytes a line is supposed to take, line end included

uint64_t leer64(const unsigned char* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

uint64_t leer32(const unsigned char* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Folds the 128-bit product of two words: every input bit reaches every output bit.
uint64_t mezclar(uint64_t a, uint64_t b) {
    const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
    return static_cast<uint64_t>(p) ^ static_cast<uint64_t>(p >> 64);
}

// A key unknown outside the process, so no input can be prepared to make its lines collide.
uint64_t claveAleatoria(std::random_device& azar) {
    const uint64_t reloj = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const uint64_t alto = azar();
    return mezclar((alto << 32 | azar()) ^ 0x9E3779B97F4A7C15u, reloj ^ 0xC2B2AE3D27D4EB4Fu) | 1u;
}

// The 8 bytes of `t` from `d` on as a big-endian number (missing bytes are 0), so that numbers compare
// as the bytes do.
uint64_t palabraDesde(std::string_view t, size_t d) {
    uint64_t v = 0;
    if (t.size() >= d + 8) {
        std::memcpy(&v, t.data() + d, sizeof v);
    } else if (t.size() > d) {
        unsigned char b[8] = {};
        std::memcpy(b, t.data() + d, t.size() - d);
        std::memcpy(&v, b, sizeof v);
    }
    if constexpr (std::endian::native == std::endian::little) return __builtin_bswap64(v);
    return v;
}

// A line during the sort: its next 8 bytes, where it is among the lines sorted, and how many bytes
// remain from there (9 standing for more than 8). 16 bytes when the position fits 32 bits.
template <class Posicion>
struct Clave {
    uint64_t palabra;
    Posicion posicion;
    uint32_t resto;
    bool operator<(const Clave& o) const {
        return palabra != o.palabra ? palabra < o.palabra : resto < o.resto;
    }
    bool empata(const Clave& o) const { return palabra == o.palabra && resto == o.resto; }
};

struct Tramo {
    size_t inicio, largo, profundidad;
};

// Groups at least this large are sorted by their bytes (a radix sort), smaller ones by comparisons.
constexpr size_t kMinimoPorDigitos = 1024;

// Sorts `c[0, n)` as operator< does, with a stable radix sort from the least significant digit: the
// `resto`, then the word's bytes from the lowest. A digit all the keys share costs no pass. `apoyo`
// has room for n keys.
template <class K>
void ordenarPorDigitos(K* c, size_t n, K* apoyo) {
    constexpr unsigned kDigitos = 9;
    // Digit 0 is the `resto` (at most 9), digit k the word's byte k - 1 counted from the lowest.
    auto digito = [](const K& x, unsigned k) -> size_t {
        return k == 0 ? x.resto : (x.palabra >> (8 * (k - 1))) & 0xFF;
    };
    std::vector<std::array<size_t, 256>> cuentas(kDigitos);
    for (size_t i = 0; i < n; ++i) {
        ++cuentas[0][c[i].resto];
        uint64_t p = c[i].palabra;
        for (unsigned k = 1; k < kDigitos; ++k, p >>= 8) ++cuentas[k][p & 0xFF];
    }
    K* origen = c;
    K* destino = apoyo;
    for (unsigned k = 0; k < kDigitos; ++k) {
        std::array<size_t, 256>& inicio = cuentas[k];
        if (inicio[digito(origen[0], k)] == n) continue;
        size_t suma = 0;
        for (size_t& v : inicio) suma += std::exchange(v, suma);
        for (size_t i = 0; i < n; ++i) destino[inicio[digito(origen[i], k)]++] = origen[i];
        std::swap(origen, destino);
    }
    if (origen != c) std::copy(origen, origen + n, c);
}

// How far ahead of its key the sort asks for a line's entry, and for its text: far enough that the
// reads of many keys overlap instead of waiting for memory one after the other.
constexpr size_t kAdelantoEntrada = 32;
constexpr size_t kAdelantoTexto = 16;

// Sorts 8 bytes at a time: the keys live next to each other, so comparisons read no line; only
// groups that still tie after their 8 bytes are read further. Work is linear in the bytes that
// tell the lines apart; an explicit stack keeps long shared prefixes off the call stack.
// `textos.texto(p)` is the text at position p; `textos.entrada(p)` what must be read to find it.
template <class Posicion, class Textos>
void ordenarClaves(const Textos& textos, VectorGrande<Clave<Posicion>>& claves) {
    std::vector<Tramo> pendientes{{0, claves.size(), 0}};
    VectorGrande<Clave<Posicion>> apoyo;  // room for the radix sort, taken at its first use
    while (!pendientes.empty()) {
        const Tramo t = pendientes.back();
        pendientes.pop_back();
        Clave<Posicion>* c = claves.data() + t.inicio;
        const size_t d = t.profundidad;
        for (size_t i = 0; i < t.largo; ++i) {
            if (i + kAdelantoEntrada < t.largo) anticipar(textos.entrada(c[i + kAdelantoEntrada].posicion));
            if (i + kAdelantoTexto < t.largo) {
                const std::string_view s = textos.texto(c[i + kAdelantoTexto].posicion);
                anticipar(s.data() + std::min(d, s.size()));
            }
            const std::string_view s = textos.texto(c[i].posicion);
            c[i].palabra = palabraDesde(s, d);
            c[i].resto = static_cast<uint32_t>(std::min<size_t>(s.size() - d, 9));
        }
        const bool todasIguales = std::all_of(c, c + t.largo, [&](const auto& k) { return k.empata(c[0]); });
        if (todasIguales) {
            // Nothing to order at this depth.
        } else if (t.largo < kMinimoPorDigitos) {
            std::sort(c, c + t.largo);
        } else {
            if (apoyo.size() < t.largo) apoyo.resize(t.largo);
            ordenarPorDigitos(c, t.largo, apoyo.data());
        }
        for (size_t i = 0; i < t.largo;) {
            size_t j = i + 1;
            while (j < t.largo && c[j].empata(c[i])) ++j;
            // A tie with bytes left goes on 8 bytes further; a tie without is a run of equal texts.
            if (j - i > 1 && c[i].resto > 8) pendientes.push_back({t.inicio + i, j - i, d + 8});
            i = j;
        }
    }
}

// The texts of a list of lines, by position in it.
struct TextosDeLista {
    std::span<const LineaRepetida> lineas;
    std::string_view texto(size_t p) const { return lineas[p].texto; }
    const void* entrada(size_t p) const { return &lineas[p]; }
};

// Sorts through keys of `Posicion`, then gathers the lines in their order and copies them back.
template <class Posicion>
void ordenarPor(std::span<LineaRepetida> lineas) {
    VectorGrande<Clave<Posicion>> claves(lineas.size());
    for (size_t i = 0; i < lineas.size(); ++i) claves[i].posicion = static_cast<Posicion>(i);
    ordenarClaves<Posicion>(TextosDeLista{lineas}, claves);
    LineasRepetidas ordenadas;
    ordenadas.reserve(lineas.size());
    for (const Clave<Posicion>& c : claves) ordenadas.push_back(lineas[c.posicion]);
    std::copy(ordenadas.begin(), ordenadas.end(), lineas.begin());
}

}  // namespace

void ordenarLineas(std::span<LineaRepetida> lineas) {
    if (lineas.size() < 2) return;
    if (lineas.size() <= UINT32_MAX) return ordenarPor<uint32_t>(lineas);
    ordenarPor<size_t>(lineas);
}

// The texts of the distinct lines, by index.
struct ConteoLineas::Textos {
    const ConteoLineas& conteo;
    std::string_view texto(size_t k) const { return conteo.texto(k); }
    const void* entrada(size_t k) const { return &conteo.distintas_[k]; }
};

ConteoLineas::ConteoLineas(size_t bytesPrevistos)
    : distintas_{{0, 0, 0}}, casillas_(size_t{1} << kBitsIniciales), desplazamiento_(32 - kBitsIniciales) {
    std::random_device azar;
    for (uint64_t& k : clave_) k = claveAleatoria(azar);
    try {
        buffer_.reserve(bytesPrevistos);
        // Room for as many distinct lines as the file holds if they average kLargoSupuesto bytes: the
        // room untouched costs no memory, and the entries are not copied as they grow.
        distintas_.reserve(bytesPrevistos / kLargoSupuesto + 1);
    } catch (const std::exception&) {
        // Only a hint: without the room reserved the buffer and the entries grow as lines come.
    }
}

std::string_view ConteoLineas::texto(size_t indice) const {
    const uint64_t inicio = distintas_[indice].inicio;
    return {buffer_.data() + inicio, static_cast<size_t>(distintas_[indice + 1].inicio - inicio)};
}

uint64_t ConteoLineas::hash(std::string_view linea) const {
    const auto* p = reinterpret_cast<const unsigned char*>(linea.data());
    size_t n = linea.size();
    uint64_t h = clave_[0] ^ n;
    for (; n > 16; p += 16, n -= 16) h = mezclar(leer64(p) ^ clave_[1], leer64(p + 8) ^ h);
    // The last 1 to 16 bytes, read as two words that may overlap.
    uint64_t a = 0, b = 0;
    if (n >= 8) {
        a = leer64(p);
        b = leer64(p + n - 8);
    } else if (n >= 4) {
        a = leer32(p);
        b = leer32(p + n - 4);
    } else if (n > 0) {
        a = uint64_t{p[0]} << 16 | uint64_t{p[n / 2]} << 8 | p[n - 1];
    }
    h = mezclar(a ^ clave_[1], b ^ h);
    return mezclar(h ^ clave_[2], linea.size() ^ clave_[1]);
}

size_t ConteoLineas::buscar(std::string_view linea, uint32_t etiqueta) const {
    const size_t mascara = casillas_.size() - 1;
    for (size_t i = etiqueta >> desplazamiento_;; i = (i + 1) & mascara) {
        const uint64_t c = casillas_[i];
        if (c == 0) return i;
        if ((c >> 32) == etiqueta && texto((c & kIndice) - 1) == linea) return i;
    }
}

void ConteoLineas::crecer() {
    if (desplazamiento_ == 0) throw std::length_error("demasiadas lineas distintas");
    VectorGrande<uint64_t> anteriores(casillas_.size() * 2);
    anteriores.swap(casillas_);
    --desplazamiento_;
    const size_t mascara = casillas_.size() - 1;
    for (const uint64_t c : anteriores) {
        if (c == 0) continue;
        size_t i = (c >> 32) >> desplazamiento_;
        while (casillas_[i] != 0) i = (i + 1) & mascara;
        casillas_[i] = c;
    }
}

void ConteoLineas::agregar(std::string_view linea) {
    agregar(linea, etiqueta(linea));
}

bool ConteoLineas::tomar(std::string_view linea) {
    return tomar(linea, etiqueta(linea));
}

void ConteoLineas::agregar(std::string_view linea, uint32_t etiqueta) {
    size_t i = buscar(linea, etiqueta);
    if (casillas_[i] != 0) {
        ++distintas_[(casillas_[i] & kIndice) - 1].cuenta;
        return;
    }
    const size_t distintas = distintas_.size() - 1;
    if (distintas + 1 >= kIndice) throw std::length_error("demasiadas lineas distintas");
    // At most half full, so probes stay short.
    if (2 * (distintas + 1) > casillas_.size()) {
        crecer();
        i = buscar(linea, etiqueta);
    }
    buffer_.insert(buffer_.end(), linea.begin(), linea.end());
    // The closing entry becomes the new line's, and a new one closes it.
    distintas_.back().cuenta = 1;
    distintas_.push_back({buffer_.size(), 0, 0});
    casillas_[i] = uint64_t{etiqueta} << 32 | (distintas + 1);
}

bool ConteoLineas::tomar(std::string_view linea, uint32_t etiqueta) {
    const uint64_t c = casillas_[buscar(linea, etiqueta)];
    if (c == 0) return false;
    Distinta& d = distintas_[(c & kIndice) - 1];
    if (d.tomadas == d.cuenta) return false;
    ++d.tomadas;
    return true;
}

// Hashes a tanda of lines and asks for their first slots, then for the entry and the text of the
// line a first slot names when its tag matches, and only then handles each line with `usar(i, tag)`:
// the reads of a tanda's lines overlap. A tanda is short enough that what was asked for is still in
// the cache when it is used.
template <class Usar>
void ConteoLineas::porTandas(std::span<const std::string_view> lineas, Usar&& usar) {
    constexpr size_t kTanda = 16;
    uint32_t etiquetas[kTanda];
    for (size_t base = 0; base < lineas.size(); base += kTanda) {
        const size_t n = std::min(kTanda, lineas.size() - base);
        for (size_t i = 0; i < n; ++i) {
            etiquetas[i] = etiqueta(lineas[base + i]);
            anticipar(&casillas_[etiquetas[i] >> desplazamiento_]);
        }
        // The line the first slot names when its tag matches, + 1 (0: none).
        auto candidata = [&](size_t i) -> size_t {
            const uint64_t c = casillas_[etiquetas[i] >> desplazamiento_];
            return (c >> 32) == etiquetas[i] ? c & kIndice : 0;
        };
        for (size_t i = 0; i < n; ++i) {
            if (const size_t k = candidata(i)) anticipar(&distintas_[k - 1]);
        }
        for (size_t i = 0; i < n; ++i) {
            if (const size_t k = candidata(i)) anticipar(buffer_.data() + distintas_[k - 1].inicio);
        }
        for (size_t i = 0; i < n; ++i) usar(base + i, etiquetas[i]);
    }
}

void ConteoLineas::agregar(std::span<const std::string_view> lineas) {
    porTandas(lineas, [&](size_t i, uint32_t e) { agregar(lineas[i], e); });
}

void ConteoLineas::tomar(std::span<const std::string_view> lineas, bool* tomada) {
    porTandas(lineas, [&](size_t i, uint32_t e) { tomada[i] = tomar(lineas[i], e); });
}

template <class Veces>
LineasRepetidas ConteoLineas::seleccionar(Veces veces) const {
    const size_t total = distintas_.size() - 1;
    size_t n = 0;
    for (size_t k = 0; k < total; ++k) {
        if (veces(distintas_[k]) > 0) ++n;
    }
    // Sorted as keys holding the line's index (fewer than 2^32 distinct lines), then gathered: no
    // list of lines exists before its final order.
    VectorGrande<Clave<uint32_t>> claves;
    claves.reserve(n);
    for (size_t k = 0; k < total; ++k) {
        if (veces(distintas_[k]) > 0) claves.push_back({0, static_cast<uint32_t>(k), 0});
    }
    ordenarClaves<uint32_t>(Textos{*this}, claves);
    LineasRepetidas lineas;
    lineas.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        if (i + kAdelantoEntrada < n) anticipar(&distintas_[claves[i + kAdelantoEntrada].posicion]);
        const size_t k = claves[i].posicion;
        lineas.push_back({texto(k), veces(distintas_[k])});
    }
    return lineas;
}

LineasRepetidas ConteoLineas::tomadas() const {
    return seleccionar([](const Distinta& d) { return d.tomadas; });
}

LineasRepetidas ConteoLineas::restantes() const {
    return seleccionar([](const Distinta& d) { return d.cuenta - d.tomadas; });
}

}  // namespace quarn
