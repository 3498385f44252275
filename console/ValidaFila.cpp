// The row check: runs the field rules, the duplicate check, the IGV-rate check and the comparisons with
// the proposal over one row, as the validation type and the origin code ask, and collects the findings.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/CampoFila.h"
#include "console/ProgramQuarnMain.h"
#include "platform/CNumeros.h"
#include "rules/BusquedaLista.h"
#include "rules/CodigosHallazgo.h"
#include "rules/FormaNumero.h"
#include "rules/LecturaMonto.h"

namespace quarn {

namespace {

// Column texts of the field findings, so that no number is formatted per finding.
constexpr std::string_view kColumnas[] = {
    "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12", "13", "14", "15", "16",
    "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27", "28", "29", "30", "31", "32", "33"};

// Fewer fields than this make the row's only structural finding 999.
constexpr size_t kCamposMinimos = 33;

// The states of a voucher outside the proposal that make a credit note's amounts a finding 106.
constexpr std::string_view kEstadosAnulados = "ANULADO,RECHAZADO";

// The run parameters that the field checks read.
struct ParametrosCampos {
    std::string_view NUM_RUC, NOM_EMPL, PER_PERI_TRIBUTA, MONEDA_CONTA;
};

// The row's amounts, fields 14 to 26, each read once (as leerCantidad reads it) when a check first asks
// for it: the amount checks and the IGV-rate check share the readings.
class MontosFila {
  public:
    static constexpr size_t kPrimero = 14;
    static constexpr size_t kCantidad = 13;

    explicit MontosFila(const std::vector<std::string_view>& fila) : fila_(fila) {}

    // The reading of row field `campo`. REQUIRES: kPrimero <= campo < kPrimero + kCantidad.
    const quarn::Cantidad& operator()(size_t campo) {
        std::optional<quarn::Cantidad>& leida = leidas_[campo - kPrimero];
        if (!leida) leida.emplace(quarn::leerCantidad(campoFila(fila_, campo), partes_[campo - kPrimero]));
        return *leida;
    }
    // The written form of row field `campo` (quarn::partesNumero), from the pieces of its reading when
    // it was a plain decimal. REQUIRES: operator()(campo) has run.
    quarn::PartesNumero forma(size_t campo) const {
        const std::optional<quarn::PartesDecimal>& partes = partes_[campo - kPrimero];
        return partes ? quarn::partesNumero(*partes) : quarn::partesNumero(campoFila(fila_, campo));
    }

