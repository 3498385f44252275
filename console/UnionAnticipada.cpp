#include "console/UnionAnticipada.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "console/EntradasCorrida.h"
#include "platform/TextFile.h"

namespace quarn {

UnionAnticipada::UnionAnticipada(std::string ruta, std::vector<std::string> sufijos, int nPiezas)
    : ruta_(std::move(ruta)), sufijos_(std::move(sufijos)), nPiezas_(nPiezas), hilo_([this] { unir(); }) {}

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
    return !abandonada_;
}

bool UnionAnticipada::unidaEsEntrada() const {
    const std::vector<bool> entradas = quarn::unidasQueSonEntradas(ruta_, sufijos_, nPiezas_);
    return std::find(entradas.begin(), entradas.end(), true) != entradas.end();
}

void UnionAnticipada::unir() {
    // Nothing is created before the first piece ends: a run that stops before its workers (parameters
    // missing) leaves no joined file behind, as before.
    if (nPiezas_ <= 0 || !esperarPieza(1)) return;
    // A joined file that is a file the run reads (the register, a piece still to be validated, a piece's
    // result) is left to the usual join, which writes it apart. Looked for again once the joined files
    // exist: creating one may have created a file it links to.
    if (unidaEsEntrada()) return;
    std::vector<std::unique_ptr<quarn::TextWriter>> salidas;
    for (const std::string& sufijo : sufijos_) {
        salidas.push_back(std::make_unique<quarn::TextWriter>());
        if (!salidas.back()->open(ruta_ + sufijo)) return;
    }
    if (unidaEsEntrada()) return;
    quarn::TextReader pieza;  // one read buffer for every file
    for (int k = 1; k <= nPiezas_; ++k) {
        if (k > 1 && !esperarPieza(k)) return;
        for (size_t s = 0; s < sufijos_.size(); ++s) {
            if (!pieza.open(ruta_ + std::to_string(k) + sufijos_[s])) return;
            quarn::copyNonEmptyLines(pieza, *salidas[s]);
            if (pieza.failed() || !salidas[s]->ok()) return;
        }
    }
    for (auto& salida : salidas) {
        if (!salida->close()) return;
    }
    completa_ = true;
}

}  // namespace quarn
