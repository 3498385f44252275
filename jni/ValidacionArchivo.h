// The library's validation run of one register file into a findings file and a clean-records file.
#pragma once

#include <string>

namespace quarn::jni {

// Validates the register `rutaCarpeta` + `archivo` (one record per line, the last one even without a line
// end; fields split on "|")
// into `ruta` + ".inc" (short inconsistency lines) and `ruta` + ".cor" (clean records unchanged), both
// created before the register is opened; prints the record count on standard output. A register that
// cannot be opened prints the missing-file message and leaves both outputs empty. An output that is the
// register itself (a link to it) is written apart and put in place once the register is closed. When
// another run holds the register (BloqueoRegistro) it reports so on standard error and returns at once,
// creating nothing; else it waits for the library's turn (esperarTurno), since it refills the
// process-wide rule tables, and holds both to its end.
void validaArchivoParametrico(const std::string& rutaCarpeta, const std::string& archivo,
                              const std::string& NUM_RUC, const std::string& NOM_EMPL,
                              const std::string& PER_PERI_TRIBUTA, const std::string& MONEDA_CONTA,
                              const std::string& TASA_MONTO_IGV);

}  // namespace quarn::jni
