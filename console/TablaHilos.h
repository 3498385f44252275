// The dispatcher's table of worker slots: at most five pieces are validated at once, each worker holding
// one slot from its start to its last step. It also carries the run's failure mark, which a worker sets
// when one of its outputs could not be written, so that the run can end with a non-zero status.
#pragma once

#include <condition_variable>
#include <mutex>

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

  private:
    mutable std::mutex mutex_;
    std::condition_variable libre_;
    bool ocupados_[nHilos] = {};
    bool fallo_ = false;
};

}  // namespace quarn
