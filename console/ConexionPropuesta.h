// The prepared statements of the proposal lookups on one SQLite connection, kept for the connection's
// life so that every row reuses them (reset and rebind) instead of preparing its own.
#pragma once

#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace quarn {

// Not thread-safe: it belongs to the worker that opened the connection, as the connection does.
class ConexionPropuesta {
  public:
    // The fixed statements of the lookups.
    enum class Consulta {
        PROPUESTA,    // the eight columns of PROPCOMP by COD_CAR
        NO_INCLUIDO,  // the same eight columns of NOINCLCOMP by COD_CAR
        DUPLICIDAD,   // the count of COD_CAR values of COMPTXT equal to the key
        EXISTENCIA,   // 1 for the PROPCOMP rows of a taxpayer, period and key
    };

    // Serves the connection `db`, which the caller opened and keeps owning. `db` may be null or a
    // connection whose open failed: every statement then fails to prepare.
    explicit ConexionPropuesta(sqlite3* db) : db_(db) {}
    // Finalizes the statements. REQUIRES: the connection is still open.
    ~ConexionPropuesta() { finalizar(); }
    ConexionPropuesta(const ConexionPropuesta&) = delete;
    ConexionPropuesta& operator=(const ConexionPropuesta&) = delete;

    // The statement of `consulta`, reset and ready to bind, prepared on first use; nullptr when it
    // cannot be prepared (a missing table, a failed connection). A failed prepare is tried again on
    // the next call, so answers stay those of a statement prepared per call.
    sqlite3_stmt* sentencia(Consulta consulta);

    // Finalizes every statement now; call it before closing the connection. Later calls of
    // sentencia prepare again.
    void finalizar();

    sqlite3* db() const { return db_; }

    // Notes that a statement met the SQLite error `rc` that is not a missing table (a lock held by
    // another process, a file that is not a database, an I/O error): the lookup answered as if it had
    // found nothing, so the worker must not report its piece as validated. Keeps the first error and
    // stops waiting for locks, so that the remaining lookups fail at once instead of each waiting.
    void anotarFallo(int rc);
    // The first error noted, or SQLITE_OK (0) when every statement ran.
    int fallo() const { return fallo_; }
    // SQLite's description of the first error noted.
    const std::string& mensajeFallo() const { return mensajeFallo_; }

  private:
    static constexpr int kConsultas = 4;

    sqlite3* db_;
    sqlite3_stmt* sentencias_[kConsultas] = {};
    int fallo_ = 0;
    std::string mensajeFallo_;
};

}  // namespace quarn
