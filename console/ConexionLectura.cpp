// Opening and closing the worker's read-only connection and its read transaction.
#include "console/ConexionLectura.h"

#include <sqlite3.h>

#include <cstdio>
#include <string>

namespace quarn {

namespace {

// How long a lookup waits for a lock that another process's write transaction holds on the database
// before it gives up (the piece is then reported as not validated).
constexpr int kEsperaBloqueoMs = 2000;

// Writes `texto` and a line end on standard error in one stdio call, so that lines of other threads
// never interleave with it.
void avisar(const char* texto) {
    const std::string linea = std::string(texto) + "\n";
    std::fwrite(linea.data(), 1, linea.size(), stderr);
}

}  // namespace

void ConexionLectura::Cierre::operator()(sqlite3* db) const {
    // The transaction only read: ending it cannot lose anything, whatever path brought us here.
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

ConexionLectura::ConexionLectura(const std::string& ruta) {
    sqlite3* db = nullptr;
    int rc = SQLITE_CANTOPEN;
    if (!ruta.empty())
        rc = sqlite3_open_v2(ruta.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        avisar("OCurrio error...BD");
        motivoFallo_ = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);  // a failed open may still hand back a handle to release
        return;
    }
    db_.reset(db);
    sqlite3_busy_timeout(db, kEsperaBloqueoMs);
    avisar("base datos abierto");
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
}

ConexionLectura::~ConexionLectura() = default;

}  // namespace quarn
