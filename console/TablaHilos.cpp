/*
 * Slot flags, the failure mark and the database reasons share one mutex; tomar() waits on the
 * condition variable, and liberar() frees a slot and wakes one waiter.
 */
#include "console/TablaHilos.h"

namespace quarn {

int TablaHilos::tomar() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        for (int i = 0; i < nHilos; ++i) {
            if (!ocupados_[i]) {
                ocupados_[i] = true;
                return i;
            }
        }
        // The wait releases the lock; after waking, the scan repeats, since the wakeup may be
        // spurious or another caller may have taken the slot first.
        libre_.wait(lock);
    }
}

void TablaHilos::liberar(int nHilo) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (nHilo >= 0 && nHilo < nHilos) ocupados_[nHilo] = false;
    }
    // Notified after unlocking; an out-of-range index still notifies, and the waiter just rescans.
    libre_.notify_one();
}

bool TablaHilos::ocupado(int nHilo) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return nHilo >= 0 && nHilo < nHilos && ocupados_[nHilo];
}

void TablaHilos::marcarFallo() {
    std::lock_guard<std::mutex> lock(mutex_);
    fallo_ = true;
}

bool TablaHilos::huboFallo() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return fallo_;
}

void TablaHilos::anotarFalloBaseDatos(const std::string& motivo) {
    std::lock_guard<std::mutex> lock(mutex_);
    fallosBaseDatos_.insert(motivo);
}

std::string TablaHilos::fallosBaseDatos() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string texto;
    // The set iterates in sorted order, so the text comes out sorted.
    for (const std::string& motivo : fallosBaseDatos_) {
        if (!texto.empty()) texto += "; ";
        texto += motivo;
    }
    return texto;
}

}  // namespace quarn
