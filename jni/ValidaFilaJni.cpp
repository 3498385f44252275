#include "jni/ValidaFilaJni.h"

#include <charconv>

#include "jni/ReglasDocModificadoJni.h"
#include "jni/ReglasIdentificacion.h"
#include "jni/ReglasMonedaJni.h"
#include "jni/ReglasMontoJni.h"
#include "jni/TablasReglasJni.h"
#include "jni/TxtInc.h"
#include "jni/UtilitariosJni.h"
#include "rules/CodigosHallazgo.h"

namespace quarn::jni {

namespace {

constexpr size_t kCamposRequeridos = 33;

// Appends the findings of one record to the caller's text as short lines, each with its line end.
class Hallazgos {
  public:
    Hallazgos(const std::vector<std::string_view>& fila, int numFila, std::string_view NUM_RUC,
              std::string_view PER_PERI_TRIBUTA, std::string& texto)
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
    std::string_view campo(size_t n) const { return n <= fila_.size() ? fila_[n - 1] : std::string_view(); }

    const std::vector<std::string_view>& fila_;
    int numFila_;
    std::string_view ruc_;
    std::string_view periodo_;
    std::string& texto_;
    size_t inicio_;
};

// The pieces of `texto` between commas, as the library's split gives them, in `piezas`.
void separaFechas(std::string_view texto, std::vector<std::string_view>& piezas) {
    piezas.clear();
    size_t inicio = 0;
    for (;;) {
        const size_t coma = texto.find(',', inicio);
        piezas.push_back(texto.substr(inicio, coma == std::string_view::npos ? coma : coma - inicio));
        if (coma == std::string_view::npos) return;
        inicio = coma + 1;
    }
}

// The free fields (34 and on): a letters-only check each, its column the field's number.
void revisaCamposLibres(const std::vector<std::string_view>& fila, Hallazgos& h) {
    for (size_t n = kCamposRequeridos + 1; n <= fila.size(); ++n) {
        const int codigo = validaCLU(fila[n - 1]);
        if (codigo <= 0) continue;
        char columna[24];
        const auto res = std::to_chars(columna, columna + sizeof columna, n);
        h.agrega(codigo, std::string_view(columna, static_cast<size_t>(res.ptr - columna)));
    }
}

}  // namespace

std::string validaFila(const std::vector<std::string>& fila, int numFila, const std::string& NUM_RUC,
                       const std::string& NOM_EMPL, const std::string& PER_PERI_TRIBUTA,
                       const std::string& MONEDA_CONTA) {
    const std::vector<std::string_view> vistas(fila.begin(), fila.end());
    EspacioFila espacio;
    std::string salida;
    agregaValidaFila(vistas, numFila, NUM_RUC, NOM_EMPL, PER_PERI_TRIBUTA, MONEDA_CONTA, espacio, salida);
    return salida;
}

bool agregaValidaFila(const std::vector<std::string_view>& fila, int numFila, std::string_view NUM_RUC,
                      std::string_view NOM_EMPL, std::string_view PER_PERI_TRIBUTA,
                      std::string_view MONEDA_CONTA, EspacioFila& espacio, std::string& salida) {
    Hallazgos h(fila, numFila, NUM_RUC, PER_PERI_TRIBUTA, salida);
    if (fila.size() < kCamposRequeridos) {
        h.agrega(kCodigoPocosCampos, "0");
        return false;
    }
    // f(n) is field n of the record; c(n) is the same field read as a C string, up to its first NUL,
    // for the rules that read it that way.
    auto f = [&fila](size_t n) { return fila[n - 1]; };
    auto c = [&fila, &espacio](size_t n) { return espacio.sinNul ? fila[n - 1] : hastaNul(fila[n - 1]); };
    const std::string_view tipoCP = f(7);
    FechasMod& fechasEmisionMod = espacio.fechasEmisionMod;
    separaFechas(f(29), fechasEmisionMod);
    // Each amount is read once: several rules and the IGV-amount check ask it the same questions.
    for (size_t n = 14; n <= 26; ++n) espacio.montos[n - 14] = MontoLeido(f(n));
    auto m = [&espacio](size_t n) -> const MontoLeido& { return espacio.monto(n); };

    h.agrega(validaRucDeclarante(c(1), NUM_RUC), "1");
    h.agrega(validaRazonSocial_NombresApellidos(f(2), NOM_EMPL), "2");
    h.agrega(validaPeriodo(f(3), PER_PERI_TRIBUTA), "3");
    h.agrega(validaFechaEmision(c(5), PER_PERI_TRIBUTA, tipoCP), "5");
    h.agrega(validaTipoComprobante(tipoCP), "7");
    h.agrega(validaFechaVencimiento(c(6), PER_PERI_TRIBUTA, tipoCP), "6");
    h.agrega(validaNumSerie(c(8), tipoCP), "8");
    h.agrega(validaNumCP(c(9), f(8), tipoCP), "9");
    h.agrega(validaNroFinal(c(10), tipoCP, m(26)), "10");
    h.agrega(validaTipoDocIdentidad(c(11), tipoCP, m(14), m(26), f(10)), "11");
    h.agrega(validaNumDocIdentidad(c(12), c(11), tipoCP), "12");
    h.agrega(validaRazonSocialCliente(c(13), c(11), tipoCP), "13");
    h.agrega(leido::validaValorFacturadoExportacion(m(14), tipoCP), "14");
    h.agrega(leido::validaValorBIGravada(m(15), tipoCP, fechasEmisionMod, PER_PERI_TRIBUTA), "15");
    h.agrega(leido::validaValorDsctoBI(m(16), tipoCP, fechasEmisionMod, PER_PERI_TRIBUTA), "16");
    h.agrega(leido::validaValorIGVIPM(m(17), tipoCP, fechasEmisionMod, PER_PERI_TRIBUTA), "17");
    h.agrega(leido::validaValorDsctoIGVIPM(m(18), tipoCP, fechasEmisionMod, PER_PERI_TRIBUTA), "18");
    h.agrega(leido::validaValorMtoExonerado(m(19), tipoCP), "19");
    h.agrega(leido::validaValorMtoInafecto(m(20), tipoCP), "20");
    h.agrega(leido::validaValorISC(m(21), tipoCP), "21");
    h.agrega(leido::validaValorBIGravIVAP(m(22), tipoCP), "22");
    h.agrega(leido::validaValorIVAP(m(23), tipoCP), "23");
    h.agrega(leido::validaValorICBPER(m(24), tipoCP), "24");
    h.agrega(leido::validaValorOtrosTributos(m(25), tipoCP), "25");
    h.agrega(leido::validaValorTotalCP(m(26), tipoCP), "26");
    h.agrega(validaMoneda(f(27)), "27");
    h.agrega(validaTipoCambio(f(28), f(27), MONEDA_CONTA), "28");
    h.agrega(validaFechaEmisionMod(f(29), f(5), tipoCP, PER_PERI_TRIBUTA), "29");
    h.agrega(validaTipoCpMod(f(30), tipoCP), "30");
    h.agrega(validaNumSerieMod(c(31), tipoCP, f(30)), "31");
    h.agrega(validaNumCPMod(c(32), tipoCP, f(30), f(31)), "32");
    h.agrega(validaIdProyecto(f(33)), "33");
    revisaCamposLibres(fila, h);
    return h.ninguno();
}

}  // namespace quarn::jni
