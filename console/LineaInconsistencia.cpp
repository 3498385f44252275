// The inconsistency line: one finding of the row check as the 21 "|"-joined fields of INCONSIS.
#include <string>
#include <string_view>

#include "console/LineaCampos.h"
#include "console/ProgramQuarnMain.h"

namespace quarn {

std::string ProgramQuarnMain::txtInc(std::string_view tipdoc, std::string_view serie, std::string_view numDoc,
                                     int cod_error, int fila, std::string_view columna,
                                     std::string_view tipoInconsistencia, std::string_view valorMontoInc,
                                     std::string_view codClase, int origen) const {
    // A comparison run (origin 5) reports its own kinds: structural as "4", everything else as "5".
    if (origen == 5) tipoInconsistencia = tipoInconsistencia == "1" ? "4" : "5";

    LineaCampos linea(128 + tipdoc.size() + serie.size() + numDoc.size() + columna.size() +
                      valorMontoInc.size() + codClase.size());
    linea.campo(NUM_RUC).campo(PER_PERI_TRIBUTA);
    // Findings are keyed by the run's taxpayer, never by field 1 of the row.
    linea.campo(validacionDataArchivoPlano.generarCodCar(NUM_RUC, tipdoc, serie, numDoc));
    linea.entero(cod_error).campo(tipdoc).campo(serie).campo(numDoc);
    linea.campo(NUM_TICKET).campo("2").entero(fila).campo(columna).campo(tipoInconsistencia);
    linea.campo(valorMontoInc).campo("0").campo(codClase).campo("1");
    // Both book origins (2 and 3) are recorded as "3".
    linea.entero(origen == 2 ? 3 : origen);
    linea.vacios(4);
    return std::move(linea).texto();
}

}  // namespace quarn
