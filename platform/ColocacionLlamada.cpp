#include "platform/ColocacionLlamada.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

#include "platform/ApartadosProceso.h"
#include "platform/ResolucionRutas.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace quarn {

namespace {

const char* const kCambiado = "the file changed while the call ran";

// What a name holds, compared with the file the writer checked.
enum class EnElNombre {
    kNada,       // no file
    kElArchivo,  // that very file
    kOtro,       // another file, a folder, a link, or what cannot be known
};

// The name under which the step keeps the file it replaces when that cannot be the file apart's own.
std::string nombreGuardado(const Colocacion& c) {
    return c.aparte + ".old";
}

#ifdef _WIN32

// Tries before giving up on a file another process holds, and the pause between them: two seconds.
constexpr int kIntentosRetenido = 40;
constexpr DWORD kPausaRetenido = 50;  // ms

// Another process holds the file (a scanner, an indexer, an editor): worth trying again shortly.
bool retenido(DWORD err) {
    return err == ERROR_SHARING_VIOLATION || err == ERROR_ACCESS_DENIED || err == ERROR_LOCK_VIOLATION ||
           err == ERROR_UNABLE_TO_REMOVE_REPLACED;
}

// Runs `accion` until it succeeds or fails for a reason other than a file held by another process.
// Returns 0 on success, else the last error.
template <class Accion>
DWORD conReintentos(Accion&& accion) {
    DWORD err = 0;
    for (int intento = 0; intento < kIntentosRetenido; ++intento) {
        if (accion()) return 0;
        err = GetLastError();
        if (!retenido(err)) break;
        Sleep(kPausaRetenido);
    }
    return err;
}

std::string textoError(DWORD err) {
    return "Windows error " + std::to_string(err);
}

// Moves `desde` onto `hacia`, replacing it when `reemplazar`, written through to the disk.
DWORD mover(const std::string& desde, const std::string& hacia, bool reemplazar) {
    const DWORD banderas = MOVEFILE_WRITE_THROUGH | (reemplazar ? MOVEFILE_REPLACE_EXISTING : 0);
    return conReintentos([&] { return MoveFileExA(desde.c_str(), hacia.c_str(), banderas) != 0; });
}

// What the name `ruta` holds now, compared with the file `id`.
EnElNombre queHay(const std::string& ruta, const IdentidadEnDisco& id) {
    const std::optional<IdentidadEnDisco> ahora = identidadEnDisco(ruta);
    if (ahora) return *ahora == id ? EnElNombre::kElArchivo : EnElNombre::kOtro;
    return GetFileAttributesA(ruta.c_str()) == INVALID_FILE_ATTRIBUTES ? EnElNombre::kNada
                                                                       : EnElNombre::kOtro;
}

// Nothing to know beforehand on Windows beyond the file's identity.
std::optional<std::string> carpetaLoPermite(const std::string& /*objetivo*/) {
    return std::nullopt;
}

void sincronizarCarpeta(const std::string& /*carpeta*/) {}  // MOVEFILE_WRITE_THROUGH did it

#else

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif
#ifndef RENAME_EXCHANGE
#define RENAME_EXCHANGE (1 << 1)
#endif

// renameat2 through the system call itself: a C library older than the call lacks the wrapper.
int renombrar(const std::string& desde, const std::string& hacia, unsigned banderas) {
    return static_cast<int>(
        ::syscall(SYS_renameat2, AT_FDCWD, desde.c_str(), AT_FDCWD, hacia.c_str(), banderas));
}

// The file system (or the kernel) does not offer the flags of renameat2.
bool sinRenameat2(int err) {
    return err == EINVAL || err == ENOSYS || err == EOPNOTSUPP;
}

// What the name `ruta` itself holds now (a link not followed), compared with the regular file `id`.
EnElNombre queHay(const std::string& ruta, const IdentidadEnDisco& id) {
    struct stat st {};
    if (::lstat(ruta.c_str(), &st) != 0) return errno == ENOENT ? EnElNombre::kNada : EnElNombre::kOtro;
    const IdentidadEnDisco ahora{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
    return S_ISREG(st.st_mode) && ahora == id ? EnElNombre::kElArchivo : EnElNombre::kOtro;
}

// The folder that holds `ruta`, named so that the system can open it ("." for a bare name).
std::string carpetaQueContiene(const std::string& ruta) {
    const std::string carpeta = carpetaDe(ruta);
    return carpeta.empty() ? "." : carpeta;
}

// What can be known before the first replacement about the folder of `objetivo`: it must be writable
// and searchable by this process, and where it has the sticky bit only the owner of the file or of the
// folder (or a privileged process) may replace the file. Its reason when it does not.
std::optional<std::string> carpetaLoPermite(const std::string& objetivo) {
    const std::string carpeta = carpetaQueContiene(objetivo);
    if (::faccessat(AT_FDCWD, carpeta.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return std::string(std::strerror(errno));
    struct stat sc {
    }, sa{};
    const uid_t yo = ::geteuid();
    if (yo != 0 && ::stat(carpeta.c_str(), &sc) == 0 && (sc.st_mode & S_ISVTX) != 0 && sc.st_uid != yo &&
        ::lstat(objetivo.c_str(), &sa) == 0 && sa.st_uid != yo)
        return std::string(std::strerror(EPERM));
    return std::nullopt;
}

// Flushes the folder `carpeta` so that its new names survive a crash. Best effort: some file systems
// refuse it, and the moves themselves have been made.
void sincronizarCarpeta(const std::string& carpeta) {
    const int fd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

#endif

// Whether `c` can be placed, as far as can be known before anything is replaced: its place still holds
// the file the writer checked, or no file, and its folder lets it be replaced.
std::optional<std::string> comprobar(const Colocacion& c) {
    if (queHay(c.objetivo, c.id) == EnElNombre::kOtro) return std::string(kCambiado);
    return carpetaLoPermite(c.objetivo);
}

// Undoes the step `hecho` of `c`: the replaced file back at its place, the file apart under its own name
// (exchanged back) or gone. False when the replaced file could not be put back: it stays where it is kept.
bool deshacer(const Colocacion& c, const Reemplazo& hecho) {
#ifdef _WIN32
    if (hecho.guardado.empty()) return DeleteFileA(c.objetivo.c_str()) != 0;
    return mover(hecho.guardado, c.objetivo, true) == 0;
#else
    if (hecho.intercambio) return renombrar(c.objetivo, c.aparte, RENAME_EXCHANGE) == 0;
    if (hecho.guardado.empty()) return std::remove(c.objetivo.c_str()) == 0;
    return std::rename(hecho.guardado.c_str(), c.objetivo.c_str()) == 0;
#endif
}

}  // namespace

#ifdef _WIN32

std::optional<std::string> reemplazarGuardando(const Colocacion& c, Reemplazo& hecho) {
    hecho = {};
    const EnElNombre ahora = queHay(c.objetivo, c.id);
    if (ahora == EnElNombre::kNada) {
        if (const DWORD err = mover(c.aparte, c.objetivo, false)) return textoError(err);
        return std::nullopt;
    }
    if (ahora == EnElNombre::kOtro) return std::string(kCambiado);
    const std::string guardado = nombreGuardado(c);
    const DWORD err = conReintentos([&] {
        return ReplaceFileA(c.objetivo.c_str(), c.aparte.c_str(), guardado.c_str(),
                            REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0;
    });
    if (err == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
        // The replaced file went to the backup name and the file apart stayed under its own: put the
        // replaced file back.
        if (mover(guardado, c.objetivo, false) != 0) hecho.intercambio = true;
        return textoError(err);
    }
    if (err != 0) return textoError(err);
    hecho.guardado = guardado;
    if (queHay(guardado, c.id) != EnElNombre::kElArchivo) {
        // Another file came under the name between the check and the replacement: it goes back.
        if (mover(guardado, c.objetivo, true) != 0) hecho.intercambio = true;
        return std::string(kCambiado);
    }
    return std::nullopt;
}

#else

std::optional<std::string> reemplazarGuardando(const Colocacion& c, Reemplazo& hecho) {
    hecho = {};
    const EnElNombre ahora = queHay(c.objetivo, c.id);
    if (ahora == EnElNombre::kOtro) return std::string(kCambiado);
    if (ahora == EnElNombre::kNada) {
        // No file at the place: the file apart takes the free name, and never one that came there since.
        if (renombrar(c.aparte, c.objetivo, RENAME_NOREPLACE) == 0) return std::nullopt;
        if (errno == EEXIST) return std::string(kCambiado);
        if (!sinRenameat2(errno)) return std::string(std::strerror(errno));
        if (std::rename(c.aparte.c_str(), c.objetivo.c_str()) != 0) return std::string(std::strerror(errno));
        return std::nullopt;
    }
    if (renombrar(c.aparte, c.objetivo, RENAME_EXCHANGE) == 0) {
        if (queHay(c.aparte, c.id) == EnElNombre::kElArchivo) {
            hecho = {c.aparte, true};
            return std::nullopt;
        }
        // Another file came under the name between the check and the exchange: it goes back.
        if (renombrar(c.objetivo, c.aparte, RENAME_EXCHANGE) != 0) hecho.intercambio = true;
        return std::string(kCambiado);
    }
    if (!sinRenameat2(errno)) return std::string(std::strerror(errno));
    // No exchange on this file system: the replaced file is kept by a second name, then replaced.
    const std::string guardado = nombreGuardado(c);
    if (::link(c.objetivo.c_str(), guardado.c_str()) != 0) return std::string(std::strerror(errno));
    if (queHay(guardado, c.id) != EnElNombre::kElArchivo) {
        ::unlink(guardado.c_str());
        return std::string(kCambiado);
    }
    if (std::rename(c.aparte.c_str(), c.objetivo.c_str()) != 0) {
        const int err = errno;
        ::unlink(guardado.c_str());
        return std::string(std::strerror(err));
    }
    hecho.guardado = guardado;
    return std::nullopt;
}

#endif

std::optional<FalloSalida> colocarTodas(const std::vector<Colocacion>& colocaciones,
                                        const PasoReemplazo& paso) {
    const SenalesRetenidas retenidas;
    std::optional<FalloSalida> fallo;
    auto fallar = [&fallo](const Colocacion& c, const std::string& motivo) {
        fallo = FalloSalida{c.destino, "cannot replace " + c.destino + ": " + motivo};
    };
    for (const Colocacion& c : colocaciones) {
        if (const std::optional<std::string> motivo = comprobar(c)) {
            fallar(c, *motivo);
            break;
        }
    }
    std::vector<Reemplazo> hechos;
    std::vector<bool> conservar(colocaciones.size(), false);  // names apart that hold another file
    for (size_t i = 0; !fallo && i < colocaciones.size(); ++i) {
        Reemplazo hecho;
        if (const std::optional<std::string> motivo = paso(colocaciones[i], hecho)) {
            conservar[i] = hecho.intercambio;
            fallar(colocaciones[i], *motivo);
            break;
        }
        // Its name is gone, or holds the replaced file now: a signal must not remove it.
        olvidarApartado(colocaciones[i].aparte);
        hechos.push_back(hecho);
    }
    if (fallo) {
        for (size_t i = hechos.size(); i-- > 0;) {
            if (!deshacer(colocaciones[i], hechos[i]) && hechos[i].intercambio) conservar[i] = true;
        }
        for (size_t i = 0; i < colocaciones.size(); ++i) {
            if (!conservar[i]) borrarApartado(colocaciones[i].aparte);
        }
    } else {
        for (const Reemplazo& hecho : hechos) {
            if (!hecho.guardado.empty()) std::remove(hecho.guardado.c_str());
        }
    }
    std::set<std::string> carpetas;
#ifndef _WIN32
    for (const Colocacion& c : colocaciones) carpetas.insert(carpetaQueContiene(c.objetivo));
#endif
    for (const std::string& carpeta : carpetas) sincronizarCarpeta(carpeta);
    return fallo;
}

}  // namespace quarn
