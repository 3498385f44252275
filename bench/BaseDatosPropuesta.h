// The proposal database that matches a generated register, indexed by record key as the validation
// run's lookups expect: COMPTXT (the register's own vouchers), PROPCOMP (the proposal) and NOINCLCOMP
// (vouchers outside it).
#pragma once

#include <string>
#include <string_view>

#include "rules/ValidacionDataArchivoPlano.h"

struct sqlite3;
struct sqlite3_stmt;

namespace quarn {

// Not thread-safe; one writer per database.
class BaseDatosPropuesta {
  public:
    BaseDatosPropuesta() = default;
    ~BaseDatosPropuesta();
    BaseDatosPropuesta(const BaseDatosPropuesta&) = delete;
    BaseDatosPropuesta& operator=(const BaseDatosPropuesta&) = delete;

    // Creates the database at `ruta` (an existing file is replaced) for the declarant `ruc` and the
    // period `periodo` (YYYYMM). False, with error(), when it cannot be created.
    bool abrir(const std::string& ruta, const std::string& ruc, const std::string& periodo);

    // Records the voucher of one generated register line (fields 7, 8 and 9 as `tipo`, `serie` and
    // `numero`): in COMPTXT once (one in a thousand twice, a duplicate); in PROPCOMP with the line's
    // taxable base and total unless it is one in twenty (absent from the proposal), one in fifty with a
    // larger base; a credit note one in ten voided outside the proposal, in NOINCLCOMP.
    void agregar(std::string_view linea, std::string_view tipo, std::string_view serie,
                 std::string_view numero);

    // Builds the indexes on COD_CAR and commits. False, with error(), when anything failed.
    bool cerrar();
    const std::string& error() const { return error_; }

  private:
    bool ejecutar(const char* sql);
    void insertar(sqlite3_stmt* stmt);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* propuesta_ = nullptr;
    sqlite3_stmt* noIncluido_ = nullptr;
    sqlite3_stmt* registro_ = nullptr;
    ValidacionDataArchivoPlano reglas_;
    std::string ruc_, periodo_, error_;
    long long vouchers_ = 0;
};

}  // namespace quarn
