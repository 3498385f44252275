// The worker's own read-only connection to the proposal database, with one read transaction held for
// the connection's life: every lookup of a piece then reuses the same snapshot and locks instead of
// taking and releasing a shared lock per statement.
#pragma once

#include <memory>
#include <string>

struct sqlite3;

namespace quarn {

// Not thread-safe: it belongs to the worker that opened it. Both the transaction and the connection
// are released when the object dies, on every path (an exception included).
class ConexionLectura {
  public:
    // Opens `ruta` read-only and begins the read transaction. A missing file or an empty path is a
    // failed open, never a new empty database: db() is then null. Reports the outcome on standard error
    // ("base datos abierto" or "OCurrio error...BD") as the run's operators expect.
    explicit ConexionLectura(const std::string& ruta);
    // Ends the read transaction and closes the connection. REQUIRES: the statements prepared on it
    // are finalized (ConexionPropuesta does so when it dies).
    ~ConexionLectura();
    ConexionLectura(const ConexionLectura&) = delete;
    ConexionLectura& operator=(const ConexionLectura&) = delete;

    // The open connection, or null when the open failed.
    sqlite3* db() const { return db_.get(); }
    // Why the open failed (SQLite's message), empty when it succeeded.
    const std::string& motivoFallo() const { return motivoFallo_; }

  private:
    struct Cierre {
        void operator()(sqlite3* db) const;
    };
    std::unique_ptr<sqlite3, Cierre> db_;
    std::string motivoFallo_;
};

}  // namespace quarn
