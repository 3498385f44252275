// The prepared statements of the proposal lookups on one SQLite connection, kept for the connection's
// life so that every row reuses them (reset and rebind) instead of preparing its own.
#pragma once

#include <string>
#include <utility>
#include <vector>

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

    // Serves the connection `db`, which the caller opened and keeps owning. `db` may be null when its
    // open failed, for the reason `motivoApertura`: every statement then fails to prepare, and the
    // reason is noted at the first lookup asked for (a run that asks none does not judge the database).
    explicit ConexionPropuesta(sqlite3* db, std::string motivoApertura = {})
        : db_(db), motivoApertura_(std::move(motivoApertura)) {}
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

    // Notes that a step met the SQLite error `rc` (a lock held by another process, a damaged file, an
    // I/O error): the lookup answered as if it had found nothing. Keeps SQLite's message and stops
    // waiting for locks, so that the remaining lookups fail at once instead of each waiting.
    void anotarFallo(int rc);
    // SQLite's messages for the lookups that could not be made on this connection (the failed open of a
    // null connection; a statement that failed to prepare: a missing table or column, a file that is
    // not a database; a step that ended in an error), each once, in the order met; empty when every
    // lookup that was asked for ran, and when none was asked for.
    const std::vector<std::string>& motivosFallo() const { return motivos_; }

  private:
    static constexpr int kConsultas = 4;

    // Keeps `motivo` unless it is already kept.
    void anotarMotivo(const std::string& motivo);
    // Makes every later wait for a lock end at once.
    void cortarEspera();
    // True for a lock (SQLITE_BUSY) met after the wait was cut: no reason of its own (see the .cpp).
    bool bloqueoPorEsperaCortada(int rc) const;

    sqlite3* db_;
    std::string motivoApertura_;  // why db_ is null; empty when it is not
    sqlite3_stmt* sentencias_[kConsultas] = {};
    bool preparacionAnotada_[kConsultas] = {};  // the failed prepare of a statement is noted once
    bool esperaCortada_ = false;
    std::vector<std::string> motivos_;
};

}  // namespace quarn
