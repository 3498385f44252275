// The files of one call (a console command, a validation run, a library call), as the output writer
// (SalidaArchivo) sees them: the files it reads, the outputs it writes, and the outputs written apart
// that wait to be put in place. The call decides over them in one place: an output that is one of the
// files read is written apart; two outputs that are one file are refused; what was written apart is
// placed by one decision (colocar) once the call has read everything.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/MismoArchivo.h"

namespace quarn {

// An output of a call that failed: its name as the caller gave it, and why (a text naming it).
struct FalloSalida {
    std::string destino;
    std::string error;
};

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
    // Declares `ruta` as an output of the call before anything is written, resolved once (links
    // followed). Returns the failure when it is the file of another output of the call, naming both.
    std::optional<FalloSalida> agregarSalida(const std::string& ruta);
    // Declares each of `rutas` in order (agregarSalida); the first failure ends it and is returned.
    std::optional<FalloSalida> agregarSalidas(const std::vector<std::string>& rutas);

    // What the writer must do with an output: write it apart, or refuse it (`error` set).
    struct Decision {
        bool aparte = false;
        std::string error;
    };
    // For the writer: the output `destino`, opened as the file `id` at `objetivo` (links followed),
    // `creada` when the open made that file. It goes apart when the file is one the call reads; it is
    // refused when the file is another output's. Notes the output.
    Decision decidir(const IdentidadEnDisco& id, const std::string& destino, const std::string& objetivo,
                     bool creada);
    // For the writer: the file `aparte`, whole and on disk, is to replace `objetivo` (the file `id`
    // where the output `destino` leads) when colocar() places the call's outputs.
    void apartada(const std::string& aparte, const std::string& objetivo, const std::string& destino,
                  const IdentidadEnDisco& id);
    // True while an output written apart waits to be put in place.
    bool hayApartadas() const;
    // Where the bytes written for the output `destino` are to be read before colocar(): its file apart
    // when it has one, else `destino` itself.
    std::string lectura(const std::string& destino) const;

    // The one decision over what was written apart, once the call has read everything. When the call
    // succeeded (`exito`), the files apart replace their outputs' files all or none (colocarTodas): the
    // first that cannot be placed is returned, and then every file keeps its bytes. When it failed, every
    // file apart would replace a file the call reads: all are removed, so those files keep their bytes.
    // REQUIRES: no file involved is open (Windows cannot replace an open file).
    std::optional<FalloSalida> colocar(bool exito = true);

    // Removes what was written for the output `destino`: its file apart when it has one waiting, else the
    // file the call created for it. A link, or a file the call did not create, is never removed.
    void eliminar(const std::string& destino);

  private:
    struct Nota {
        bool entrada = false;  // a file the call reads
        std::string salida;    // the name of the output that is this file, when there is one
    };
    struct Apartada {
        std::string aparte, objetivo, destino;
        IdentidadEnDisco id;
    };
    void resolverPendientes();  // REQUIRES: mutex_ held
    // The output other than `destino` that the file `id` or the path `objetivo` already belongs to.
    std::optional<std::string> otraSalida(const IdentidadEnDisco* id, const std::string& objetivo,
                                          const std::string& destino) const;  // REQUIRES: mutex_ held

    mutable std::mutex mutex_;
    std::unordered_map<IdentidadEnDisco, Nota, HashIdentidadEnDisco> archivos_;
    std::unordered_map<std::string, std::string> salidasPorRuta_;  // final path -> output's name
    std::unordered_map<std::string, std::string> creadas_;         // output's name -> file it created
    std::vector<std::string> entradasSinArchivo_;                  // inputs that led to no file when noted
    std::vector<Apartada> apartadas_;
};

// The files of a call that may be part of a larger one: those of the caller's call when it lends them
// (`prestada` not null), else a set of its own, which the call then places itself (propia()).
class ArchivosPrestadosOPropios {
  public:
    explicit ArchivosPrestadosOPropios(ArchivosLlamada* prestada)
        : usada_(prestada != nullptr ? *prestada : propia_) {}
    ArchivosPrestadosOPropios(const ArchivosPrestadosOPropios&) = delete;
    ArchivosPrestadosOPropios& operator=(const ArchivosPrestadosOPropios&) = delete;

    ArchivosLlamada& operator*() { return usada_; }
    ArchivosLlamada* operator->() { return &usada_; }
    // True when the set is the call's own: its outputs are placed by the call, not by a caller.
    bool propia() const { return &usada_ == &propia_; }

  private:
    ArchivosLlamada propia_;
    ArchivosLlamada& usada_;
};

}  // namespace quarn
