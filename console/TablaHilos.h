// The dispatcher's table of worker slots: at most five pieces are validated at once, each worker holding
// one slot from its start to its last step. It also carries the run's failure mark, which a worker sets
// when one of its outputs could not be written, and why lookups in the proposal database could not be
// made, so that the run can end with a non-zero status and name each cause once.
#pragma once

#include <condition_variable>
#include <mutex>
#include <set>
#include <string>

namespace quarn {

// Thread-safe: the dispatcher takes slots while workers free them and mark failures.
class TablaHilos {
  public:
    static constexpr int nHilos = 5;

    TablaHilos() = default;
    TablaHilos(const TablaHilos&) = delete;
    TablaHilos& operator=(const TablaHilos&) = delete;

    // Blocks (without spinning) until a slot is free, marks the lowest free slot taken and returns its
    // index, 0 to nHilos - 1.
    int tomar();
    // Marks slot `nHilo` free and wakes a waiting tomar(). REQUIRES: the caller holds that slot.
    void liberar(int nHilo);
    // True while slot `nHilo` is taken.
    bool ocupado(int nHilo) const;

    // Records that some part of the run failed (an output not written, a worker not started).
    void marcarFallo();
    // True once marcarFallo() was called.
    bool huboFallo() const;

    // Records why a worker's lookups in the proposal database could not be made (SQLite's message);
    // a reason already recorded by any worker is kept once.
    void anotarFalloBaseDatos(const std::string& motivo);
    // The distinct reasons recorded, sorted (so the same failures read the same whatever order the
    // workers ended in) and joined by "; "; empty when every lookup could be made.
    std::string fallosBaseDatos() const;

  private:
    mutable std::mutex mutex_;
    std::condition_variable libre_;
    bool ocupados_[nHilos] = {};
    bool fallo_ = false;
    std::set<std::string> fallosBaseDatos_;
};

}  // namespace quarn
