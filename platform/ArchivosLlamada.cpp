/*
 * Keeps what one call knows about its files: each given name is resolved once and cached, inputs,
 * outputs and the monthly log are noted by their identity on disk and by path key, and outputs
 * written apart are listed until colocar places or removes them. agregarEntrada, agregarLog and
 * agregarSalida note the files up front. decidir is asked when an output is actually opened: it
 * refuses the log or another output's file, and reports whether the file is also an input. lectura
 * sends later reads of an output to its file apart. One mutex_ guards all of this state; nombre()
 * runs only with it held.
 */
#include "platform/ArchivosLlamada.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/ApartadosProceso.h"
#include "platform/ColocacionLlamada.h"

namespace quarn {

// Files apart that colocar never took are removed here.
ArchivosLlamada::~ArchivosLlamada() {
    for (const Apartada& a : apartadas_) borrarApartado(a.aparte);
}

// Only the first use of a name resolves it. The key is stored only when it differs from the
// resolved path.
std::pair<const std::string, ArchivosLlamada::Nombre>& ArchivosLlamada::nombre(
    const std::string& ruta) const {
    auto [it, nuevo] = nombres_.try_emplace(ruta);
    if (nuevo) {
        it->second.ruta = resolucion_.resolver(ruta);
        if (std::string clave = claveRuta(it->second.ruta); clave != it->second.ruta)
            it->second.clave = std::move(clave);
    }
    return *it;
}

// An input that does not exist yet is noted by key, so decidir can still match it once it has been
// created.
void ArchivosLlamada::agregarEntrada(const std::string& ruta) {
    std::lock_guard<std::mutex> lock(mutex_);
    const Nombre& datos = nombre(ruta).second;
    if (const std::optional<IdentidadEnDisco> id = identidadEnDisco(datos.ruta)) {
        archivos_[*id].entrada = true;
    } else {
        entradasSinArchivo_.insert(claveDe(datos));
    }
}

void ArchivosLlamada::agregarLog(const std::string& ruta) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string& resuelta = nombre(ruta).second.ruta;
    idLog_ = identidadEnDisco(resuelta);
    claveLog_ = claveRuta(resuelta);
    rutaLog_ = ruta;
}

// An empty result means allowed. Matching is by identity first, then by path key, and the same
// destination name twice is no conflict.
std::string ArchivosLlamada::rechazo(const IdentidadEnDisco* id, const std::string& objetivo,
                                     const std::string& destino) const {
    const std::string clave = claveRuta(objetivo);
    if (!rutaLog_.empty() && ((id != nullptr && idLog_ && *id == *idLog_) || clave == claveLog_))
        return "cannot write " + destino + ": it is the monthly log " + rutaLog_;
    const std::string* otra = nullptr;
    if (id != nullptr) {
        const auto nota = archivos_.find(*id);
        if (nota != archivos_.end() && nota->second.salida != nullptr && *nota->second.salida != destino)
            otra = nota->second.salida;
    }
    if (otra == nullptr) {
        const auto porRuta = salidasPorRuta_.find(clave);
        if (porRuta != salidasPorRuta_.end() && *porRuta->second != destino) otra = porRuta->second;
    }
    if (otra == nullptr) return {};
    return "cannot write " + destino + ": it is the same file as the output " + *otra;
}

// releida only ever turns on. The first output noted on a file keeps the note, and emplace leaves
// an existing key as it is.
std::optional<FalloSalida> ArchivosLlamada::agregarSalida(const std::string& ruta, bool releida) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto& [nombreSalida, datos] = nombre(ruta);
    const std::optional<IdentidadEnDisco> id = identidadEnDisco(datos.ruta);
    if (std::string motivo = rechazo(id ? &*id : nullptr, datos.ruta, ruta); !motivo.empty())
        return FalloSalida{ruta, std::move(motivo)};
    datos.releida = datos.releida || releida;
    if (id) {
        Nota& nota = archivos_[*id];
        if (nota.salida == nullptr) nota.salida = &nombreSalida;
    }
    salidasPorRuta_.emplace(claveDe(datos), &nombreSalida);
    return std::nullopt;
}

