// Test peer of ProgramQuarnMain: reads and sets its run parameters and calls its private writers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/ProgramQuarnMain.h"

// Gives tests access to ProgramQuarnMain's run parameters and to its txt writers through static
// functions that take the engine as an argument. It keeps no state of its own.
class ProgramQuarnMainAcceso {
  public:
    // The eleven run parameters in declaration order (NUM_RUC .. ESTABTRIBU, CORRELATIVO ninth).
    static std::vector<std::string> parametros(const ProgramQuarnMain& pm) {
        // The order is fixed because tests compare the result with an eleven-element list by
        // index. CORRELATIVO is at index 8, so adding a field anywhere but the end shifts every
        // later index.
        return {pm.NUM_RUC,        pm.PER_PERI_TRIBUTA, pm.NOM_EMPL,    pm.NUM_TICKET,  pm.MONEDA_CONTA,
                pm.TASA_MONTO_IGV, pm.USUARIO_ZEL,      pm.RUTA_SQLITE, pm.CORRELATIVO, pm.CIIU,
                pm.ESTABTRIBU};
    }

    // Sets the parameters that findings and records carry, as a loaded parameter file would.
    static void fijarIdentidad(ProgramQuarnMain& pm, std::string numRuc, std::string periodo,
                               std::string nomEmpl, std::string ticket) {
        // The four strings are taken by value and moved in. Only these four fields change; the
        // other seven keep whatever the engine already held.
        pm.NUM_RUC = std::move(numRuc);
        pm.PER_PERI_TRIBUTA = std::move(periodo);
        pm.NOM_EMPL = std::move(nomEmpl);
        pm.NUM_TICKET = std::move(ticket);
    }

    // Each forwarder passes its arguments through unchanged and returns the writer's line. The
    // string_views only need to outlive the call.
    static std::string txtInc(const ProgramQuarnMain& pm, std::string_view tipdoc, std::string_view serie,
                              std::string_view numDoc, int codError, int fila, std::string_view columna,
                              std::string_view tipo, std::string_view valor, std::string_view clase,
                              int origen) {
        return pm.txtInc(tipdoc, serie, numDoc, codError, fila, columna, tipo, valor, clase, origen);
    }
    // fila holds the row's fields in order, nfila is the row number, and totErr and igv are the
    // values written into the record. The tests check the resulting layouts field by field.
    static std::string txtProp(const ProgramQuarnMain& pm, const std::vector<std::string_view>& fila,
                               int nfila, int totErr, std::string_view igv) {
        return pm.txtProp(fila, nfila, totErr, igv);
    }
    static std::string txtLibro(const ProgramQuarnMain& pm, const std::vector<std::string_view>& fila,
                                int nfila, int totErr, std::string_view igv) {
        return pm.txtLibro(fila, nfila, totErr, igv);
    }
    static std::string txtAjus(const ProgramQuarnMain& pm, const std::vector<std::string_view>& fila,
                               int nfila, int totErr, std::string_view igv) {
        return pm.txtAjus(fila, nfila, totErr, igv);
    }
    static std::string txtComp(const ProgramQuarnMain& pm, const std::vector<std::string_view>& fila,
                               int nfila) {
        return pm.txtComp(fila, nfila);
    }
    // The modified-document writers take no row. They take five separate values: a key, a date, a
    // document type, a series and a number.
    static std::string txtPropMod(const ProgramQuarnMain& pm, std::string_view codCar, std::string_view fec,
                                  std::string_view tipo, std::string_view serie, std::string_view num) {
        return pm.txtPropMod(codCar, fec, tipo, serie, num);
    }
    static std::string txtLibroMod(const ProgramQuarnMain& pm, std::string_view codCar, std::string_view fec,
                                   std::string_view tipo, std::string_view serie, std::string_view num) {
        return pm.txtLibroMod(codCar, fec, tipo, serie, num);
    }
};
