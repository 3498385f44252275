// Data for whole validation runs of appQuarnC: the proposal database's tables, register rows as "enum"
// writes them, and readers of the result files' CR LF lines and "|" fields.
#pragma once

#include <string>
#include <vector>

namespace datos {

// The tables the lookups read, as the proposal database holds them, with their key indexes.
extern const char* const kEsquema;

// Creates the SQLite database `ruta` with `sql` run on it (the schema and rows, or anything else).
// Returns SQLite's message, empty when it succeeded.
std::string crearBase(const std::string& ruta, const std::string& sql);

// The record key of the declarant 20000000001: type, series and number padded to 2, 4 and 10.
std::string clave(const std::string& tipo, const std::string& serie, const std::string& numero);

// Fields 1 to 33 of a clean invoice of the declarant 20000000001 for period 202303, with IGV 18 on a
// base of 100, in the accounting currency; field 4 is its record key.
std::vector<std::string> factura(const std::string& serie, const std::string& numero);

// A numbered register line as "enum" writes it: `numero`, "|", the fields padded to 50.
std::string lineaEnumerada(int numero, std::vector<std::string> campos);

// The fields joined by "|", as a raw register line.
std::string unir(const std::vector<std::string>& campos);

// "prop.properties" of the declarant 20000000001, period 202303, with the database `rutaBase`.
std::string propiedades(const std::string& rutaBase);

// The lines of `bytes`, each of which must end with CR LF; `cortada` is set when something does not
// (a bare LF, or bytes after the last CR LF).
std::vector<std::string> lineasCrLf(const std::string& bytes, bool* cortada = nullptr);

// The fields of `linea` split on "|", empty ones kept.
std::vector<std::string> campos(const std::string& linea);

// A register of `filas` rows, empty lines here and there, and the database rows that go with it. Row i
// has document number i. The kinds, drawn from `semilla`: clean invoices (most in the proposal), a
// field finding, a credit note of two modified documents (some voided outside the proposal), free
// fields (one bad), a key twice in the register's table, a wrong IGV, a raw line of few fields.
struct Generado {
    std::string registro;
    std::string sql;  // the schema and the rows
};
Generado generar(unsigned semilla, int filas);

}  // namespace datos
