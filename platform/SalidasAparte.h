// Outputs that may be the very files a tool reads. Creating such an output would empty its input
// before it is read, so it is written to a new file beside it instead and put in its place once the
// inputs are read and closed; every other output is written where it is named, as usual.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/MismoArchivo.h"
#include "platform/TextFile.h"

namespace quarn {

// The outputs of one run of a tool that are written apart. Not thread-safe. Files written apart and
// not put in place are removed when the object dies.
class SalidasAparte {
  public:
    SalidasAparte() = default;
    ~SalidasAparte();
    SalidasAparte(const SalidasAparte&) = delete;
    SalidasAparte& operator=(const SalidasAparte&) = delete;

    // Notes the file that `ruta` leads to as one the tool reads; a path that leads to no regular file
    // adds nothing.
    void agregarEntrada(const std::string& ruta);
    // Notes the file of identity `id` as one the tool reads.
    void agregarEntrada(const IdentidadRuta& id) { entradas_.push_back(id); }

    // The path to create for the output `destino`: `destino` itself when it leads to none of the
    // inputs noted, else apartar(destino).
    std::string rutaDeEscritura(const std::string& destino, std::string& error);

    // Opens `salida` on rutaDeEscritura(destino). False, with `error` set (why no file apart could be
    // made, or the writer's own error), when it cannot be opened.
    bool abrir(TextWriter& salida, const std::string& destino, std::string& error);

    // Creates a new empty file beside `destino` (same folder, and on Linux the permission bits that
    // `destino` has) for colocar() to move into its place; returns its path. Empty, with `error` set,
    // when no such file can be created.
    std::string apartar(const std::string& destino, std::string& error);

    // Moves every file written apart onto its destination, in the order they were made.
    // REQUIRES: they and the inputs are closed (Windows cannot replace a file that is open). Returns
    // false at the first that cannot be moved, with `destino` and `error` set; the rest are then
    // removed and their destinations left as they were.
    bool colocar(std::string& destino, std::string& error);

    // Removes what was written for `destino`: the file apart when it has one (`destino` itself, which
    // is then an input, is left alone), else `destino`.
    void eliminar(const std::string& destino);

  private:
    std::vector<IdentidadRuta> entradas_;
    std::vector<std::pair<std::string, std::string>> apartadas_;  // (file apart, destination)
};

// True when `ruta` leads to the same regular file as one of the paths `antes` + k + `despues`, for k
// from 1 to `n` (a join's output that is one of its pieces, a cut's input that is one of its pieces).
// Looks no further when `ruta` leads to no regular file.
bool mismoQueAlgunNumerado(const std::string& ruta, const std::string& antes, const std::string& despues,
                           long long n);

}  // namespace quarn
