/*
 * Writes a SQLite proposal database alongside a generated register. abrir replaces the file,
 * creates the schema, opens one transaction and prepares three insert statements. agregar runs
 * once per register line, binding that line's record key and amounts. cerrar then adds the indexes
 * and commits. error_ keeps only the first failure's text, so after cerrar returns false the
 * caller reads the earliest cause. The destructor finalizes the statements and closes the
 * connection.
 */
#include "BaseDatosPropuesta.h"

#include <sqlite3.h>

#include <cstdio>
#include <vector>

#include "console/EsquemaPropuesta.h"
#include "platform/CNumeros.h"
#include "rules/Utilitario.h"

namespace quarn {

namespace {

// SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary key or literal need not outlive the
// statement.
void enlazar(sqlite3_stmt* stmt, int indice, std::string_view texto) {
    sqlite3_bind_text(stmt, indice, texto.data(), static_cast<int>(texto.size()), SQLITE_TRANSIENT);
}

}  // namespace

BaseDatosPropuesta::~BaseDatosPropuesta() {
    sqlite3_finalize(propuesta_);
    sqlite3_finalize(noIncluido_);
    sqlite3_finalize(registro_);
    sqlite3_close(db_);
}

bool BaseDatosPropuesta::ejecutar(const char* sql) {
    char* mensaje = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &mensaje) == SQLITE_OK) return true;
    // The message from sqlite3_exec is preferred; the connection's message is the fallback.
    if (error_.empty()) error_ = mensaje != nullptr ? mensaje : sqlite3_errmsg(db_);
    sqlite3_free(mensaje);
    return false;
}

bool BaseDatosPropuesta::abrir(const std::string& ruta, const std::string& ruc, const std::string& periodo) {
    ruc_ = ruc;
    periodo_ = periodo;
    // The file is deleted first so the schema is always created fresh; a missing file makes remove
    // fail harmlessly.
    std::remove(ruta.c_str());
    if (sqlite3_open(ruta.c_str(), &db_) != SQLITE_OK) {
        error_ = sqlite3_errmsg(db_);
        return false;
    }
    // Every insert until cerrar's COMMIT goes into the single transaction begun here.
    if (!ejecutar("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;") || !ejecutar(kEsquemaPropuesta) ||
        !ejecutar("BEGIN")) {
        return false;
    }
    const char* sql[] = {"INSERT INTO PROPCOMP VALUES(?,?,?,?,0,0,?,?,?,?)",
                         "INSERT INTO NOINCLCOMP VALUES(?,?,0,0,?,'ANULADO','1','1')",
                         "INSERT INTO COMPTXT VALUES(?)"};
    // Same order as sql[], so each prepared statement lands in its member.
    sqlite3_stmt** stmt[] = {&propuesta_, &noIncluido_, &registro_};
    for (int i = 0; i < 3; ++i) {
        if (sqlite3_prepare_v2(db_, sql[i], -1, stmt[i], nullptr) != SQLITE_OK) {
            error_ = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

void BaseDatosPropuesta::insertar(sqlite3_stmt* stmt) {
    // A failed step is recorded but later inserts still run; reset keeps the bindings, which the
    // repeated COMPTXT insert relies on.
    if (sqlite3_step(stmt) != SQLITE_DONE && error_.empty()) error_ = sqlite3_errmsg(db_);
    sqlite3_reset(stmt);
}

void BaseDatosPropuesta::agregar(std::string_view linea, std::string_view tipo, std::string_view serie,
                                 std::string_view numero) {
    // n counts calls from 1 and drives the selections below, e.g. n = 3 or 1003 duplicated in
    // COMPTXT, n = 7, 27 or 47 left out of PROPCOMP, n = 1 or 51 given base + 100.
    const long long n = ++vouchers_;
    const std::string clave = reglas_.generarCodCar(ruc_, tipo, serie, numero);
    std::vector<std::string_view> campos;
    Utilitario::splitViews(linea, '|', campos);
    // Zero-based: campos[14] is field 15, the taxable base, and campos[25] is field 26, the total;
    // a shorter line gives 0.
    const double base = campos.size() > 14 ? quarn::cAtof(campos[14]) : 0.0;
    const double total = campos.size() > 25 ? quarn::cAtof(campos[25]) : 0.0;

    enlazar(registro_, 1, clave);
    insertar(registro_);
    if (n % 1000 == 3) insertar(registro_);  // still bound: the same key a second time
    if (n % 20 != 7) {
        enlazar(propuesta_, 1, ruc_);
        enlazar(propuesta_, 2, periodo_);
        enlazar(propuesta_, 3, clave);
        sqlite3_bind_double(propuesta_, 4, n % 50 == 1 ? base + 100.0 : base);
        sqlite3_bind_double(propuesta_, 5, total);
        enlazar(propuesta_, 6, "ACEPTADO");
        enlazar(propuesta_, 7, "1");
        enlazar(propuesta_, 8, "1");
        insertar(propuesta_);
    }
    if (tipo == "07" && n % 10 == 0) {
        enlazar(noIncluido_, 1, clave);
        sqlite3_bind_double(noIncluido_, 2, base);
        sqlite3_bind_double(noIncluido_, 3, total);
        insertar(noIncluido_);
    }
}

bool BaseDatosPropuesta::cerrar() {
    // Indexes and COMMIT run only when nothing failed before.
    bool correcto = error_.empty() && ejecutar(kIndicesPropuesta) && ejecutar("COMMIT");
    return correcto && error_.empty();
}

}  // namespace quarn
