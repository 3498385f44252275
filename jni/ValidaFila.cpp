/*
 * Checks one register record and returns its findings as text. A record with fewer than 33 fields
 * gets a single 999 line for column "0". Otherwise each field rule runs in a fixed order and
 * returns a code. Hallazgos turns each positive code into a txtInc line keyed on the record's
 * fields 7, 8 and 9 and the row number. Every field after the 33rd then gets validaCLU, with the
 * field's number as its column. The lines appear in the order the rules ran.
 */
#include "jni/ValidaFila.h"

#include "jni/ReglasDocModificado.h"
#include "jni/ReglasIdentificacion.h"
#include "jni/ReglasMoneda.h"
#include "jni/ReglasMonto.h"
#include "jni/TablasReglas.h"
#include "jni/TxtInc.h"
#include "jni/UtilitariosJni.h"

namespace validadorquarn {

namespace {

// The lambda f below reads fields 1 to 33 without a bounds check, so this is the minimum that
// makes those reads valid.
constexpr size_t kCamposRequeridos = 33;

// Collects the findings of one record as short lines, each with its line end.
class Hallazgos {
  public:
    // Keeps references to the record and to both run parameters, not copies, so they must outlive
    // the collector.
    Hallazgos(const std::vector<std::string>& fila, int numFila, const std::string& NUM_RUC,
              const std::string& PER_PERI_TRIBUTA)
        : fila_(fila), numFila_(numFila), ruc_(NUM_RUC), periodo_(PER_PERI_TRIBUTA) {}

    // Adds the line of `codigo` for `columna` when the code is a finding (greater than 0).
    void agrega(int codigo, const std::string& columna) {
        if (codigo <= 0) return;
        // Every line carries type "4", value "0" and an empty class.
        static const std::string tipo = "4", valor = "0", clase;
        texto_ += txtInc(ruc_, periodo_, campo(7), campo(8), campo(9), codigo, numFila_, columna, tipo, valor,
                         clase);
        texto_ += '\n';
    }
    // Moves the collected text out, so it is meant to be called once, after the last agrega.
    std::string resultado() { return std::move(texto_); }

  private:
    // Field n of the record, or the empty text for a field the record lacks.
    const std::string& campo(size_t n) const {
        static const std::string vacio;
        // n counts from 1. A record of 5 fields asked for field 7 gives the empty text, which lets
        // a short record's 999 line still be built.
        return n <= fila_.size() ? fila_[n - 1] : vacio;
    }

    const std::vector<std::string>& fila_;
    int numFila_;
    const std::string& ruc_;
    const std::string& periodo_;
    std::string texto_;
};

}  // namespace

std::string validaFila(const std::vector<std::string>& fila, int numFila, const std::string& NUM_RUC,
                       const std::string& NOM_EMPL, const std::string& PER_PERI_TRIBUTA,
                       const std::string& MONEDA_CONTA) {
    Hallazgos h(fila, numFila, NUM_RUC, PER_PERI_TRIBUTA);
    // For example, a record of 32 fields gets only the 999 line and no field rule runs.
    if (fila.size() < kCamposRequeridos) {
        h.agrega(999, "0");
        return h.resultado();
    }
    // f(n) is field n of the record.
    auto f = [&fila](size_t n) -> const std::string& { return fila[n - 1]; };
    const std::string& tipoCP = f(7);
    // Field 29 is split on commas once and shared by the rules for fields 15 to 18.
    const std::vector<std::string> fechasEmisionMod = split(f(29), ',');

    h.agrega(validaRucDeclarante(f(1).c_str(), NUM_RUC), "1");
    h.agrega(validaRazonSocial_NombresApellidos(f(2), NOM_EMPL), "2");
    h.agrega(validaPeriodo(f(3), PER_PERI_TRIBUTA), "3");
    h.agrega(validaFechaEmision(f(5).c_str(), PER_PERI_TRIBUTA, tipoCP), "5");
    // The field-7 rule runs before the field-6 rule, so its line comes first in the output.
    h.agrega(validaTipoComprobante(tipoCP), "7");
    h.agrega(validaFechaVencimiento(f(6).c_str(), PER_PERI_TRIBUTA, tipoCP), "6");
    h.agrega(validaNumSerie(f(8).c_str(), tipoCP), "8");
    h.agrega(validaNumCP(f(9).c_str(), f(8), tipoCP), "9");
    h.agrega(validaNroFinal(f(10).c_str(), tipoCP, f(26)), "10");
    h.agrega(validaTipoDocIdentidad(f(11).c_str(), tipoCP, f(30), f(14), f(26), f(10)), "11");
    h.agrega(validaNumDocIdentidad(f(12).c_str(), f(11).c_str(), tipoCP), "12");
    h.agrega(validaRazonSocialCliente(f(13).c_str(), f(11).c_str(), tipoCP), "13");
    h.agrega(validaValorFacturadoExportacion(f(14), tipoCP), "14");
    h.agrega(validaValorBIGravada(f(15), tipoCP, fechasEmisionMod, PER_PERI_TRIBUTA), "15");
    h.agrega(validaValorDsctoBI(f(16), tipoCP, fechasEmisionMod, PER_PERI_TRIBUTA), "16");
    h.agrega(validaValorIGVIPM(f(17), tipoCP, fechasEmisionMod, PER_PERI_TRIBUTA), "17");
    h.agrega(validaValorDsctoIGVIPM(f(18), tipoCP, fechasEmisionMod, PER_PERI_TRIBUTA), "18");
    h.agrega(validaValorMtoExonerado(f(19), tipoCP), "19");
    h.agrega(validaValorMtoInafecto(f(20), tipoCP), "20");
    h.agrega(validaValorISC(f(21), tipoCP), "21");
    h.agrega(validaValorBIGravIVAP(f(22), tipoCP), "22");
    h.agrega(validaValorIVAP(f(23), tipoCP), "23");
    h.agrega(validaValorICBPER(f(24), tipoCP), "24");
    h.agrega(validaValorOtrosTributos(f(25), tipoCP), "25");
    h.agrega(validaValorTotalCP(f(26), tipoCP), "26");
    h.agrega(validaMoneda(f(27)), "27");
    h.agrega(validaTipoCambio(f(28), f(27), MONEDA_CONTA), "28");
    h.agrega(validaFechaEmisionMod(f(29), f(5), tipoCP, PER_PERI_TRIBUTA), "29");
    h.agrega(validaTipoCpMod(f(30), tipoCP), "30");
    h.agrega(validaNumSerieMod(f(31).c_str(), tipoCP, f(30)), "31");
    h.agrega(validaNumCPMod(f(32).c_str(), tipoCP, f(30), f(31)), "32");
    h.agrega(validaIdProyecto(f(33)), "33");
    // For example, a 35-field record has fields 34 and 35 checked, with columns "34" and "35".
    for (size_t n = kCamposRequeridos + 1; n <= fila.size(); ++n) {
        const int codigo = validaCLU(f(n));
        if (codigo > 0) h.agrega(codigo, std::to_string(n));
    }
    // The empty text when no rule reported a finding.
    return h.resultado();
}

}  // namespace validadorquarn
