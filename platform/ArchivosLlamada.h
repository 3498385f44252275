// The files of one call (a console command, a validation run, a library call), as the output writer
// (SalidaArchivo) sees them: the files it reads, the outputs it writes, and the outputs written apart
// that wait to be put in place. The call decides over them in one place: an output that is one of the
// files read is written apart; two outputs that are one file are refused; what was written apart is
// placed by one decision (colocar) once the call has read everything. Every path the call is given is
// resolved once, when the call first meets it (ResolucionRutas), and the call's readers and writers open
// what was resolved: a link or folder link retargeted while the call runs changes nothing it does.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/MismoArchivo.h"
#include "platform/ResolucionRutas.h"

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

    // Notes the file `ruta` leads to as one the call reads. A path that leads to no file yet counts as
    // that input when an output later creates the file it resolves to (a link, say).
    void agregarEntrada(const std::string& ruta);
    // Notes `ruta` as the process's log, which lines are appended to while the call runs: an output that
    // is that file is refused, naming the log as `ruta` names it.
    void agregarLog(const std::string& ruta);
    // Declares `ruta` as an output of the call before anything is written. Returns the failure when it
    // is the file of another output of the call (naming both) or the log. With `releida` the call reads
    // the output back (a run's piece, a piece's result): the writer refuses to open it as something that
    // is not a regular file (a device, a pipe), which would not give back what was written.
    std::optional<FalloSalida> agregarSalida(const std::string& ruta, bool releida = false);
    // Declares each of `rutas` in order (agregarSalida); the first failure ends it and is returned.
    std::optional<FalloSalida> agregarSalidas(const std::vector<std::string>& rutas, bool releidas = false);

    // The path the call resolved `nombre` to the first time it met it (ResolucionRutas: folder made
    // canonical, links of the last component followed); a name not met yet is resolved now, once. The
    // call opens its files by these paths, never again through the names the user gave.
    std::string resuelta(const std::string& nombre) const;

    // What the writer must do with an output: write it apart, or refuse it (`error` set).
    struct Decision {
        bool aparte = false;
        std::string error;
    };
    // For the writer: the output `destino`, opened as the file `id` at `objetivo` (links followed),
    // `creada` when the open made that file. It goes apart when the file is one the call reads; it is
    // refused when the file is another output's or the log. Notes the output.
    Decision decidir(const IdentidadEnDisco& id, const std::string& destino, const std::string& objetivo,
                     bool creada);
    // For the writer: the output `destino` opened as something that is not a regular file (a device, a
    // pipe). Refused (the reason returned) when the call reads it back; else an empty text.
    std::string decidirNoRegular(const std::string& destino) const;
    // For the writer: the file `aparte`, whole and on disk, is to replace `objetivo` (the file `id`
    // where the output `destino` leads) when colocar() places the call's outputs.
    void apartada(const std::string& aparte, const std::string& objetivo, const std::string& destino,
                  const IdentidadEnDisco& id);
    // True while an output written apart waits to be put in place.
    bool hayApartadas() const;
    // Where the file `nombre` is to be read: the file apart of the output `nombre` while one waits to be
    // placed, else the path `nombre` was resolved to (resuelta()).
    std::string lectura(const std::string& nombre) const;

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
    // A path as the call was given it, and what the call made of it.
    struct Nombre {
        std::string ruta;      // resolved once (ResolucionRutas)
        std::string clave;     // claveRuta(ruta) when it is not `ruta` itself (Windows)
        std::string creadaEn;  // the file the call created for the output, when not `ruta` itself
        bool creada = false;   // the call created the output's file
        bool releida = false;  // an output the call reads back
    };
    struct Nota {
        bool entrada = false;                 // a file the call reads
        const std::string* salida = nullptr;  // the name of the output that is this file (a key of nombres_)
    };
    struct Apartada {
        std::string aparte, objetivo, destino;
        IdentidadEnDisco id;
    };
    // The key (claveRuta) of the path a Nombre was resolved to.
    static std::string_view claveDe(const Nombre& n) { return n.clave.empty() ? n.ruta : n.clave; }
    // The entry of `nombre`, resolved when first met.  REQUIRES: mutex_ held
    std::pair<const std::string, Nombre>& nombre(const std::string& ruta) const;
    // Why the output `destino`, the file `id` (when known) at the resolved `objetivo`, cannot be written:
    // it is another output's file or the log. Empty when it can.  REQUIRES: mutex_ held
    std::string rechazo(const IdentidadEnDisco* id, const std::string& objetivo,
                        const std::string& destino) const;

    mutable std::mutex mutex_;
    mutable ResolucionRutas resolucion_;
    mutable std::unordered_map<std::string, Nombre> nombres_;  // every path met, as given
    std::unordered_map<IdentidadEnDisco, Nota, HashIdentidadEnDisco> archivos_;
    // The texts below view keys kept in nombres_ or in clavesAparte_, which never move: a call of many
    // outputs keeps each path once.
    std::unordered_map<std::string_view, const std::string*> salidasPorRuta_;  // claveRuta -> output's name
    std::unordered_set<std::string_view> entradasSinArchivo_;  // claveRuta of inputs that led to no file
    std::unordered_set<std::string> clavesAparte_;             // keys of files opened elsewhere than resolved
    std::optional<IdentidadEnDisco> idLog_;
    std::string claveLog_, rutaLog_;  // the log's resolved key, and its name as given
    std::vector<Apartada> apartadas_;
};

// The files of a tool that runs both on its own and within a larger call (the cut and the join, which
// are commands of their own and steps of a run): those of the caller's call when it lends them
// (`prestada` not null), else a set of its own, which the tool then places itself (propia()).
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
