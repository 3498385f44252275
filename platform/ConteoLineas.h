// Line multisets held in one buffer each, for the difference and intersection of two line files
// without sorting both: the second file's lines are counted in a hash table (`ConteoLineas`), the
// first file is streamed against it, and only the result is sorted.
//
// Not thread-safe: one object per thread. Views returned stay valid until the object changes or dies.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quarn {

// A distinct line of a result and how many times the result holds it.
struct LineaRepetida {
    std::string_view texto;
    uint64_t veces = 0;
};

// Sorts `lineas` in ascending byte order (bytes as unsigned values, a prefix before its extensions).
// Equal texts end up adjacent, in no particular order among themselves.
void ordenarLineas(std::vector<LineaRepetida>& lineas);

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

    // The lines taken, sorted, each as many times as it was taken.
    std::vector<LineaRepetida> tomadas() const;
    // The occurrences left untaken, sorted, each as many times as it is left.
    std::vector<LineaRepetida> restantes() const;

  private:
    std::string_view texto(size_t indice) const;
    uint64_t hash(std::string_view linea) const;
    size_t buscar(std::string_view linea, uint32_t etiqueta) const;
    void crecer();
    template <class Veces>
    std::vector<LineaRepetida> seleccionar(Veces veces) const;

    uint64_t clave_[3];
    std::string buffer_;             // the distinct lines, one after the other, without separators
    std::vector<uint64_t> inicios_;  // where line i starts; one more entry holds the buffer's end
    std::vector<uint64_t> cuentas_;  // occurrences added, per distinct line
    std::vector<uint64_t> tomadas_;  // occurrences taken, per distinct line
    // Open addressing, linear probing: the hash's upper 32 bits above the line's index + 1 (0: free).
    std::vector<uint64_t> casillas_;
    unsigned desplazamiento_ = 0;  // 32 - log2(casillas_.size()): the slot is the tag's top bits
};

// The lines of a file kept in arrival order, all in one buffer (repeats included).
class ListaLineas {
  public:
    void agregar(std::string_view linea);
    // The lines, sorted, equal lines gathered with their count.
    std::vector<LineaRepetida> ordenadas() const;

  private:
    std::string buffer_;
    std::vector<uint64_t> inicios_{0};
};

}  // namespace quarn
