// The library's own text utilities: its splitter (the empty text is one empty piece), the date test
// for YYYY-MM-DD and the taxpayer-number check digit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rules/Utilitario.h"

namespace quarn::jni {

// Utilitario::isNullorEmptyString, answered inline for the usual field, which does not start with a
// blank: every rule of a record asks it of its field.
inline bool esVacio(std::string_view texto) {
    if (texto.empty()) return true;
    const char c = texto.front();
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
    return Utilitario::isNullorEmptyString(texto);
}

// `texto` up to its first NUL byte: what a rule that reads its field as a C string sees of it.
std::string_view hastaNul(std::string_view texto);

// Pieces of `str` between occurrences of `pattern`, empty ones kept: n separators give n + 1 pieces,
// so the empty text gives one empty piece.
std::vector<std::string> split(std::string_view str, char pattern);
// The same pieces as views into `str` (which must outlive them), written into `out`.
void splitVistas(std::string_view str, char pattern, std::vector<std::string_view>& out);

// True when every character of `texto` is an ASCII letter (the empty text included): the answer of the
// whole-text pattern "^[a-zA-Z]*$" by a plain scan.
bool esSoloLetras(std::string_view texto);
// The same for "^[a-zA-Z0-9]*$" (letters and digits) and "^[0-9]*$" (digits).
bool esAlfanumerico(std::string_view texto);
bool esNumerico(std::string_view texto);

// True when `fecha` (up to its end, NULs included) is three "-"-separated pieces, read as atoi reads them as
// year, month and day, that name an existing calendar day. Widths are not tested: 2023-1-5 is valid.
bool esFechaValida(std::string_view fecha);
// The same for the usual form "dddd-dd-dd" only: false for any other form, else `anio`, `mes` and `dia`
// as esFechaValida reads them.
bool fechaComun(std::string_view fecha, int& anio, unsigned& mes, unsigned& dia);

// True when the 11th character of `numDocumento` (read as a C string: up to its first NUL) is the modulo-11
// check digit of the first ten; any character that is not a digit counts 0. False for a text of fewer than 11
// characters.
bool esDocumentoValido(std::string_view numDocumento);

// The year-month number of a YYYY-MM-DD date: year x 100 + month, its first two "-"-separated pieces
// each read as atoi reads it ("2023-03-15" and "2023-3-015" give 202303). A missing piece reads as 0.
long long anioMes(std::string_view fecha);

// True when atof (in the "C" locale) reads `texto` as a number below 0. A text without "-" never is,
// which spares the conversion on most amounts.
bool leeNegativo(std::string_view texto);

// An amount field read as a number only when it is a signed amount: atof of `texto` (in the "C"
// locale) when it has an optional minus sign, 1 to 12 digits, optionally "." and 1 or 2 digits,
// otherwise 0; held in single precision, as the library's rules compare it.
float leerMontoConSigno(std::string_view texto);

}  // namespace quarn::jni