// It stops at the first refusal; the outputs before it stay noted.
std::optional<FalloSalida> ArchivosLlamada::agregarSalidas(const std::vector<std::string>& rutas,
                                                           bool releidas) {
    for (const std::string& ruta : rutas) {
        if (std::optional<FalloSalida> fallo = agregarSalida(ruta, releidas)) return fallo;
    }
    return std::nullopt;
}

std::string ArchivosLlamada::resuelta(const std::string& nombreDado) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return nombre(nombreDado).second.ruta;
}

// The result's first field is true when the file is also one of the call's inputs, the case where
// the output is written apart. nota.salida takes this destination even when it already named
// another.
ArchivosLlamada::Decision ArchivosLlamada::decidir(const IdentidadEnDisco& id, const std::string& destino,
                                                   const std::string& objetivo, bool creada) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (std::string motivo = rechazo(&id, objetivo, destino); !motivo.empty())
        return {false, std::move(motivo)};
    auto& [nombreSalida, datos] = nombre(destino);
    Nota& nota = archivos_[id];
    nota.salida = &nombreSalida;
    std::string_view clave = claveDe(datos);
    if (objetivo != datos.ruta) {
        // Opened elsewhere than resolved (the name became a link since): that file's key is kept apart.
        if (std::string otra = claveRuta(objetivo); otra != clave)
            clave = *clavesAparte_.insert(std::move(otra)).first;
    }
    // An input that led to no file when it was noted is this file when it resolved to where it is now.
    if (!nota.entrada && entradasSinArchivo_.erase(clave) > 0) nota.entrada = true;
    salidasPorRuta_.emplace(clave, &nombreSalida);
    if (creada) {
        datos.creada = true;
        datos.creadaEn = objetivo == datos.ruta ? std::string() : objetivo;
    }
    return {nota.entrada, {}};
}

// A non-regular file is refused only for a name noted as read back.
std::string ArchivosLlamada::decidirNoRegular(const std::string& destino) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto hallado = nombres_.find(destino);
    if (hallado == nombres_.end() || !hallado->second.releida) return {};
    return "cannot write " + destino + ": it is not a regular file";
}

void ArchivosLlamada::apartada(const std::string& aparte, const std::string& objetivo,
                               const std::string& destino, const IdentidadEnDisco& id) {
    std::lock_guard<std::mutex> lock(mutex_);
    apartadas_.push_back({aparte, objetivo, destino, id});
}

bool ArchivosLlamada::hayApartadas() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !apartadas_.empty();
}

// A destination written apart is read from its file apart, so the call sees what it wrote.
std::string ArchivosLlamada::lectura(const std::string& nombreDado) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const Apartada& a : apartadas_) {
        if (a.destino == nombreDado) return a.aparte;
    }
    return nombre(nombreDado).second.ruta;
}

// The list is taken out under the lock, so placement runs without it and the destructor finds
// nothing left to remove. On failure every file apart is removed and nothing is placed.
std::optional<FalloSalida> ArchivosLlamada::colocar(bool exito) {
    std::vector<Apartada> pendientes;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pendientes.swap(apartadas_);
    }
    if (!exito) {
        for (const Apartada& a : pendientes) borrarApartado(a.aparte);
        return std::nullopt;
    }
    std::vector<Colocacion> colocaciones;
    colocaciones.reserve(pendientes.size());
    for (Apartada& a : pendientes)
        colocaciones.push_back({std::move(a.aparte), std::move(a.objetivo), std::move(a.destino), a.id});
    return colocarTodas(colocaciones);
}

// A file apart is removed in preference; otherwise only a file this call created is removed, at
// the path where it was opened.
void ArchivosLlamada::eliminar(const std::string& destino) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto apartada = std::find_if(apartadas_.begin(), apartadas_.end(),
                                       [&destino](const Apartada& a) { return a.destino == destino; });
    if (apartada != apartadas_.end()) {
        borrarApartado(apartada->aparte);
        apartadas_.erase(apartada);
        return;
    }
    const auto hallado = nombres_.find(destino);
    if (hallado == nombres_.end() || !hallado->second.creada) return;
    Nombre& datos = hallado->second;
    std::remove((datos.creadaEn.empty() ? datos.ruta : datos.creadaEn).c_str());
    datos.creada = false;
    datos.creadaEn.clear();
}

}  // namespace quarn
