// The placement of a call's files apart as one transaction (ArchivosLlamada::colocar): every
// replacement is checked before the first is made; each replaced file is kept beside its place until
// the last replacement has succeeded, and put back when one fails, so that a failed placement leaves
// every file it would have replaced as it was; SIGINT and SIGTERM wait meanwhile (SenalesRetenidas).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ArchivosLlamada.h"
#include "platform/MismoArchivo.h"

namespace quarn {

// One file apart to put in place: `aparte`, listed in the process's files apart, replaces `objetivo`,
// the file `id` where the output `destino` (as the caller named it) leads.
struct Colocacion {
    std::string aparte, objetivo, destino;
    IdentidadEnDisco id;
};

// What one replacement did. `guardado`: where the replaced file is kept now (empty when the place held
// no file); `intercambio`: it is kept under the file apart's own name (the two names were exchanged).
struct Reemplazo {
    std::string guardado;
    bool intercambio = false;
};

// One replacement step: puts `c.aparte` at `c.objetivo` provided the file it takes away is `c.id` (or
// there was none), keeping that file as `hecho` tells. Returns the reason when it cannot, the place
// then as it was; `hecho.intercambio` set on a failure means the name `c.aparte` no longer holds the
// file apart (a swap back that failed) and must be left alone.
using PasoReemplazo = std::function<std::optional<std::string>(const Colocacion& c, Reemplazo& hecho)>;

// The platform's step. Linux: the two names exchanged (renameat2), then the file taken away checked
// and swapped back when it is not `c.id`; where the file system refuses the exchange, the replaced file
// kept by a hard link beside it, then the rename. Windows: ReplaceFile with a backup, which keeps the
// replaced file's security and attributes (MoveFileEx where no file is left to replace), retried for
// about two seconds while another process holds the file.
std::optional<std::string> reemplazarGuardando(const Colocacion& c, Reemplazo& hecho);

// Places every file of `colocaciones`, in order, through `paso`, as one transaction (see above), and
// flushes their folders. Returns the first failure ("cannot replace <destino>: <reason>"); every file
// apart is then removed. REQUIRES: no file involved is open (Windows cannot replace an open file).
std::optional<FalloSalida> colocarTodas(const std::vector<Colocacion>& colocaciones,
                                        const PasoReemplazo& paso = reemplazarGuardando);

}  // namespace quarn
