#include "platform/ConteoLineas.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstring>
#include <random>
#include <stdexcept>
#include <utility>

namespace quarn {

namespace {

constexpr unsigned kBitsIniciales = 10;
constexpr uint64_t kIndice = 0xFFFFFFFFu;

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
    unsigned char b[8] = {};
    if (t.size() > d) std::memcpy(b, t.data() + d, std::min<size_t>(8, t.size() - d));
    const uint64_t v = leer64(b);
    if constexpr (std::endian::native == std::endian::little) return __builtin_bswap64(v);
    return v;
}

// A line during the sort: its next 8 bytes, how many bytes remain from there (9 standing for more
// than 8), and the line itself.
struct Clave {
    uint64_t palabra;
    uint64_t resto;
    LineaRepetida linea;
    bool operator<(const Clave& o) const {
        return palabra != o.palabra ? palabra < o.palabra : resto < o.resto;
    }
};

struct Tramo {
    size_t inicio, largo, profundidad;
};

// Sorts 8 bytes at a time: the keys live next to each other, so comparisons read no line; only
// groups that still tie after their 8 bytes are read further. Work is linear in the bytes that
// tell the lines apart; an explicit stack keeps long shared prefixes off the call stack.
void ordenarClaves(std::vector<Clave>& claves) {
    std::vector<Tramo> pendientes{{0, claves.size(), 0}};
    while (!pendientes.empty()) {
        Tramo t = pendientes.back();
        pendientes.pop_back();
        Clave* c = claves.data() + t.inicio;
        const size_t d = t.profundidad;
        for (size_t i = 0; i < t.largo; ++i) {
            const std::string_view s = c[i].linea.texto;
            c[i].palabra = palabraDesde(s, d);
            c[i].resto = std::min<size_t>(s.size() - d, 9);
        }
        const bool todasIguales = std::all_of(c, c + t.largo, [&](const Clave& k) {
            return k.palabra == c[0].palabra && k.resto == c[0].resto;
        });
        if (!todasIguales) std::sort(c, c + t.largo);
        for (size_t i = 0; i < t.largo;) {
            size_t j = i + 1;
            while (j < t.largo && c[j].palabra == c[i].palabra && c[j].resto == c[i].resto) ++j;
            // A tie with bytes left goes on 8 bytes further; a tie without is a run of equal texts.
            if (j - i > 1 && c[i].resto > 8) pendientes.push_back({t.inicio + i, j - i, d + 8});
            i = j;
        }
    }
}

}  // namespace

void ordenarLineas(std::vector<LineaRepetida>& lineas) {
    if (lineas.size() < 2) return;
    std::vector<Clave> claves;
    claves.reserve(lineas.size());
    for (const LineaRepetida& l : lineas) claves.push_back({0, 0, l});
    ordenarClaves(claves);
    for (size_t i = 0; i < claves.size(); ++i) lineas[i] = claves[i].linea;
}

ConteoLineas::ConteoLineas(size_t bytesPrevistos)
    : inicios_{0}, casillas_(size_t{1} << kBitsIniciales), desplazamiento_(32 - kBitsIniciales) {
    std::random_device azar;
    for (uint64_t& k : clave_) k = claveAleatoria(azar);
    try {
        buffer_.reserve(bytesPrevistos);
    } catch (const std::exception&) {
        // Only a hint: without the room reserved the buffer grows as lines come.
    }
}

std::string_view ConteoLineas::texto(size_t indice) const {
    return std::string_view(buffer_).substr(inicios_[indice], inicios_[indice + 1] - inicios_[indice]);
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
    std::vector<uint64_t> anteriores(casillas_.size() * 2);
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
    const auto etiqueta = static_cast<uint32_t>(hash(linea) >> 32);
    size_t i = buscar(linea, etiqueta);
    if (casillas_[i] != 0) {
        ++cuentas_[(casillas_[i] & kIndice) - 1];
        return;
    }
    const size_t distintas = cuentas_.size();
    if (distintas + 1 >= kIndice) throw std::length_error("demasiadas lineas distintas");
    // At most half full, so probes stay short.
    if (2 * (distintas + 1) > casillas_.size()) {
        crecer();
        i = buscar(linea, etiqueta);
    }
    buffer_.append(linea);
    inicios_.push_back(buffer_.size());
    cuentas_.push_back(1);
    tomadas_.push_back(0);
    casillas_[i] = uint64_t{etiqueta} << 32 | (distintas + 1);
}

bool ConteoLineas::tomar(std::string_view linea) {
    const uint64_t c = casillas_[buscar(linea, static_cast<uint32_t>(hash(linea) >> 32))];
    if (c == 0) return false;
    const size_t k = (c & kIndice) - 1;
    if (tomadas_[k] == cuentas_[k]) return false;
    ++tomadas_[k];
    return true;
}

template <class Veces>
std::vector<LineaRepetida> ConteoLineas::seleccionar(Veces veces) const {
    size_t n = 0;
    for (size_t k = 0; k < cuentas_.size(); ++k) {
        if (veces(k) > 0) ++n;
    }
    std::vector<LineaRepetida> lineas;
    lineas.reserve(n);
    for (size_t k = 0; k < cuentas_.size(); ++k) {
        if (const uint64_t v = veces(k); v > 0) lineas.push_back({texto(k), v});
    }
    ordenarLineas(lineas);
    return lineas;
}

std::vector<LineaRepetida> ConteoLineas::tomadas() const {
    return seleccionar([this](size_t k) { return tomadas_[k]; });
}

std::vector<LineaRepetida> ConteoLineas::restantes() const {
    return seleccionar([this](size_t k) { return cuentas_[k] - tomadas_[k]; });
}

void ListaLineas::agregar(std::string_view linea) {
    buffer_.append(linea);
    inicios_.push_back(buffer_.size());
}

std::vector<LineaRepetida> ListaLineas::ordenadas() const {
    std::vector<LineaRepetida> lineas(inicios_.size() - 1);
    for (size_t i = 0; i < lineas.size(); ++i) {
        lineas[i] = {std::string_view(buffer_).substr(inicios_[i], inicios_[i + 1] - inicios_[i]), 1};
    }
    ordenarLineas(lineas);
    // Gather equal neighbours into one entry with their count.
    size_t n = 0;
    for (size_t i = 0; i < lineas.size(); ++i) {
        if (n > 0 && lineas[n - 1].texto == lineas[i].texto) {
            ++lineas[n - 1].veces;
        } else {
            lineas[n++] = lineas[i];
        }
    }
    lineas.resize(n);
    return lineas;
}

}  // namespace quarn
