// The console program's rule library: one check per register field, the IGV-rate check, the
// comparisons with the proposal and the record key. Rules hold no state; the process-wide tables and
// patterns they consult are read-only once asignarParametros has run, so threads share them freely.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rules/Utilitario.h"

class ValidacionDataArchivoPlano {
public:
    ValidacionDataArchivoPlano() = default;

    // --- Record key and taxpayer-number check digit ---

    // True for eight digits, or eleven digits whose last is the modulus-11 check digit of the first ten.
    bool esDocumentoValido(const char* numDocumento) const;
    // The 27-character key: taxpayer number (11), type (2), series (4), number (10), each left-padded
    // with "0" and cut to its width keeping its last characters.
    std::string generarCodCar(std::string_view numRuc, std::string_view codCp, std::string_view numSerie,
                              std::string_view numCp) const;

    // --- Rule tables and lookups ---

    // Fills LISTA_COMPROBANTES_SERIE, LISTA_COMPROBANTES_NUMCP (41 document types each) and
    // LISTA_DOC_IDENTIDAD (11 identity-document types); other rows stay empty. Writes the same texts on
    // every call. REQUIRES: no rule runs on another thread meanwhile.
    void asignarParametros();

    // --- Declarant, period and dates ---

    // --- Document type, series, number and final number ---

    // --- Customer identity ---

    // --- Amounts ---

    // --- Currency and exchange rate ---

    // --- Modified documents, project and free fields ---

    // --- IGV rate ---

    // --- Comparisons with the proposal ---

    Utilitario utilitario;

private:
    // --- private helpers of the rule tables ---

    // Gives tests (tests/rules/ReglasPrivadas.h) access to the helpers below.
    friend struct ReglasPrivadas;

    // The row of LISTA_DOC_IDENTIDAD for an identity-document type code, or -1.
    int getCodigoTipoDoc(std::string_view cod) const;
    // Whole-text match of `numSerie` (any value) against the catalogue pattern named `valor`; false
    // when no pattern has that name.
    bool validaExpresion(std::string_view numSerie, std::string_view valor) const;
    // Fixed number-format test of `numero` as received: `tipoNumerico` 1 POSNEG_NUMBER, 2 NEG_NUMBER,
    // 3 POS_NUMBER, 4 NUMBER_TC; false for other selectors and empty values. `enteros` and
    // `decimales` are not consulted.
    bool validarDecimales(int enteros, int decimales, std::string_view numero, int tipoNumerico) const;
    // Whole-text match of `texto` against REGEX_DECIMAL.
    bool isNumericDecimal(std::string_view texto) const;
};
