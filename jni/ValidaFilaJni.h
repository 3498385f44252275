// The library's row check: every field rule over one record of the register, in a fixed order.
#pragma once

#include <string>
#include <vector>

namespace quarn::jni {

// Checks the record `fila` (field n is element n - 1), numbered `numFila`, against the run parameters
// and returns one short inconsistency line followed by "\n" per finding, in the order the findings were
// made; the empty text for a clean record. A record of fewer than 33 fields gets only a 999 line.
std::string validaFila(const std::vector<std::string>& fila, int numFila, const std::string& NUM_RUC,
                       const std::string& NOM_EMPL, const std::string& PER_PERI_TRIBUTA,
                       const std::string& MONEDA_CONTA);

// What validaFila needs per record beyond its arguments, kept by a caller that checks many records so
// that a record costs no allocation once the buffers have grown.
struct EspacioFila {
    std::vector<std::string> fechasEmisionMod;  // field 29 split on ","
};

// As validaFila, appending the lines to `salida` instead of returning them; `espacio` is scratch.
// Returns true when the record had no finding (nothing was appended).
bool agregaValidaFila(const std::vector<std::string>& fila, int numFila, const std::string& NUM_RUC,
                      const std::string& NOM_EMPL, const std::string& PER_PERI_TRIBUTA,
                      const std::string& MONEDA_CONTA, EspacioFila& espacio, std::string& salida);

}  // namespace quarn::jni
