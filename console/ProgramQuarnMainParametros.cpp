// The engine's construction and the loading of its run parameters from "prop.properties".
#include <string>
#include <string_view>
#include <vector>

#include "console/ArchivoUtil.h"
#include "console/Logger.h"
#include "console/ProgramQuarnMain.h"
#include "platform/ListaArchivo.h"
#include "platform/TextFile.h"

namespace quarn {

namespace {

// Hands each setting of the parameter file's `lineas` to `usar(clave, valor)`: the first empty line ends
// the settings (a line of blanks is not empty); the value is the text between the first and the second
// "=", later pieces ignored; a line without a value is skipped.
template <class Usar>
void recorrerAjustes(const std::vector<std::string>& lineas, Usar&& usar) {
    const Utilitario utilitario;
    for (const std::string& linea : lineas) {
        if (linea.empty()) break;
        std::vector<std::string> piezas = utilitario.split(linea, '=');
        if (piezas.size() < 2 || piezas[1].empty()) continue;
        usar(piezas[0], piezas[1]);
    }
}

}  // namespace

std::string ProgramQuarnMain::rutaSqliteDe(const std::string& ruta, const ArchivosLlamada& llamada) {
    quarn::TextReader entrada;
    if (!entrada.open(ruta, llamada)) return {};
    std::vector<std::string> lineas;
    quarn::recorrerLista(entrada, quarn::FinLista::kTodoIntento,
                         [&lineas](std::string_view linea) { lineas.emplace_back(linea); });
    std::string valor;
    recorrerAjustes(lineas, [&valor](const std::string& clave, const std::string& v) {
        if (clave == "RUTA_SQLITE") valor = v;
    });
    return valor;
}

ProgramQuarnMain::ProgramQuarnMain(Logger* logger) : log(logger) {}

std::vector<std::string> ProgramQuarnMain::parametros() const {
    return {NUM_RUC,     PER_PERI_TRIBUTA, NOM_EMPL,    NUM_TICKET, MONEDA_CONTA, TASA_MONTO_IGV,
            USUARIO_ZEL, RUTA_SQLITE,      CORRELATIVO, CIIU,       ESTABTRIBU};
}

void ProgramQuarnMain::cargarParametros(const std::string& ruta, const ArchivosLlamada* llamada) {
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
    recorrerAjustes(archivoUtil.llenarLista(ruta.c_str(), llamada),
                    [this](const std::string& clave, const std::string& valor) {
                        for (const auto& c : kClaves) {
                            if (clave == c.clave) {
                                this->*c.miembro = valor;
                                break;
                            }
                        }
                    });
    log->debug("finaliza carga de parametros");
}

}  // namespace quarn
