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
};
