// An engine whose identity (NUM_RUC, PER_PERI_TRIBUTA, NOM_EMPL, NUM_TICKET) is loaded from a parameter
// file written for it in a temporary folder, as a run loads it; the writers' tests call it.
#pragma once

#include <string>

#include "TempDir.h"
#include "console/Logger.h"
#include "console/ProgramQuarnMain.h"

namespace quarn {

class MotorConIdentidad {
  public:
    MotorConIdentidad(const std::string& numRuc, const std::string& periodo, const std::string& nomEmpl,
                      const std::string& ticket)
        : log_(dir_.file("log.txt")), motor_(&log_) {
        motor_.cargarParametros(
            dir_.write("prop.properties", "NUM_RUC=" + numRuc + "\nPER_PERI_TRIBUTA=" + periodo +
                                              "\nNOM_EMPL=" + nomEmpl + "\nNUM_TICKET=" + ticket + "\n"));
    }
    const ProgramQuarnMain& motor() const { return motor_; }

  private:
    TempDir dir_;
    Logger log_;
    ProgramQuarnMain motor_;
};

}  // namespace quarn
