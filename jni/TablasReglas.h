// The library's rule data: three rule tables by document type and identity-document type, the ticket
// number, and the patterns, type codes, code lists and sign modes its rules read.
// Nothing here is locked: the native methods are not called concurrently, and rules only read.
#pragma once

#include <string>
#include <string_view>

#include "platform/Regex.h"

namespace validadorquarn {

// Rows per rule table: indexes 0 to 99.
inline constexpr int FILAS_TABLA = 100;

// Rule tables, every row empty until asignarParametros fills the listed ones. A row is a
// ";"-separated rule whose patterns are written out in the row itself.
// Series by document type: obligatorio;longitud;longitudFija;regexIncluido;regexNoIncluido.
extern std::string LISTA_COMPROBANTES_SERIE[FILAS_TABLA];
// Document number by document type: obligatorio;longitud;longitudFija;pattern.
extern std::string LISTA_COMPROBANTES_NUMCP[FILAS_TABLA];
// Identity-document number by getCodigoTipoDoc's index: longitud;-;longitudFija;-.
extern std::string LISTA_DOC_IDENTIDAD[FILAS_TABLA];

// The ticket of the last interseccion call, written into every later finding; empty at load.
extern std::string NUM_TICKET;

// Patterns compiled once at load, always matched against the whole text.
extern const quarn::Regex REGEX_PERIODO_YYYYMM;
extern const quarn::Regex REGEX_TIPO_CP;
extern const quarn::Regex REGEX_ALFANUMERICO;
extern const quarn::Regex REGEX_NUMERICO;
extern const quarn::Regex REGEX_SOLO_LETRAS;

extern const std::string TIPO_DOC_RECIBO_SERVICIO_PUBLICO;  // "14"
extern const std::string COD_CP_LIQUIDACION_COMPRAS;        // "04"
extern const std::string TIPO_DOC_IDENT_OTROS;              // "0"
extern const std::string TIPO_DOC_IDENT_RUC;                // "6"
// Accepted document types, "," after each (17, 19, 23, 29 and 64 last).
extern const std::string LISTA_COMPROBANTES;
extern const std::string LIST_COD_TIPO_DOC;      // identity-document types
extern const std::string LISTA_COD_MONEDAS;      // ISO 4217 codes, repeats kept, no final ","
extern const std::string COD_NOTA_CREDITO;       // "07"
extern const std::string COD_RECIBO_HONORARIOS;  // "02"

// Sign modes, the tipoNumerico argument of Utilitario::validarDecimales.
inline constexpr int NUM_POSNEG = 1;    // an optional minus sign
inline constexpr int NUM_NEGATIVO = 2;  // a minus sign required
inline constexpr int NUM_POSITIVO = 3;  // no sign

// Assigns the 41 series rows, the 41 number rows and the 11 identity-document rows; every other row
// is left as it is. Idempotent; called at the start of every validation run.
void asignarParametros();

// True when `valor` occurs anywhere in the text of `lista` (so the empty text is in every list).
// A two-character code in LISTA_COMPROBANTES, the search every rule of a row makes, is looked up in a
// table of the list's windows instead of scanning its text.
bool enLista(std::string_view lista, std::string_view valor);

// True when the whole of `valor` matches the pattern text `patron` taken from a rule row. The result
// is that of compiling `patron` at this call; compiled patterns are kept per thread, keyed by their
// text, so each distinct text is compiled once.
bool coincidePatron(std::string_view patron, std::string_view valor);

}  // namespace validadorquarn
