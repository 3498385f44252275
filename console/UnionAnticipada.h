// Joins the result files of a validation run's pieces while later pieces are still being validated, so
// that the joins cost the run little more than their last pieces. The joined files come out exactly as
// the joins after the dispatcher would write them; anything unusual (a result file that cannot be opened
// or read, a joined file that cannot be written, a joined file that is a file of the run, a piece's
// result written apart and not yet in place) makes it give up, and the caller then joins the usual way,
// which reports what it finds.
#pragma once

#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace quarn {

class ArchivosLlamada;

// Thread-safe: workers report finished pieces from their threads; the main thread starts and ends it.
class UnionAnticipada {
  public:
    // Joins, for each of `sufijos` in order, `ruta` + k + suffix for k = 1..`nPiezas` into `ruta` +
    // suffix. Starts its thread at once; no file is touched before the first piece is reported. The
    // joined files are opened as outputs of `corrida` (the run's files), which must outlive the object.
    UnionAnticipada(std::string ruta, std::vector<std::string> sufijos, int nPiezas,
                    ArchivosLlamada& corrida);
    // Abandons the joins (their files stay as they are) and waits for the thread.
    ~UnionAnticipada();
    UnionAnticipada(const UnionAnticipada&) = delete;
    UnionAnticipada& operator=(const UnionAnticipada&) = delete;

    // Piece `k` has ended and its result files are closed.
    void piezaTerminada(int k);
    // Every piece has ended (or will never run): joins what is left and waits for it. Returns true when
    // all joined files were written whole; false when the caller must join them itself.
    [[nodiscard]] bool terminar();

  private:
    void unir();
    // Blocks until piece `k` has ended or every piece has, and while its results may be read; false
    // when the joins were abandoned or a result waits to be put in place.
    bool esperarPieza(int k);

    const std::string ruta_;
    const std::vector<std::string> sufijos_;
    const int nPiezas_;
    ArchivosLlamada& corrida_;
    std::mutex mutex_;
    std::condition_variable aviso_;
    std::set<int> terminadas_;  // pieces ended and not yet joined
    bool todasTerminadas_ = false;
    bool abandonada_ = false;
    bool completa_ = false;
    std::thread hilo_;
};

}  // namespace quarn
