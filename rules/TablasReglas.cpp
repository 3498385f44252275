/*
 * Fills the catalogue rule tables from two constant arrays and forwards four checks of
 * ValidacionDataArchivoPlano to free functions. asignarParametros writes each identity-document
 * rule into LISTA_DOC_IDENTIDAD at its row index. It writes each voucher type's series and number
 * rules into LISTA_COMPROBANTES_SERIE and LISTA_COMPROBANTES_NUMCP at the type's index.
 * validaNumSerie and validaNumCP later fetch those rows by type code.
 */
#include <cstdint>

#include "rules/Catalogo.h"
#include "rules/CodigoTipoDoc.h"
#include "rules/FormaNumero.h"
#include "rules/ValidacionDataArchivoPlano.h"

namespace quarn {

namespace {

// One voucher type and the two ";"-separated rule texts that validaNumSerie and validaNumCP split
// with columnasRegla.
struct FilaComprobante {
    // Index into both voucher tables. The listed types skip values, such as 2, 9 and 10, so those
    // entries are not written here.
    size_t tipo;
    // Five columns, ending in two pattern names, of which validaNumSerie tests one chosen by
    // isIncluido.
    const char* serie;
    // validaNumCP takes only obligation and length from this row, then checks the format by its
    // own test for each type.
    const char* numero;
};

// Series and number rules of the 41 document types. The number rule's fourth column names a pattern no
// rule of this program reads: the number rules fix the format themselves.
constexpr FilaComprobante kFilasComprobante[] = {
    {0, "false;20;false;ALFANUMERICO20;ALFANUMERICO20", "true;20;false;NUMERICO"},
    {1, "true;4;true;NUMERICO4;FACT1", "true;8;false;NUMERICO"},
    {3, "true;4;true;NUMERICO4;FACT2", "true;8;false;NUMERICO"},
    {4, "true;4;true;FACT3;FACT3", "true;8;false;NUMERICO7"},
    {5, "true;1;true;FACT5;FACT5", "true;11;false;NUMERICO"},
    {6, "true;4;true;FACT7;FACT7", "true;8;false;NUMERICO"},
    {7, "true;4;true;NUMERICO4;FACT8", "true;8;false;NUMERICO"},
    {8, "true;4;true;NUMERICO4;FACT8", "true;8;false;NUMERICO"},
    {11, "false;20;false;ALFANUMERICO20;ALFANUMERICO20", "true;15;true;NUMERICO"},
    {12, "true;20;false;ALFANUMERICO20;ALFANUMERICO20", "true;20;false;NUMERICO"},
    {13, "false;20;false;FACT10;ALFANUMERICO20", "true;20;false;NUMERICO"},
    {14, "false;20;false;FACT11;ALFANUMERICO20", "true;20;false;NUMERICO"},
    {15, "false;20;false;ALFANUMERICO20;ALFANUMERICO20", "true;20;false;NUMERICO"},
    {16, "false;20;false;ALFANUMERICO20;ALFANUMERICO20", "true;20;false;NUMERICO"},
    {17, "false;20;false;ALFANUMERICO20;ALFANUMERICO20", "true;20;false;NUMERICO"},
    {18, "false;20;false;FACT12;ALFANUMERICO20", "true;20;false;NUMERICO"},
    {19, "false;20;false;ALFANUMERICO20;ALFANUMERICO20", "true;20;false;NUMERICO"},
    {21, "false;20;false;ALFANUMERICO20;ALFANUMERICO20", "true;20;false;NUMERICO"},
    {23, "true;4;false;FACT13;FACT13", "true;7;false;NUMERICO"},
    {24, "false;20;false;ALFANUMERICO20;ALFANUMERICO20", "true;20;false;NUMERICO"},
    {27, "false;20;false;ALFANUMERICO20;ALFANUMERICO20", "true;20;false;NUMERICO"},
    {28, "false;20;false;ALFANUMERICO20;ALFANUMERICO20", "true;20;false;NUMERICO"},
    {29, "false;20;false;ALFANUMERICO20;ALFANUMERICO20", "true;20;false;NUMERICO"},
    {30, "false;20;false;FACT10;ALFANUMERICO20", "true;20;false;NUMERICO"},
    {32, "false;20;false;ALFANUMERICO20;ALFANUMERICO20", "true;20;false;NUMERICO"},
    {34, "true;4;true;NUMERICO4;FACT15", "true;7;false;NUMERICO"},
    {35, "true;4;true;NUMERICO4;FACT15", "true;7;false;NUMERICO"},
    {36, "true;4;true;NUMERICO4;FACT16", "true;8;false;NUMERICO"},
    {37, "false;20;false;ALFANUMERICO20;ALFANUMERICO20", "true;20;false;NUMERICO"},
    {42, "false;20;false;FACT10;ALFANUMERICO20", "true;20;false;NUMERICO"},
    {43, "false;20;false;ALFANUMERICO20;ALFANUMERICO20", "true;20;false;NUMERICO"},
    {44, "false;20;false;ALFANUMERICO20;ALFANUMERICO20", "true;20;false;NUMERICO"},
    {45, "false;20;false;ALFANUMERICO20;ALFANUMERICO20", "true;20;false;NUMERICO"},
    {48, "true;4;true;FACT7;FACT7", "true;7;false;NUMERICO"},
    {49, "false;20;false;ALFANUMERICO20;ALFANUMERICO20", "true;20;false;NUMERICO"},
    {55, "true;1;true;FACT17;FACT17", "true;11;false;NUMERICO"},
    {56, "true;4;true;FACT7;FACT7", "true;11;false;NUMERICO"},
    {64, "false;20;false;ALFANUMERICO20;ALFANUMERICO20", "true;20;false;NUMERICO"},
    {87, "false;20;false;FACT18;ALFANUMERICO20", "true;20;false;NUMERICO"},
    {88, "false;20;false;FACT18;ALFANUMERICO20", "true;20;false;NUMERICO"},
    {89, "true;4;true;FACT7;FACT7", "true;7;false;NUMERICO"},
};

// One identity-document row: its index in LISTA_DOC_IDENTIDAD and a rule of four ";"-separated
// columns.
struct FilaIdentidad {
    size_t fila;
    const char* regla;
};

// Rows 2, 3, 5, 8 and 9 are absent, so those entries are not written here.
constexpr FilaIdentidad kFilasIdentidad[] = {
    {0, "15;false;false;false"},  {1, "8;true;true;false"},     {4, "12;false;false;false"},
    {6, "11;true;true;true"},     {7, "12;false;false;false"},  {10, "15;true;true;false"},
    {11, "15;false;false;false"}, {12, "15;false;false;false"}, {13, "15;false;false;false"},
    {14, "15;false;false;false"}, {15, "15;false;false;false"},
};

}  // namespace

// Every index in both arrays is distinct, so each entry is written once and the loop order does
// not matter. The tables are indexed directly, so they must reach index 15 and 89.
void ValidacionDataArchivoPlano::asignarParametros() {
    for (const auto& f : kFilasIdentidad) quarn::LISTA_DOC_IDENTIDAD[f.fila] = f.regla;
    for (const auto& f : kFilasComprobante) {
        quarn::LISTA_COMPROBANTES_SERIE[f.tipo] = f.serie;
        quarn::LISTA_COMPROBANTES_NUMCP[f.tipo] = f.numero;
    }
}

// A member wrapper over codigoTipoDoc, so rule code can call it on the validator.
int ValidacionDataArchivoPlano::getCodigoTipoDoc(std::string_view cod) const {
    return quarn::codigoTipoDoc(cod);
}

// Callers pass the text to test first and the pattern name, such as "NUMERICO8", second, whatever
// the parameter names say.
bool ValidacionDataArchivoPlano::validaExpresion(std::string_view numSerie, std::string_view valor) const {
    return quarn::coincidePatronNombrado(numSerie, valor);
}

// The digit counts are ignored here, unlike Utilitario::validarDecimales; the shape depends on
// tipoNumerico alone.
bool ValidacionDataArchivoPlano::validarDecimales(int /*enteros*/, int /*decimales*/, std::string_view numero,
                                                  int tipoNumerico) const {
    return quarn::tieneFormaFija(numero, tipoNumerico);
}

// Answers through esNumeroDecimal, the same decimal test used elsewhere in the rules.
bool ValidacionDataArchivoPlano::isNumericDecimal(std::string_view texto) const {
    return quarn::esNumeroDecimal(texto);
}

}  // namespace quarn
