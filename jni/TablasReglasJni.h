// The library's rule data: three rule tables by document type and identity-document type, the ticket
// number, and the patterns, type codes and code lists in which its rules differ from the console
// program's (the shared ones are in rules/Catalogo.h).
// Nothing here is locked: the native methods are not called concurrently, and rules only read.
#pragma once

#include <string>
#include <string_view>

#include "jni/ParesLista.h"
#include "platform/Regex.h"
#include "rules/Catalogo.h"

namespace quarn::jni {

// Rows per rule table: indexes 0 to 99.
inline constexpr int FILAS_TABLA = 100;

// Rule tables, every row empty until asignarParametros fills the listed ones. A row is a
// ";"-separated rule whose patterns are written out in the row itself, where the console program's
// rows name patterns of its catalogue: hence tables of the library's own.
// Series by document type: obligatorio;longitud;longitudFija;regexIncluido;regexNoIncluido.
extern TablaReglas LISTA_COMPROBANTES_SERIE;
// Document number by document type: obligatorio;longitud;longitudFija;pattern.
extern TablaReglas LISTA_COMPROBANTES_NUMCP;
// Identity-document number by getCodigoTipoDoc's index: longitud;-;longitudFija;-.
extern TablaReglas LISTA_DOC_IDENTIDAD;

// The ticket of the last interseccion call, written into every later finding; empty at load.
extern std::string NUM_TICKET;

// Letters only, compiled once at load and matched against the whole text. The library's other
// patterns (REGEX_PERIODO_YYYYMM, REGEX_TIPO_CP, REGEX_ALFANUMERICO, REGEX_NUMERICO), its type codes,
// LIST_COD_TIPO_DOC, LISTA_COD_MONEDAS and the sign modes are the console program's.
extern const quarn::Regex REGEX_SOLO_LETRAS;

extern const std::string TIPO_DOC_IDENT_OTROS;  // "0"
// Accepted document types, "," after each (17, 19, 23, 29 and 64 last): the console program's list
// in another order, so the library keeps its own.
extern const std::string LISTA_COMPROBANTES;

// Assigns the 41 series rows, the 41 number rows and the 11 identity-document rows; every other row
// is left as it is. Idempotent; called at the start of every validation run.
void asignarParametros();

// LISTA_COMPROBANTES's pairs of characters, for enLista.
extern const ParesLista PARES_COMPROBANTES;

// enLista by a search of the text of `lista`, for any list.
bool enListaTexto(std::string_view lista, std::string_view valor);

// True when `valor` is a member of `lista` (quarn::posicionEnLista): it occurs in the list's text and
// holds no separator; so the empty text is in every list.
// A two-character code in LISTA_COMPROBANTES, the search every rule of a row makes several times, is
// one bit of PARES_COMPROBANTES, looked up here without a call.
inline bool enLista(std::string_view lista, std::string_view valor) {
    if (valor.size() == 2 && lista.data() == LISTA_COMPROBANTES.data() &&
        lista.size() == LISTA_COMPROBANTES.size()) {
        return PARES_COMPROBANTES.contiene(valor);
    }
    return enListaTexto(lista, valor);
}

// REGEX_TIPO_CP's answer (two digits) for a two-character `tipo`, matched once per pair of characters.
// REQUIRES: tipo.size() == 2.
bool formaDeTipo(std::string_view tipo);

// True when the whole of `valor` matches the pattern text `patron` taken from a rule row. The result
// is that of compiling `patron` at this call; compiled patterns are kept per thread, keyed by their
// text, so each distinct text is compiled once.
bool coincidePatron(std::string_view patron, std::string_view valor);

}  // namespace quarn::jni
