#include "console/UnionAnticipada.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/ArchivosLlamada.h"
#include "platform/TextFile.h"

namespace quarn {

UnionAnticipada::UnionAnticipada(std::string ruta, std::vector<std::string> sufijos, int nPiezas,
                                 ArchivosLlamada& corrida)
    : ruta_(std::move(ruta)),
      sufijos_(std::move(sufijos)),
      nPiezas_(nPiezas),
      corrida_(corrida),
      hilo_([this] { unir(); }) {}

UnionAnticipada::~UnionAnticipada() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        abandonada_ = true;
    }
    aviso_.notify_all();
    if (hilo_.joinable()) hilo_.join();
}

void UnionAnticipada::piezaTerminada(int k) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (abandonada_) return;
        terminadas_.insert(k);
    }
    aviso_.notify_all();
}

bool UnionAnticipada::terminar() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        todasTerminadas_ = true;
    }
    aviso_.notify_all();
    if (hilo_.joinable()) hilo_.join();
    return completa_;
}

bool UnionAnticipada::esperarPieza(int k) {
    std::unique_lock<std::mutex> lock(mutex_);
    aviso_.wait(lock, [&] { return abandonada_ || todasTerminadas_ || terminadas_.count(k) > 0; });
    terminadas_.erase(k);
    // A result written apart is not in place before every worker has ended: the usual join reads it.
    return !abandonada_ && !corrida_.hayApartadas();
}

void UnionAnticipada::unir() {
    // Nothing is created before the first piece ends: a run that stops before its workers (parameters
    // missing) leaves no joined file behind, as before.
    if (nPiezas_ <= 0 || !esperarPieza(1)) return;
    std::vector<std::unique_ptr<quarn::TextWriter>> salidas;
    auto abandonar = [&salidas] {
        for (auto& salida : salidas) salida->discard();
    };
    for (const std::string& sufijo : sufijos_) {
        salidas.push_back(std::make_unique<quarn::TextWriter>());
        // A joined file that is a file the run reads (the register, a piece, a piece's result) is left
        // to the usual join, which writes it apart.
        if (!salidas.back()->open(ruta_ + sufijo, corrida_) || salidas.back()->writtenApart())
            return abandonar();
    }
    quarn::TextReader pieza;  // one read buffer for every file
    for (int k = 1; k <= nPiezas_; ++k) {
        if (k > 1 && !esperarPieza(k)) return abandonar();
        for (size_t s = 0; s < sufijos_.size(); ++s) {
            if (!pieza.open(ruta_ + std::to_string(k) + sufijos_[s], corrida_)) return abandonar();
            quarn::copyNonEmptyLines(pieza, *salidas[s]);
            if (pieza.failed() || !salidas[s]->ok()) return abandonar();
        }
    }
    for (auto& salida : salidas) {
        if (!salida->close()) return abandonar();
    }
    completa_ = true;
}

}  // namespace quarn
