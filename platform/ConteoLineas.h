// Line multisets held in one buffer each, for the difference and intersection of two line files
// without sorting both: the second file's lines are counted in a hash table (`ConteoLineas`), the
// first file is streamed against it, and only the result is sorted.
//
// Not thread-safe: one object per thread. Views returned stay valid until the object changes or dies.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/MemoriaGrande.h"

namespace quarn {

// A distinct line of a result and how many times the result holds it.
struct LineaRepetida {
    std::string_view texto;
    uint64_t veces = 0;
};

// The lines of a result, in one large array.
using LineasRepetidas = VectorGrande<LineaRepetida>;

// Sorts `lineas` in ascending byte order (bytes as unsigned values, a prefix before its extensions).
// Equal texts end up adjacent, in no particular order among themselves.
void ordenarLineas(std::span<LineaRepetida> lineas);

// Counts the lines of one file: every distinct line is kept once in one buffer, with the number of
// times it was added and the number of times it was taken. Lookups cost time linear in the line's
// length whatever the lines hold: the hash is keyed with a random key chosen per object.
class ConteoLineas {
  public:
    // `bytesPrevistos`: room reserved for the distinct lines (the file's size), 0 when unknown.
    explicit ConteoLineas(size_t bytesPrevistos = 0);

    // Counts one more occurrence of `linea`.
    void agregar(std::string_view linea);
    // Takes one occurrence of `linea` not taken yet; false when none is left (or it was never added).
    bool tomar(std::string_view linea);

    // As agregar of each line of `lineas` in order. The lines are looked up together, so that their
    // reads from memory overlap instead of waiting one after the other.
    void agregar(std::span<const std::string_view> lineas);
    // As tomar of each line of `lineas` in order, looked up together; `tomada[i]` gets line i's result.
    // REQUIRES: `tomada` has room for lineas.size() values.
    void tomar(std::span<const std::string_view> lineas, bool* tomada);

    // The lines taken, sorted, each as many times as it was taken.
    LineasRepetidas tomadas() const;
    // The occurrences left untaken, sorted, each as many times as it is left.
    LineasRepetidas restantes() const;

  private:
    // A distinct line: where its text starts in buffer_ (it ends where the next one starts) and its
    // counts, side by side so that a lookup reads them from one place.
    struct Distinta {
        uint64_t inicio;
        uint64_t cuenta;   // occurrences added
        uint64_t tomadas;  // occurrences taken
    };

    struct Textos;

    std::string_view texto(size_t indice) const;
    uint64_t hash(std::string_view linea) const;
    uint32_t etiqueta(std::string_view linea) const { return static_cast<uint32_t>(hash(linea) >> 32); }
    size_t buscar(std::string_view linea, uint32_t etiqueta) const;
    void agregar(std::string_view linea, uint32_t etiqueta);
    bool tomar(std::string_view linea, uint32_t etiqueta);
    template <class Usar>
    void porTandas(std::span<const std::string_view> lineas, Usar&& usar);
    void crecer();
    template <class Veces>
    LineasRepetidas seleccionar(Veces veces) const;

    uint64_t clave_[3];
    VectorGrande<char> buffer_;  // the distinct lines, one after the other, without separators
    // The distinct lines in the order they came, and one more entry whose start is the buffer's end.
    VectorGrande<Distinta> distintas_;
    // Open addressing, linear probing: the hash's upper 32 bits above the line's index + 1 (0: free).
    VectorGrande<uint64_t> casillas_;
    unsigned desplazamiento_ = 0;  // 32 - log2(casillas_.size()): the slot is the tag's top bits
};

}  // namespace quarn
