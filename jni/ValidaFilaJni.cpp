#include "jni/ValidaFilaJni.h"

#include <string_view>

#include "jni/ReglasDocModificadoJni.h"
#include "jni/ReglasIdentificacion.h"
#include "jni/ReglasMonedaJni.h"
#include "jni/ReglasMontoJni.h"
#include "jni/TablasReglasJni.h"
#include "jni/TxtInc.h"
#include "jni/UtilitariosJni.h"

namespace quarn::jni {

namespace {

constexpr size_t kCamposRequeridos = 33;

// Appends the findings of one record to the caller's text as short lines, each with its line end.
class Hallazgos {
  public:
    Hallazgos(const std::vector<std::string>& fila, int numFila, const std::string& NUM_RUC,
              const std::string& PER_PERI_TRIBUTA, std::string& texto)
        : fila_(fila),
          numFila_(numFila),
          ruc_(NUM_RUC),
          periodo_(PER_PERI_TRIBUTA),
          texto_(texto),
          inicio_(texto.size()) {}

    // Adds the line of `codigo` for `columna` when the code is a finding (greater than 0).
    void agrega(int codigo, std::string_view columna) {
        if (codigo <= 0) return;
        agregaTxtInc(texto_, ruc_, periodo_, campo(7), campo(8), campo(9), codigo, numFila_, columna, "4",
                     "0", "");
        texto_ += '\n';
    }
    bool ninguno() const { return texto_.size() == inicio_; }

  private:
    // Field n of the record, or the empty text for a field the record lacks.
    const std::string& campo(size_t n) const {
        static const std::string vacio;
        return n <= fila_.size() ? fila_[n - 1] : vacio;
    }

    const std::vector<std::string>& fila_;
    int numFila_;
    const std::string& ruc_;
    const std::string& periodo_;
    std::string& texto_;
    size_t inicio_;
};

// The pieces of `texto` between commas, as the library's split gives them, in `piezas`; the strings
// left there by the previous record are reused.
void separaFechas(std::string_view texto, std::vector<std::string>& piezas) {
    size_t n = 0;
    size_t inicio = 0;
    for (;;) {
        const size_t coma = texto.find(',', inicio);
        const std::string_view pieza =
            texto.substr(inicio, coma == std::string_view::npos ? coma : coma - inicio);
        if (n == piezas.size()) piezas.emplace_back();
        piezas[n++].assign(pieza);
        if (coma == std::string_view::npos) break;
        inicio = coma + 1;
    }
    piezas.resize(n);
}

}  // namespace

std::string validaFila(const std::vector<std::string>& fila, int numFila, const std::string& NUM_RUC,
                       const std::string& NOM_EMPL, const std::string& PER_PERI_TRIBUTA,
                       const std::string& MONEDA_CONTA) {
    EspacioFila espacio;
    std::string salida;
    agregaValidaFila(fila, numFila, NUM_RUC, NOM_EMPL, PER_PERI_TRIBUTA, MONEDA_CONTA, espacio, salida);
    return salida;
}

bool agregaValidaFila(const std::vector<std::string>& fila, int numFila, const std::string& NUM_RUC,
                      const std::string& NOM_EMPL, const std::string& PER_PERI_TRIBUTA,
                      const std::string& MONEDA_CONTA, EspacioFila& espacio, std::string& salida) {
    Hallazgos h(fila, numFila, NUM_RUC, PER_PERI_TRIBUTA, salida);
    if (fila.size() < kCamposRequeridos) {
        h.agrega(999, "0");
        return false;
    }
    // f(n) is field n of the record.
    auto f = [&fila](size_t n) -> const std::string& { return fila[n - 1]; };
    const std::string& tipoCP = f(7);
    std::vector<std::string>& fechasEmisionMod = espacio.fechasEmisionMod;
    separaFechas(f(29), fechasEmisionMod);

    h.agrega(validaRucDeclarante(f(1).c_str(), NUM_RUC), "1");
    h.agrega(validaRazonSocial_NombresApellidos(f(2), NOM_EMPL), "2");
    h.agrega(validaPeriodo(f(3), PER_PERI_TRIBUTA), "3");
    h.agrega(validaFechaEmision(f(5).c_str(), PER_PERI_TRIBUTA, tipoCP), "5");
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
    for (size_t n = kCamposRequeridos + 1; n <= fila.size(); ++n) {
        const int codigo = validaCLU(f(n));
        if (codigo > 0) h.agrega(codigo, std::to_string(n));
    }
    return h.ninguno();
}

}  // namespace quarn::jni
