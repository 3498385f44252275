// Line lists of text files: reading a file's lines one at a time the way each deliverable forms its
// line list, and writing a result of line sets.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ConteoLineas.h"
#include "platform/TextFile.h"

namespace quarn {

// Where a line list ends.
enum class FinLista {
    kTodoIntento,  // every read attempt gives a text: after a final line end one more, empty, text,
                   // and an empty file gives one empty text (the console program)
    kCadaLinea     // every line, a last one without a line feed included; a file that ends with a
                   // line feed has nothing after it, and an empty file has no line (the library)
};

// The most elements recorrerGrupos hands over at once.
inline constexpr size_t kMaximoGrupo = 32;

// Calls `usar(std::span<const std::string_view>)` on groups of consecutive elements of the line list
// read from `entrada`, in order, until the end of the input or a read error (see entrada.failed()).
// The views last for that call. Lines lying whole in the reader's block come as views into it, many
// at a time, so that work on a group's lines can overlap; a line running past the block comes alone.
template <class Usar>
void recorrerGrupos(TextReader& entrada, FinLista fin, Usar&& usar) {
    std::string_view grupo[kMaximoGrupo];
    std::string copia;  // holds a line only when it runs past the reader's block
    for (;;) {
        if (const size_t n = entrada.takeLineViews(grupo, kMaximoGrupo); n > 0) {
            usar(std::span<const std::string_view>(grupo, n));
            continue;
        }
        bool conSalto = false;
        const bool leida = entrada.readLine(grupo[0], copia, &conSalto);
        if (!conSalto) {
            // The end of the input: text after the last line feed, or none (an empty text for the
            // console program); a read error ends the list without the text cut short by it.
            if (!entrada.failed() && (leida || fin == FinLista::kTodoIntento))
                usar(std::span<const std::string_view>(grupo, 1));
            return;
        }
        usar(std::span<const std::string_view>(grupo, 1));
    }
}

// Calls `usar(std::string_view)` on every element of the line list read from `entrada`, in order,
// until the end of the input or a read error (see entrada.failed()). The view lasts for that call.
template <class Usar>
void recorrerLista(TextReader& entrada, FinLista fin, Usar&& usar) {
    recorrerGrupos(entrada, fin, [&usar](std::span<const std::string_view> grupo) {
        for (const std::string_view linea : grupo) usar(linea);
    });
}

// Adds every element of the line list of `entrada` to `conteo`; returns how many elements there were.
// A read error ends the list (see entrada.failed()).
long long contarLista(TextReader& entrada, FinLista fin, ConteoLineas& conteo);

// Takes from `conteo` one occurrence of each element of the line list of `entrada`, in order; the
// elements that find none are added to `faltantes` when it is given. Returns how many elements there
// were. A read error ends the list (see entrada.failed()).
long long tomarLista(TextReader& entrada, FinLista fin, ConteoLineas& conteo, ConteoLineas* faltantes);

// The size of the file at `ruta` in bytes, 0 when it cannot be known: room to reserve for its lines.
size_t bytesDeArchivo(const std::string& ruta);

// Writes every line of `lineas` as often as it is repeated, each after `prefijo` and followed by a
// line end, to `salida`. REQUIRES: no line and not `prefijo` holds a line feed (lines of a line list
// never do), so the text goes out as it is, without a scan for line feeds to translate.
void escribirLineas(TextWriter& salida, std::span<const LineaRepetida> lineas, std::string_view prefijo = {});

}  // namespace quarn
