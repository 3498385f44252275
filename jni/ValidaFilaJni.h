// The library's row check: every field rule over one record of the register, in a fixed order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "jni/MontoLeido.h"

namespace quarn::jni {

// Checks the record `fila` (field n is element n - 1), numbered `numFila`, against the run parameters
// and returns one short inconsistency line followed by "\n" per finding, in the order the findings were
// made; the empty text for a clean record. A record of fewer than 33 fields gets only a 999 line.
std::string validaFila(const std::vector<std::string>& fila, int numFila, const std::string& NUM_RUC,
                       const std::string& NOM_EMPL, const std::string& PER_PERI_TRIBUTA,
                       const std::string& MONEDA_CONTA);

// What agregaValidaFila needs per record beyond its arguments, kept by a caller that checks many
// records so that a record costs no allocation once the buffers have grown. After a record of at least
// 33 fields it holds that record's amounts, read once, for the IGV-amount check; they view the record.
struct EspacioFila {
    // Set by a caller that knows no field of the record holds a NUL byte: the rules that read a field
    // as a C string then take it whole, without looking for one.
    bool sinNul = false;
    std::vector<std::string_view> fechasEmisionMod;  // field 29 split on ","
    MontoLeido montos[13];                           // fields 14 to 26
    // Amount field `campo` (14 to 26) of the last record of 33 fields or more.
    const MontoLeido& monto(size_t campo) const { return montos[campo - 14]; }
};

// As validaFila on the fields as views (which must outlive the call), appending the lines to `salida`
// instead of returning them; `espacio` is scratch. Returns true when the record had no finding
// (nothing was appended).
bool agregaValidaFila(const std::vector<std::string_view>& fila, int numFila, std::string_view NUM_RUC,
                      std::string_view NOM_EMPL, std::string_view PER_PERI_TRIBUTA,
                      std::string_view MONEDA_CONTA, EspacioFila& espacio, std::string& salida);

}  // namespace quarn::jni
