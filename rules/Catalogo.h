// Process-wide data that the console program's field rules consult: the pattern catalogue, the
// numeric-format selectors, the document-type constants, the code lists and the three rule tables.
// Patterns and lists are built during static initialisation and never change; the rule tables are
// written only by ValidacionDataArchivoPlano::asignarParametros, before any worker thread exists.
// Afterwards everything here is read-only and shared by all threads without locks.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Regex.h"
#include "rules/BusquedaLista.h"

namespace quarn {

// --- Patterns used directly by the rules (whole-text matches) ---

extern const Regex REGEX_PERIODO_YYYYMM;      // four digits, then a month 1..12 (one or two digits)
extern const Regex REGEX_TIPO_CP;             // exactly two digits
extern const Regex REGEX_ALFANUMERICO;        // ASCII letters and digits only, empty included
extern const Regex REGEX_NOMBRE_RAZONSOCIAL;  // any text at all
extern const Regex REGEX_NUMERICO;            // digits only, empty included
extern const Regex REGEX_TODOS;               // at most 200 characters, none of them "|" or "/"

// The answers of the simplest of these patterns, found by a scan instead of a match: the rules ask
// them of several fields of every row. Each gives exactly what its pattern's whole-text match gives.
// REGEX_NUMERICO: every byte an ASCII digit, the empty text included.
bool esNumerico(std::string_view texto);
// REGEX_ALFANUMERICO: every byte an ASCII letter or digit, the empty text included.
bool esAlfanumerico(std::string_view texto);
// REGEX_TIPO_CP: exactly two ASCII digits.
bool esFormaTipoCp(std::string_view texto);
// REGEX_NOMBRE_RAZONSOCIAL: "[\s\S]*" matches every text, each byte being white space or not.
inline bool esNombreRazonSocial(std::string_view /*texto*/) {
    return true;
}

// --- Number formats ---

// POSNEG_NUMBER, NEG_NUMBER, POS_NUMBER (optional, required or no "-", 1..12 digits, optionally "."
// and 1..2 digits), NUMBER_TC (one digit, optionally "." and 1..3 digits) and REGEX_DECIMAL (optional
// "-", digits, optionally "." and digits) are recognised by a scan (rules/FormaNumero.h); their
// patterns are compiled only where the tests compare the two.

// Numeric-format selectors: the `tipoNumerico` values of validarDecimales (4 selects NUMBER_TC).
inline constexpr int NUM_POSNEG = 1;
inline constexpr int NUM_NEGATIVO = 2;
inline constexpr int NUM_POSITIVO = 3;

// --- Document-type constants ---

inline constexpr std::string_view TIPO_DOC_RECIBO_SERVICIO_PUBLICO = "14";
inline constexpr std::string_view COD_CP_LIQUIDACION_COMPRAS = "04";
inline constexpr std::string_view TIPO_DOC_IDENT_RUC = "6";
inline constexpr std::string_view COD_NOTA_CREDITO = "07";
inline constexpr std::string_view COD_RECIBO_HONORARIOS = "02";

// --- Code lists, "," between items, searched by quarn::posicionEnLista (rules/BusquedaLista.h) ---

// The 41 document types the rules know.
inline constexpr std::string_view LISTA_COMPROBANTES =
    "00,01,03,04,05,06,07,08,11,12,13,14,15,16,17,18,19,21,23,24,27,28,29,30,32,34,35,36,37,42,43,44,45,48,"
    "49,55,56,64,87,88,89";
// The 37 document types allowed when the register is the proposal itself (no 19, 23, 29, 64).
inline constexpr std::string_view LISTA_PARA_INCLUIDO =
    "00,01,03,04,05,06,07,08,11,12,13,14,15,16,17,18,21,24,27,28,30,32,34,35,36,37,42,43,44,45,48,49,55,56,"
    "87,88,89";
// The identity-document types.
inline constexpr std::string_view LIST_COD_TIPO_DOC = "0,1,4,6,7,A,B,C,D,E,F";
// Currency codes: 275 entries in the order of the standard's list of entities, repeats kept.
inline constexpr std::string_view LISTA_COD_MONEDAS =
    "AFN,EUR,ALL,DZD,USD,EUR,AOA,XCD,XCD,ARS,AMD,AWG,AUD,EUR,AZN,BSD,BHD,BDT,BBD,BYN,EUR,BZD,XOF,BMD,INR,BTN,"
    "BOB,BOV,USD,BAM,BWP,NOK,BRL,USD,BND,BGN,XOF,BIF,CVE,KHR,XAF,CAD,KYD,XAF,XAF,CLP,CLF,CNY,AUD,AUD,COP,COU,"
    "KMF,CDF,XAF,NZD,CRC,XOF,HRK,CUP,CUC,ANG,EUR,CZK,DKK,DJF,XCD,DOP,USD,EGP,SVC,USD,XAF,ERN,EUR,SZL,ETB,EUR,"
    "FKP,DKK,FJD,EUR,EUR,EUR,XPF,EUR,XAF,GMD,GEL,EUR,GHS,GIP,EUR,DKK,XCD,EUR,USD,GTQ,GBP,GNF,XOF,GYD,HTG,USD,"
    "AUD,EUR,HNL,HKD,HUF,ISK,INR,IDR,XDR,IRR,IQD,EUR,GBP,ILS,EUR,JMD,JPY,GBP,JOD,KZT,KES,AUD,KPW,KRW,KWD,KGS,"
    "LAK,EUR,LBP,LSL,ZAR,LRD,LYD,CHF,EUR,EUR,MOP,MKD,MGA,MWK,MYR,MVR,XOF,EUR,USD,EUR,MRU,MUR,EUR,XUA,MXN,MXV,"
    "USD,MDL,EUR,MNT,EUR,XCD,MAD,MZN,MMK,NAD,ZAR,AUD,NPR,EUR,XPF,NZD,NIO,XOF,NGN,NZD,AUD,USD,NOK,OMR,PKR,USD,"
    "PAB,USD,PGK,PYG,PEN,PHP,NZD,PLN,EUR,USD,QAR,EUR,RON,RUB,RWF,EUR,SHP,XCD,XCD,EUR,EUR,XCD,WST,EUR,STN,SAR,"
    "XOF,RSD,SCR,SLL,SGD,ANG,XSU,EUR,SBD,SOS,ZAR,SSP,EUR,LKR,SDG,SRD,NOK,SEK,CHF,CHE,CHW,SYP,TWD,TJS,TZS,THB,"
    "USD,XOF,NZD,TOP,TTD,TND,TRY,TMT,USD,AUD,UGX,UAH,AED,GBP,USD,USD,USN,UYU,UYI,UYW,UZS,VUV,VES,VND,USD,USD,"
    "XPF,MAD,YER,ZMW,ZWL,XBA,XBB,XBC,XBD,XTS,XXX,XAU,XPD,XPT,XAG";

// --- Rule tables ---

// One ";"-separated rule text per row; rows asignarParametros does not fill stay empty.
using TablaReglas = std::array<std::string, 100>;

// Series rule per document type (index: decimal value of the type):
// obligatorio;longitud;longitudFija;regexIncluido;regexNoIncluido (pattern names of the catalogue).
extern TablaReglas LISTA_COMPROBANTES_SERIE;
// Document-number rule per document type: obligatorio;longitud;longitudFija;pattern name (unread).
extern TablaReglas LISTA_COMPROBANTES_NUMCP;
// Identity-number rule per getCodigoTipoDoc row: longitud;flag;longitudFija;flag.
extern TablaReglas LISTA_DOC_IDENTIDAD;

// The pattern of the lookup catalogue named `nombre` (ALFANUMERICO20, NUMERICO4/7/8, FACT1..FACT18),
// or nullptr when no pattern has that exact name.
const Regex* patronPorNombre(std::string_view nombre);

// Whole-text match of `valor` against the catalogue pattern named `nombre`; false when no pattern has
// that name.
bool coincidePatronNombrado(std::string_view valor, std::string_view nombre);

// The position of the document type `tipoCP` in `lista`, an empty type (by isNullorEmptyString) being
// searched as "-", which no list holds; -1 when absent.
int posicionTipo(std::string_view lista, std::string_view tipoCP);

// The row index of the document type `tipoCP` in a rule table: its decimal value read as atoi ("07"
// and "7" are both 7), or -1 when that value lies outside 0..99.
int indiceDeTipo(std::string_view tipoCP);

// The row of `tabla` at indiceDeTipo(tipoCP); an empty row when the type has no index.
const std::string& reglaDeTipo(const TablaReglas& tabla, std::string_view tipoCP);

// The columns of one document-type rule row, as views into the row text (which must outlive them).
// Missing columns are empty. `regexIncluido` and `regexNoIncluido` exist only in series rows.
struct ColumnasRegla {
    std::string_view obligatorio;
    std::string_view longitud;
    std::string_view longitudFija;
    std::string_view regexIncluido;
    std::string_view regexNoIncluido;
};
ColumnasRegla columnasRegla(std::string_view fila);

// The identity-number rule of one LISTA_DOC_IDENTIDAD row: its length (first column, read as atoi)
// and whether that length is fixed (third column "true"). Read in place, without splitting the row.
struct ReglaIdentidad {
    long long longitud;
    bool longitudFija;
};
// The rule of `fila`, or nullopt for a row of fewer than three columns (a row left unfilled).
std::optional<ReglaIdentidad> reglaIdentidad(std::string_view fila);

// The mandatory and length tests that series and number rows share, on `valor` as received. Returns
// the decided result (0 for an empty value the row allows, 201 for an empty mandatory one,
// `codigoLongitud` for a wrong length) or nullopt when the value's format remains to be tested.
std::optional<int> validaObligatorioLongitud(const ColumnasRegla& regla, std::string_view valor,
                                             int codigoLongitud);

}  // namespace quarn
