// The library's short inconsistency line: one finding as 16 fields joined by "|".
#pragma once

#include <string>
#include <string_view>

namespace quarn::jni {

// The short line of a finding, without a line end: taxpayer number, period, the plain record key of
// (`NUM_RUC`, `tipdoc`, `serie`, `numDoc`), `cod_error`, type, series, number, the process-wide ticket as
// it is now, "2", `fila`, `columna`, `tipoInconsistencia`, `valorMontoInc`, `codClase`, "1", "5".
std::string txtInc(const std::string& NUM_RUC, const std::string& PER_PERI_TRIBUTA, const std::string& tipdoc,
                   const std::string& serie, const std::string& numDoc, int cod_error, int fila,
                   const std::string& columna, const std::string& tipoInconsistencia,
                   const std::string& valorMontoInc, const std::string& codClase);

// Appends the same line as txtInc to `out`, without a line end: the row check and the validation run
// build their findings in one buffer this way.
void agregaTxtInc(std::string& out, std::string_view NUM_RUC, std::string_view PER_PERI_TRIBUTA,
                  std::string_view tipdoc, std::string_view serie, std::string_view numDoc, int cod_error,
                  int fila, std::string_view columna, std::string_view tipoInconsistencia,
                  std::string_view valorMontoInc, std::string_view codClase);

}  // namespace quarn::jni
