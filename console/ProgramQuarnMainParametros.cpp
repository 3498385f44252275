// The engine's construction and the loading of its run parameters from "prop.properties".
#include <string>
#include <string_view>
#include <vector>

#include "console/ArchivoUtil.h"
#include "console/Logger.h"
#include "console/ProgramQuarnMain.h"

namespace quarn {

ProgramQuarnMain::ProgramQuarnMain(Logger* logger) : log(logger) {}

std::vector<std::string> ProgramQuarnMain::parametros() const {
    return {NUM_RUC,     PER_PERI_TRIBUTA, NOM_EMPL,    NUM_TICKET, MONEDA_CONTA, TASA_MONTO_IGV,
            USUARIO_ZEL, RUTA_SQLITE,      CORRELATIVO, CIIU,       ESTABTRIBU};
}

void ProgramQuarnMain::cargarParametros(const std::string& ruta) {
    // The keys of the parameter file, compared whole and case-sensitive; CORRELATIVO has none.
    static constexpr struct {
        std::string_view clave;
        std::string ProgramQuarnMain::*miembro;
    } kClaves[] = {
        {"NUM_RUC", &ProgramQuarnMain::NUM_RUC},
        {"PER_PERI_TRIBUTA", &ProgramQuarnMain::PER_PERI_TRIBUTA},
        {"NOM_EMPL", &ProgramQuarnMain::NOM_EMPL},
        {"NUM_TICKET", &ProgramQuarnMain::NUM_TICKET},
        {"MONEDA_CONTA", &ProgramQuarnMain::MONEDA_CONTA},
        {"TASA_MONTO_IGV", &ProgramQuarnMain::TASA_MONTO_IGV},
        {"USUARIO_ZEL", &ProgramQuarnMain::USUARIO_ZEL},
        {"RUTA_SQLITE", &ProgramQuarnMain::RUTA_SQLITE},
        {"CIIU", &ProgramQuarnMain::CIIU},
        {"ESTABTRIBU", &ProgramQuarnMain::ESTABTRIBU},
    };

    log->debug("incia carga de parametros " + ruta);
    ArchivoUtil archivoUtil;
    // A file that cannot be opened throws quarn::FinProceso inside the line list.
    std::vector<std::string> lineas = archivoUtil.llenarLista(ruta.c_str());
    for (const std::string& linea : lineas) {
        // The first empty line ends the settings; a line of blanks is not empty.
        if (linea.empty()) break;
        // The value is the text between the first and the second "="; later pieces are ignored.
        std::vector<std::string> piezas = utilitario.split(linea, '=');
        if (piezas.size() < 2 || piezas[1].empty()) continue;
        for (const auto& c : kClaves) {
            if (piezas[0] == c.clave) {
                this->*c.miembro = piezas[1];
                break;
            }
        }
    }
    log->debug("finaliza carga de parametros");
}

}  // namespace quarn
