// The proposal lookups: the proposal row of a voucher, the duplicate key in the register's table and
// the presence of a voucher in the declarant's proposal for the period.
#include <sqlite3.h>

#include <climits>
#include <cstdio>
#include <string>
#include <string_view>

#include "console/ConexionPropuesta.h"
#include "console/PROPCOMP.h"
#include "console/ProgramQuarnMain.h"

namespace quarn {

namespace {

using Consulta = ConexionPropuesta::Consulta;

// Resets a statement when its lookup ends, so that it holds no read lock between rows.
class Restablecer {
  public:
    explicit Restablecer(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~Restablecer() { sqlite3_reset(stmt_); }
    Restablecer(const Restablecer&) = delete;
    Restablecer& operator=(const Restablecer&) = delete;

  private:
    sqlite3_stmt* stmt_;
};

// Binds `valor` as text to parameter `indice`. An empty view binds the empty text, never SQL NULL.
// False when the value cannot be bound (longer than SQLite takes): the lookup then finds nothing.
bool enlazarTexto(sqlite3_stmt* stmt, int indice, std::string_view valor) {
    if (valor.size() > static_cast<size_t>(INT_MAX)) return false;
    const char* datos = valor.data() != nullptr ? valor.data() : "";
    // The value outlives the step: the lookup steps and resets before it returns.
    return sqlite3_bind_text(stmt, indice, datos, static_cast<int>(valor.size()), SQLITE_STATIC) == SQLITE_OK;
}

// Column `columna` of the current row as text; SQL NULL reads as the empty text.
std::string columnaTexto(sqlite3_stmt* stmt, int columna) {
    const unsigned char* texto = sqlite3_column_text(stmt, columna);
    if (texto == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(texto),
                       static_cast<size_t>(sqlite3_column_bytes(stmt, columna)));
}

// Steps `stmt` once. A step that neither gives a row nor ends the rows is noted on the connection;
// the lookup then reads on as if the rows had ended.
bool pasoConFila(sqlite3_stmt* stmt, ConexionPropuesta& conexion) {
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) conexion.anotarFallo(rc);
    return false;
}

// Column 0 of the first row as an int, 0 when there is no row (or it is NULL).
int primerEntero(sqlite3_stmt* stmt, ConexionPropuesta& conexion) {
    return pasoConFila(stmt, conexion) ? sqlite3_column_int(stmt, 0) : 0;
}

}  // namespace

PROPCOMP ProgramQuarnMain::obtenerPropuesta(std::string_view codCar, bool incluido,
                                            ConexionPropuesta& _db) const {
    PROPCOMP propuesta;
    sqlite3_stmt* stmt = _db.sentencia(incluido ? Consulta::PROPUESTA : Consulta::NO_INCLUIDO);
    if (stmt == nullptr) {
        // One write call, so that the line never interleaves with another worker's output.
        std::fputs("OCURRIO UN ERROR AL obtenerPropuesta......\n", stdout);
        return propuesta;
    }
    Restablecer restablecer(stmt);
    if (!enlazarTexto(stmt, 1, codCar)) return propuesta;
    // Several rows with one key: each overwrites the whole record, so the last one read stands.
    while (pasoConFila(stmt, _db)) {
        propuesta.COD_CAR = columnaTexto(stmt, 0);
        propuesta.MTO_BI_GRAVADA = sqlite3_column_double(stmt, 1);
        propuesta.MTO_EXONERADO = sqlite3_column_double(stmt, 2);
        propuesta.MTO_INAFECTO = sqlite3_column_double(stmt, 3);
        propuesta.MTO_TOTAL_CP = sqlite3_column_double(stmt, 4);
        propuesta.COD_ESTADO_COMPROBANTE = columnaTexto(stmt, 5);
        propuesta.COD_SITUACION = columnaTexto(stmt, 6);
        propuesta.COD_TIPO_CARGA = columnaTexto(stmt, 7);
    }
    return propuesta;
}

bool ProgramQuarnMain::validaDuplicidadPropuestaTXT(std::string_view car, ConexionPropuesta& _db) const {
    sqlite3_stmt* stmt = _db.sentencia(Consulta::DUPLICIDAD);
    if (stmt == nullptr) return false;
    Restablecer restablecer(stmt);
    if (!enlazarTexto(stmt, 1, car)) return false;
    // A key held once is no duplicate.
    return primerEntero(stmt, _db) > 1;
}

bool ProgramQuarnMain::validaExistenciaComprobantePropuestaBD(std::string_view numRuc,
                                                              std::string_view periodo,
                                                              std::string_view codCar,
                                                              ConexionPropuesta& _db) const {
    sqlite3_stmt* stmt = _db.sentencia(Consulta::EXISTENCIA);
    if (stmt == nullptr) return false;
    Restablecer restablecer(stmt);
    if (!enlazarTexto(stmt, 1, numRuc) || !enlazarTexto(stmt, 2, periodo) || !enlazarTexto(stmt, 3, codCar)) {
        return false;
    }
    return primerEntero(stmt, _db) == 1;
}

}  // namespace quarn
