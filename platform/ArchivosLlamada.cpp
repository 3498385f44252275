#include "platform/ArchivosLlamada.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/ApartadosProceso.h"
#include "platform/ColocacionLlamada.h"

namespace quarn {

namespace {

std::string mismoArchivoQue(const std::string& destino, const std::string& otra) {
    return "cannot write " + destino + ": it is the same file as the output " + otra;
}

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

std::optional<std::string> ArchivosLlamada::otraSalida(const IdentidadEnDisco* id,
                                                       const std::string& objetivo,
                                                       const std::string& destino) const {
    if (id != nullptr) {
        const auto nota = archivos_.find(*id);
        if (nota != archivos_.end() && !nota->second.salida.empty() && nota->second.salida != destino)
            return nota->second.salida;
    }
    const auto porRuta = salidasPorRuta_.find(objetivo);
    if (porRuta != salidasPorRuta_.end() && porRuta->second != destino) return porRuta->second;
    return std::nullopt;
}

std::optional<FalloSalida> ArchivosLlamada::agregarSalida(const std::string& ruta) {
    const std::optional<IdentidadEnDisco> id = identidadEnDisco(ruta);
    const std::string objetivo = rutaFinal(ruta);
    std::lock_guard<std::mutex> lock(mutex_);
    if (const std::optional<std::string> otra = otraSalida(id ? &*id : nullptr, objetivo, ruta))
        return FalloSalida{ruta, mismoArchivoQue(ruta, *otra)};
    if (id) {
        Nota& nota = archivos_[*id];
        if (nota.salida.empty()) nota.salida = ruta;
    }
    salidasPorRuta_.emplace(objetivo, ruta);
    return std::nullopt;
}

std::optional<FalloSalida> ArchivosLlamada::agregarSalidas(const std::vector<std::string>& rutas) {
    for (const std::string& ruta : rutas) {
        if (std::optional<FalloSalida> fallo = agregarSalida(ruta)) return fallo;
    }
    return std::nullopt;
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

ArchivosLlamada::Decision ArchivosLlamada::decidir(const IdentidadEnDisco& id, const std::string& destino,
                                                   const std::string& objetivo, bool creada) {
    std::lock_guard<std::mutex> lock(mutex_);
    resolverPendientes();
    if (const std::optional<std::string> otra = otraSalida(&id, objetivo, destino))
        return {false, mismoArchivoQue(destino, *otra)};
    Nota& nota = archivos_[id];
    nota.salida = destino;
    salidasPorRuta_.emplace(objetivo, destino);
    if (creada) creadas_[destino] = objetivo;
    return {nota.entrada, {}};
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

std::string ArchivosLlamada::lectura(const std::string& destino) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const Apartada& a : apartadas_) {
        if (a.destino == destino) return a.aparte;
    }
    return destino;
}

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

void ArchivosLlamada::eliminar(const std::string& destino) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto apartada = std::find_if(apartadas_.begin(), apartadas_.end(),
                                       [&destino](const Apartada& a) { return a.destino == destino; });
    if (apartada != apartadas_.end()) {
        borrarApartado(apartada->aparte);
        apartadas_.erase(apartada);
        return;
    }
    const auto creada = creadas_.find(destino);
    if (creada == creadas_.end()) return;
    std::remove(creada->second.c_str());
    creadas_.erase(creada);
}

}  // namespace quarn