  private:
    const std::vector<std::string_view>& fila_;
    std::optional<quarn::Cantidad> leidas_[kCantidad];
    std::optional<quarn::PartesDecimal> partes_[kCantidad];
};

// One positive result of a field check: the field's position and the code.
struct HallazgoCampo {
    size_t columna;
    int codigo;
};

// Runs the 32 field checks in field order and validaCLU on every free field (34 on) of the row `f`,
// which has at least 33 fields, and appends every positive result to `out`.
void validaCampos(const ValidacionDataArchivoPlano& v, const ParametrosCampos& p,
                  const std::vector<std::string_view>& f, MontosFila& leidos, int origen,
                  std::vector<HallazgoCampo>& out) {
    const bool isIncluido = origen == 1;
    auto c = [&f](size_t n) { return f[n - 1]; };
    auto anotar = [&out](size_t columna, int codigo) {
        if (codigo > 0) out.push_back({columna, codigo});
    };
    int esCompro = -1;
    std::vector<std::string_view> fechasEmisionMod;
    Utilitario::splitViews(c(29), ',', fechasEmisionMod);

    anotar(1, v.validaRucDeclarante(c(1), p.NUM_RUC));
    anotar(2, v.validaRazonSocial_NombresApellidos(c(2), p.NOM_EMPL));
    anotar(3, v.validaPeriodo(c(3), p.PER_PERI_TRIBUTA));
    anotar(5, v.validaFechaEmision(c(5), c(6), p.PER_PERI_TRIBUTA, c(7)));
    anotar(6, v.validaFechaVencimiento(c(6), c(5), p.PER_PERI_TRIBUTA, c(7)));
    anotar(7, v.validaTipoComprobante(c(7), isIncluido, &esCompro));
    anotar(8, v.validaNumSerie(c(8), c(7), isIncluido, &esCompro));
    anotar(9, v.validaNumCP(c(9), c(8), c(7), isIncluido));
    anotar(10, v.validaNroFinal(c(10), c(7), isIncluido, c(26)));
    const bool isIncluidoTicDoc = origen == 1 || origen == 2;
    // Fields 11 to 13 share whether the customer is required: computed once per list in force.
    const int clienteTicDoc = v.clienteRequerido(c(7), c(14), c(26), c(10), isIncluidoTicDoc);
    const int cliente = isIncluido == isIncluidoTicDoc
                            ? clienteTicDoc
                            : v.clienteRequerido(clienteTicDoc, c(7), c(14), c(26), c(10), isIncluido);
    anotar(11, v.validaTipoDocIdentidad(c(11), clienteTicDoc));
    anotar(12, v.validaNumDocIdentidad(c(12), c(11), cliente));
    anotar(13, v.validaRazonSocialCliente(c(13), cliente));
    double valores[MontosFila::kCantidad];
    quarn::PartesNumero formas[MontosFila::kCantidad];
    for (size_t k = 0; k < MontosFila::kCantidad; ++k) {
        valores[k] = leidos(MontosFila::kPrimero + k).valor();
        formas[k] = leidos.forma(MontosFila::kPrimero + k);
    }
    int montos[MontosFila::kCantidad];  // fields 14 to 26
    v.validaMontosFila(&f[MontosFila::kPrimero - 1], valores, formas, c(7), fechasEmisionMod,
                       p.PER_PERI_TRIBUTA, montos);
    for (size_t k = 0; k < std::size(montos); ++k) anotar(14 + k, montos[k]);
    anotar(27, v.validaMoneda(c(27)));
    anotar(28, v.validaTipoCambio(c(28), c(27), p.MONEDA_CONTA));
    anotar(29, v.validaFechaEmisionMod(c(29), c(5), c(7), p.PER_PERI_TRIBUTA));
    anotar(30, v.validaTipoCpMod(c(30), c(7), c(29)));
    anotar(31, v.validaNumSerieMod(c(31), c(7), c(30), isIncluido));
    anotar(32, v.validaNumCPMod(c(32), c(7), c(30), c(31)));
    anotar(33, v.validaIdProyecto(c(33)));
    for (size_t n = kCamposMinimos + 1; n <= f.size(); ++n) anotar(n, v.validaCLU(c(n)));
}

}  // namespace

ProgramQuarnMain::HallazgosFila ProgramQuarnMain::validaFila(const std::vector<std::string_view>* fila,
                                                             int numFila, int origen, ConexionPropuesta& _db,
                                                             std::string* porTasaIgv, int tipoVal) const {
    const std::vector<std::string_view>& f = *fila;
    HallazgosFila resul;
    std::string& cadErr = resul.estructurales;
    std::string& cadErrFunc = resul.funcionales;
    if (tipoVal != 2 && tipoVal != 3) tipoVal = 1;
    const size_t totalDatos = f.size();

    auto linea = [&](std::string& destino, int codigo, std::string_view columna, std::string_view tipo,
                     std::string_view valor, std::string_view clase) {
        destino += txtInc(campoFila(f, 7), campoFila(f, 8), campoFila(f, 9), codigo, numFila, columna, tipo,
                          valor, clase, origen);
        destino += '\n';
    };
    auto estructural = [&](int codigo, std::string_view columna) {
        linea(cadErr, codigo, columna, "1", "0", "");
    };
    auto funcional = [&](int codigo, std::string_view columna, std::string_view valor,
                         std::string_view clase) {
        linea(cadErrFunc, codigo, columna, "2", valor, clase);
        ++resul.totalFuncionales;
    };

    // The record key of NUM_RUC and fields 7 to 9, which the duplicate and presence lookups share:
    // built once, when the first of them runs.
    char textoClave[ValidacionDataArchivoPlano::kLargoCodCar];
    std::string_view claveRuc;
    auto claveRegistro = [&]() -> std::string_view {
        if (claveRuc.empty())
            claveRuc = validacionDataArchivoPlano.generarCodCar(textoClave, NUM_RUC, campoFila(f, 7),
                                                                campoFila(f, 8), campoFila(f, 9));
        return claveRuc;
    };
    MontosFila montos(f);

    if (tipoVal == 1 || tipoVal == 2) {
        if (totalDatos < kCamposMinimos) {
            estructural(quarn::kCodigoPocosCampos, "0");
            return resul;
        }
        std::vector<HallazgoCampo> campos;
        validaCampos(validacionDataArchivoPlano, {NUM_RUC, NOM_EMPL, PER_PERI_TRIBUTA, MONEDA_CONTA}, f,
                     montos, origen, campos);
        for (const HallazgoCampo& h : campos) {
            std::string columna = h.columna < std::size(kColumnas) ? std::string(kColumnas[h.columna])
                                                                   : std::to_string(h.columna);
            estructural(h.codigo, columna);
        }
        if (cadErr.empty() && validaDuplicidadPropuestaTXT(claveRegistro(), _db))
            estructural(quarn::kCodigoDuplicado, "0");
    }
    if ((tipoVal != 1 && tipoVal != 3) || !cadErr.empty()) return resul;

    // Functional block.
    const ValidacionDataArchivoPlano& vdap = validacionDataArchivoPlano;
    std::string respuesta = vdap.validaFuncional_cod112(montos(15), montos(16), montos(17), montos(18),
                                                        montos(21), CIIU, ESTABTRIBU);
    std::string_view igv(respuesta);
    size_t puntoComa = igv.find(';');
    std::string_view tasa = igv.substr(0, puntoComa);
    std::string_view monto =
        puntoComa == std::string_view::npos ? std::string_view("-") : igv.substr(puntoComa + 1);
    monto = monto.substr(0, monto.find(';'));
    if (monto != "-") funcional(quarn::kCodigoTasaIgv, "17", monto, "2");
    porTasaIgv->assign(tasa);
    if (origen == 1) return resul;

    if (tipoVal == 1) {
        if (!validaExistenciaComprobantePropuestaBD(NUM_RUC, PER_PERI_TRIBUTA, claveRegistro(), _db)) {
            std::string_view base = campoFila(f, 15);
            funcional(quarn::kCodigoFueraDePropuesta, "15", base.empty() || base == "0" ? "0.00" : base, "2");
        }
        return resul;
    }

    // Validation type 3: the row against its proposal row, keyed by the record key in field 4.
    std::string_view clave = campoFila(f, 4);
    PROPCOMP propuesta = obtenerPropuesta(clave, true, _db);
    std::string r = vdap.validaFuncional_cod114(campoFila(f, 15), propuesta.MTO_BI_GRAVADA);
    if (!r.empty()) funcional(quarn::kCodigoBaseMenorPropuesta, "15", r, "1");
    double sumPropuesta = propuesta.MTO_BI_GRAVADA + propuesta.MTO_EXONERADO;
    sumPropuesta += propuesta.MTO_INAFECTO;
    r = vdap.validaFuncional_cod109(campoFila(f, 15), campoFila(f, 19), campoFila(f, 20), sumPropuesta);
    if (!r.empty()) funcional(quarn::kCodigoSumaDistintaPropuesta, "0", r, "2");
    r = vdap.validaFuncional_cod110(campoFila(f, 26), propuesta.MTO_TOTAL_CP);
    if (!r.empty()) funcional(quarn::kCodigoTotalDistintoPropuesta, "26", r, "2");

    if (campoFila(f, 7) == "07") {
        PROPCOMP fuera = obtenerPropuesta(clave, false, _db);
        if (!fuera.COD_CAR.empty() &&
            quarn::posicionEnLista(kEstadosAnulados, fuera.COD_ESTADO_COMPROBANTE) >= 0 &&
            fuera.COD_SITUACION == "1" && fuera.COD_TIPO_CARGA == "1") {
            auto importe = [](std::string_view v) {
                return Utilitario::isNullorEmptyString(v) ? 0.0 : quarn::cAtof(v);
            };
            funcional(quarn::kCodigoNotaCreditoAnulada, "0",
                      quarn::formatoF(std::max(importe(campoFila(f, 15)), importe(campoFila(f, 16)))), "1");
        }
    }
    return resul;
}

}  // namespace quarn
