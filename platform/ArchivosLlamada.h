// The files of one tool call or validation run, as the output writer (SalidaArchivo) sees them: the
// files it reads, the files it writes, and the outputs written apart that wait to be put in place. An
// output that is one of the files read, or another output of the same call, is written apart and
// replaces its file only once the call has read everything (see colocar()).
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/MismoArchivo.h"

namespace quarn {

// Thread-safe: the workers of a validation run open their outputs through one object at once. Files
// written apart and not put in place are removed when the object dies.
class ArchivosLlamada {
  public:
    ArchivosLlamada() = default;
    ~ArchivosLlamada();
    ArchivosLlamada(const ArchivosLlamada&) = delete;
    ArchivosLlamada& operator=(const ArchivosLlamada&) = delete;

    // Notes the file `ruta` leads to as one the call reads. A path that leads to no file yet is looked
    // at again whenever an output is opened: creating an output may bring it into existence (a link).
    void agregarEntrada(const std::string& ruta);
    // Notes the file `ruta` leads to, when there is one, as the output `ruta` of the call, so that
    // another output that is the same file is written apart.
    void agregarSalida(const std::string& ruta);

    // For the writer: whether the output `destino`, opened as the file `id`, must be written apart:
    // `id` is a file the call reads, or an output of another name. Notes `id` as the output `destino`.
    bool debeApartarse(const IdentidadEnDisco& id, const std::string& destino);
    // For the writer: the file `aparte`, whole and on disk, is to replace `objetivo` (where `destino`,
    // the output's name, leads) at colocar().
    void apartada(const std::string& aparte, const std::string& objetivo, const std::string& destino);
    // True while an output written apart waits to be put in place.
    bool hayApartadas() const;

    // Moves every file written apart onto its place, in the order they were finished.
    // REQUIRES: no file involved is open (Windows cannot replace an open file). Returns false at the
    // first that cannot be moved, with `destino` (the output's name) and `error` set; the rest are then
    // removed and their places left as they were.
    bool colocar(std::string& destino, std::string& error);

    // Removes what was written for the output `destino`: its file apart when it has one waiting, else
    // `destino` itself unless that is a file the call reads.
    void eliminar(const std::string& destino);

  private:
    struct Nota {
        bool entrada = false;  // a file the call reads
        std::string salida;    // else the name of the output that is this file
    };
    struct Apartada {
        std::string aparte, objetivo, destino;
    };
    void resolverPendientes();  // REQUIRES: mutex_ held

    mutable std::mutex mutex_;
    std::unordered_map<IdentidadEnDisco, Nota, HashIdentidadEnDisco> archivos_;
    std::vector<std::string> entradasSinArchivo_;  // inputs that led to no file when noted
    std::vector<Apartada> apartadas_;
};

}  // namespace quarn
