// The per-connection cache of the proposal lookups' statements.
#include "console/ConexionPropuesta.h"

#include <sqlite3.h>

namespace quarn {

namespace {

// Fixed statement texts, in the order of ConexionPropuesta::Consulta. Every value from the register
// or the run parameters is a bound parameter; only the table name differs between the first two.
constexpr const char* kTextos[] = {
    "SELECT COD_CAR, MTO_BI_GRAVADA, MTO_EXONERADO, MTO_INAFECTO, MTO_TOTAL_CP, COD_ESTADO_COMPROBANTE, "
    "COD_SITUACION, COD_TIPO_CARGA FROM PROPCOMP WHERE COD_CAR = ?",
    "SELECT COD_CAR, MTO_BI_GRAVADA, MTO_EXONERADO, MTO_INAFECTO, MTO_TOTAL_CP, COD_ESTADO_COMPROBANTE, "
    "COD_SITUACION, COD_TIPO_CARGA FROM NOINCLCOMP WHERE COD_CAR = ?",
    "SELECT COUNT(COD_CAR) FROM COMPTXT WHERE COD_CAR = ?",
    "SELECT 1 AS valid FROM PROPCOMP WHERE NUM_RUC = ? AND PER_PERI_TRIBUTA = ? AND COD_CAR = ?",
};
static_assert(sizeof kTextos / sizeof kTextos[0] == 4);

}  // namespace

sqlite3_stmt* ConexionPropuesta::sentencia(Consulta consulta) {
    sqlite3_stmt*& stmt = sentencias_[static_cast<int>(consulta)];
    if (stmt != nullptr) {
        // Every lookup resets its statement when it ends; one left running is reset here.
        if (sqlite3_stmt_busy(stmt)) sqlite3_reset(stmt);
        return stmt;
    }
    const int i = static_cast<int>(consulta);
    if (db_ == nullptr) {
        // The open failed: the lookup finds nothing, and the run reports why once.
        if (!preparacionAnotada_[i] && !motivoApertura_.empty()) {
            preparacionAnotada_[i] = true;
            anotarMotivo(motivoApertura_);
        }
        return nullptr;
    }
    const int rc = sqlite3_prepare_v2(db_, kTextos[i], -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        // The lookup finds nothing, and the run reports why once. A missing table or column
        // (SQLITE_ERROR) concerns this statement only; anything else means the database could not be
        // read at all, so the remaining lookups must not wait for it.
        if (!preparacionAnotada_[i] && !bloqueoPorEsperaCortada(rc)) {
            preparacionAnotada_[i] = true;
            anotarMotivo(sqlite3_errmsg(db_));
        }
        if (rc != SQLITE_ERROR) cortarEspera();
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
    return stmt;
}

void ConexionPropuesta::anotarFallo(int rc) {
    if (bloqueoPorEsperaCortada(rc)) return;
    anotarMotivo(db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    cortarEspera();
}

void ConexionPropuesta::anotarMotivo(const std::string& motivo) {
    for (const std::string& m : motivos_)
        if (m == motivo) return;
    motivos_.push_back(motivo);
}

bool ConexionPropuesta::bloqueoPorEsperaCortada(int rc) const {
    // Once a failure has cut the wait, a lock met by a later lookup comes from that cut: the other
    // workers' connections lock the file for a moment while they read it (on Windows a reader's lock
    // excludes another reader's for that moment), which a waiting connection would have ridden out.
    return esperaCortada_ && (rc & 0xff) == SQLITE_BUSY;
}

void ConexionPropuesta::cortarEspera() {
    if (esperaCortada_ || db_ == nullptr) return;
    esperaCortada_ = true;
    sqlite3_busy_timeout(db_, 0);
}

void ConexionPropuesta::finalizar() {
    for (sqlite3_stmt*& stmt : sentencias_) {
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
}

}  // namespace quarn
