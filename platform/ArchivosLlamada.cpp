#include "platform/ArchivosLlamada.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/ApartadosProceso.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace quarn {

namespace {

#ifdef _WIN32

// Replaces `objetivo` with `aparte`, the move itself written through to the disk.
bool reemplazar(const std::string& aparte, const std::string& objetivo, const std::string& destino,
                std::string& error) {
    if (MoveFileExA(aparte.c_str(), objetivo.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) !=
        0)
        return true;
    error = "cannot replace " + destino + ": Windows error " + std::to_string(GetLastError());
    return false;
}

#else

// The folder that holds `ruta`.
std::string carpetaDe(const std::string& ruta) {
    const size_t barra = ruta.rfind('/');
    if (barra == std::string::npos) return ".";
    return barra == 0 ? "/" : ruta.substr(0, barra);
}

// Replaces `objetivo` with `aparte`, then flushes the folder so that the new name survives a crash.
// The folder's flush is best effort: some file systems refuse it, and the move itself has been made.
bool reemplazar(const std::string& aparte, const std::string& objetivo, const std::string& destino,
                std::string& error) {
    if (std::rename(aparte.c_str(), objetivo.c_str()) != 0) {
        error = "cannot replace " + destino + ": " + std::strerror(errno);
        return false;
    }
    const int carpeta = ::open(carpetaDe(objetivo).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (carpeta >= 0) {
        ::fsync(carpeta);
        ::close(carpeta);
    }
    return true;
}

#endif

}  // namespace

ArchivosLlamada::~ArchivosLlamada() {
    for (const Apartada& a : apartadas_) borrarApartado(a.aparte);
}

void ArchivosLlamada::agregarEntrada(const std::string& ruta) {
    const std::optional<IdentidadEnDisco> id = identidadEnDisco(ruta);
    std::lock_guard<std::mutex> lock(mutex_);
    if (id) {
        archivos_[*id].entrada = true;
    } else {
        entradasSinArchivo_.push_back(ruta);
    }
}

void ArchivosLlamada::agregarSalida(const std::string& ruta) {
    const std::optional<IdentidadEnDisco> id = identidadEnDisco(ruta);
    if (!id) return;
    std::lock_guard<std::mutex> lock(mutex_);
    Nota& nota = archivos_[*id];
    if (!nota.entrada && nota.salida.empty()) nota.salida = ruta;
}

void ArchivosLlamada::resolverPendientes() {
    auto resuelta = [this](const std::string& ruta) {
        const std::optional<IdentidadEnDisco> id = identidadEnDisco(ruta);
        if (id) archivos_[*id].entrada = true;
        return id.has_value();
    };
    entradasSinArchivo_.erase(
        std::remove_if(entradasSinArchivo_.begin(), entradasSinArchivo_.end(), resuelta),
        entradasSinArchivo_.end());
}

bool ArchivosLlamada::debeApartarse(const IdentidadEnDisco& id, const std::string& destino) {
    std::lock_guard<std::mutex> lock(mutex_);
    resolverPendientes();
    Nota& nota = archivos_[id];
    if (nota.entrada) return true;
    if (nota.salida.empty()) nota.salida = destino;
    return nota.salida != destino;
}

void ArchivosLlamada::apartada(const std::string& aparte, const std::string& objetivo,
                               const std::string& destino) {
    std::lock_guard<std::mutex> lock(mutex_);
    apartadas_.push_back({aparte, objetivo, destino});
}

bool ArchivosLlamada::hayApartadas() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !apartadas_.empty();
}

bool ArchivosLlamada::colocar(std::string& destino, std::string& error) {
    std::vector<Apartada> pendientes;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pendientes.swap(apartadas_);
    }
    for (size_t i = 0; i < pendientes.size(); ++i) {
        if (reemplazar(pendientes[i].aparte, pendientes[i].objetivo, pendientes[i].destino, error)) {
            olvidarApartado(pendientes[i].aparte);  // only now: until the move a signal must remove it
            continue;
        }
        destino = pendientes[i].destino;
        for (size_t j = i; j < pendientes.size(); ++j) borrarApartado(pendientes[j].aparte);
        return false;
    }
    return true;
}

void ArchivosLlamada::eliminar(const std::string& destino) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto apartada = std::find_if(apartadas_.begin(), apartadas_.end(),
                                       [&destino](const Apartada& a) { return a.destino == destino; });
    if (apartada != apartadas_.end()) {
        borrarApartado(apartada->aparte);
        apartadas_.erase(apartada);
        return;
    }
    if (const std::optional<IdentidadEnDisco> id = identidadEnDisco(destino)) {
        const auto nota = archivos_.find(*id);
        if (nota != archivos_.end() && nota->second.entrada) return;
    }
    std::remove(destino.c_str());
}

}  // namespace quarn
