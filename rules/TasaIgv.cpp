// The IGV-rate check: the rate a row's amounts imply, the accepted rate it stands for, and the amount
// that finding 112 records when the rate is not acceptable.
//
// The public members answer texts joined by ";"; internally the parts travel as a struct so that a row
// costs no joining and splitting between the steps. Amounts are computed in plain double precision in the
// order the check is defined in, because the amounts written must match to the last printed digit; the
// rate is judged against the accepted rates and band bounds by its decimal value when the amounts were
// written as plain decimals (6.03 / 33.50 is 0.18, though not in double precision).
#include <string>
#include <string_view>
#include <utility>

#include "platform/CNumeros.h"
#include "rules/CodigosHallazgo.h"
#include "rules/LecturaMonto.h"
#include "rules/ValidacionDataArchivoPlano.h"

namespace quarn {

namespace {

constexpr std::string_view kSinCodigo = "-";
// Finding kCodigoTasaIgv as the answers write it.
constexpr std::string_view kCodigoTasaIgvTexto = "112";

// The value of a text of decimal digits, to tie the code's text to its number.
constexpr int valorDecimal(std::string_view digitos) {
    int valor = 0;
    for (char c : digitos) valor = valor * 10 + (c - '0');
    return valor;
}
static_assert(valorDecimal(kCodigoTasaIgvTexto) == kCodigoTasaIgv);

// A rate text and a code, as the band tables answer them (both are literals).
struct Banda {
    std::string_view tasa;
    std::string_view codigo;
};

// Rate text, code and amount of the check; the rate text is a literal or a stability rate.
struct Respuesta {
    std::string tasa = "0";
    std::string_view codigo = kSinCodigo;
    std::string monto = "0";

    std::string unida() const {
        std::string out;
        out.reserve(tasa.size() + codigo.size() + monto.size() + 2);
        out.append(tasa).append(1, ';').append(codigo).append(1, ';').append(monto);
        return out;
    }
};

std::string unir(Banda b) {
    std::string out(b.tasa);
    out.append(1, ';').append(b.codigo);
    return out;
}

using quarn::Cantidad;
using quarn::Cociente;
using quarn::igual;
using quarn::mayor;
using quarn::mayorOIgual;
using quarn::menorOIgual;

// The rates and band bounds, each with its decimal, so that a rate on a bound counts as on it.
const Cantidad kCero = Cantidad::deTexto("0");
const Cantidad kUno = Cantidad::deTexto("1");
const Cantidad k0_01 = Cantidad::deTexto("0.01");
const Cantidad k0_095 = Cantidad::deTexto("0.095");
const Cantidad k0_096 = Cantidad::deTexto("0.096");
const Cantidad k0_1 = Cantidad::deTexto("0.1");
const Cantidad k0_104 = Cantidad::deTexto("0.104");
const Cantidad k0_105 = Cantidad::deTexto("0.105");
const Cantidad k0_16 = Cantidad::deTexto("0.16");
const Cantidad k0_175 = Cantidad::deTexto("0.175");
const Cantidad k0_176 = Cantidad::deTexto("0.176");
const Cantidad k0_18 = Cantidad::deTexto("0.18");
const Cantidad k0_184 = Cantidad::deTexto("0.184");
const Cantidad k0_185 = Cantidad::deTexto("0.185");
const Cantidad k0_189 = Cantidad::deTexto("0.189");
const Cantidad k0_19 = Cantidad::deTexto("0.19");

bool esCero(const Cantidad& c) {
    return igual(c, kCero);
}

// A rate given as a double: compared as that double.
Cociente tasaDada(double r) {
    return Cociente(Cantidad(r), kUno);
}

// The rate of a sale (IGV over base plus ISC) or of a discount (discount on the IGV over discount on the
// base plus ISC); a zero divisor counts 1. A row with both a sale and a discount implies no rate.
Cociente tasaImplicita(const Cantidad& c17, const Cantidad& c18, const Cantidad& c15, const Cantidad& c16,
                       const Cantidad& c21) {
    if (esCero(c17) && esCero(c15)) {
        const Cantidad divisor = c16 + c21;
        return Cociente(c18, esCero(divisor) ? kUno : divisor);
    }
    if (esCero(c18) && esCero(c16)) {
        const Cantidad divisor = c15 + c21;
        return Cociente(c17, esCero(divisor) ? kUno : divisor);
    }
    return Cociente(kCero, kUno);
}

// The activity codes of short-stay accommodation and restaurants, which pay the reduced rate.
bool esTasaReducida(std::string_view ciiu) {
    return ciiu == "5510" || ciiu == "5610";
}

bool entre(const Cociente& r, const Cantidad& desde, const Cantidad& hasta) {
    return mayorOIgual(r, desde) && menorOIgual(r, hasta);
}

// Above `desde` and at most `hasta`.
bool sobreHasta(const Cociente& r, const Cantidad& desde, const Cantidad& hasta) {
    return mayor(r, desde) && menorOIgual(r, hasta);
}

Banda bandaCaso1(const Cociente& r) {
    if (entre(r, k0_01, k0_095)) return {"0.10", kCodigoTasaIgvTexto};
    if (entre(r, k0_096, k0_104)) return {"0.10", kSinCodigo};
    if (entre(r, k0_105, k0_175)) return {"0.18", kCodigoTasaIgvTexto};
    if (entre(r, k0_176, k0_184)) return {"0.18", kSinCodigo};
    if (entre(r, k0_185, k0_189)) return {"0.18", kCodigoTasaIgvTexto};
    return {"0", kSinCodigo};
}

Banda bandaCaso2(const Cociente& r) {
    if (entre(r, k0_01, k0_175)) return {"0.18", kCodigoTasaIgvTexto};
    if (entre(r, k0_176, k0_184)) return {"0.18", kSinCodigo};
    if (entre(r, k0_185, k0_189)) return {"0.18", kCodigoTasaIgvTexto};
    return {"0", kSinCodigo};
}

// The IGV the row should have declared for rate `r`; each assignment that applies replaces the one
// before, so their order is part of the rule. The amounts are worked out in double precision.
double igvEsperado(const Cociente& r, const Cantidad& c15, const Cantidad& c16, const Cantidad& c21,
                   bool reducida) {
    double esperado = 0;
    const double base = c15.valor() + c21.valor();
    const double descuento = c16.valor() + c21.valor();
    if (reducida) {
        bool banda10 = entre(r, k0_01, k0_095);
        bool banda18 = sobreHasta(r, k0_105, k0_175);
        if (banda10 && esCero(c16)) esperado = 0.10 * base;
        if (banda18 && esCero(c16)) esperado = 0.18 * base;
        if (banda10 && esCero(c15)) esperado = 0.10 * descuento;
        if (banda18 && esCero(c15)) esperado = 0.18 * descuento;
    } else {
        bool banda18 = entre(r, k0_01, k0_175);
        if (banda18 && esCero(c16)) esperado = 0.18 * base;
        if (banda18 && esCero(c15)) esperado = 0.18 * descuento;
    }
    return esperado;
}

Respuesta porEstabilidadYCiiu(const Cociente& r, const Cantidad& c17, const Cantidad& c18,
                              const Cantidad& c15, const Cantidad& c16, const Cantidad& c21,
                              std::string_view ciiu, std::string_view estabTribu) {
    Respuesta resp;
    if (igual(r, k0_1)) {
        resp.tasa = "0.10";
        return resp;
    }
    if (igual(r, k0_18)) {
        resp.tasa = "0.18";
        return resp;
    }
    if (estabTribu == "true" && (igual(r, k0_19) || igual(r, k0_16))) {
        resp.tasa = quarn::formatoF(r.valor());
        return resp;
    }
    const bool reducida = esTasaReducida(ciiu);
    if (reducida) {
        if (sobreHasta(r, k0_1, k0_104)) {
            resp.tasa = "0.10";
            return resp;
        }
        if (sobreHasta(r, k0_105, k0_189)) {
            resp.tasa = "0.18";
            resp.codigo = kCodigoTasaIgvTexto;
        }
    }
    if (estabTribu == "false") {
        Banda b = reducida ? bandaCaso1(r) : bandaCaso2(r);
        resp.tasa = b.tasa;
        resp.codigo = b.codigo;
    }
    if (resp.codigo == kCodigoTasaIgvTexto) {
        double esperado = igvEsperado(r, c15, c16, c21, reducida);
        double declarado = esCero(c16) ? c17.valor() : c18.valor();
        resp.monto = quarn::formatoF(esperado - declarado);
    }
    return resp;
}

Respuesta incIgv(const Cantidad& c17, const Cantidad& c18, const Cantidad& c15, const Cantidad& c16,
                 const Cantidad& c21, std::string_view ciiu, std::string_view estabTribu) {
    Respuesta resp;
    const Cociente r = tasaImplicita(c17, c18, c15, c16, c21);
    if (!igual(r, kCero)) {
        resp = porEstabilidadYCiiu(r, c17, c18, c15, c16, c21, ciiu, estabTribu);
    } else {
        if (esCero(c15) || esCero(c16)) resp.codigo = kCodigoTasaIgvTexto;
        const bool reducida = esTasaReducida(ciiu);
        const double tasa = reducida ? 0.10 : 0.18;
        if (!esCero(c15)) {
            resp.tasa = reducida ? "0.10" : "0.18";
            resp.monto = quarn::formatoF(c15.valor() * tasa);
        } else if (!esCero(c16)) {
            resp.tasa = reducida ? "0.10" : "0.18";
            resp.monto = quarn::formatoF(c16.valor() * tasa);
        }
    }
    if (esCero(c15) && esCero(c16) && esCero(c17) && esCero(c18)) {
        resp.tasa = "0";
        resp.codigo = kSinCodigo;
    }
    return resp;
}

}  // namespace

std::string ValidacionDataArchivoPlano::validaFuncional_cod112(std::string_view biGravado,
                                                               std::string_view dsctoBi,
                                                               std::string_view mtoIgv,
                                                               std::string_view mtoDescIgv,
                                                               std::string_view isc, std::string_view CIIU,
                                                               std::string_view ESTABTRIBU) const {
    return validaFuncional_cod112(quarn::leerCantidad(biGravado), quarn::leerCantidad(dsctoBi),
                                  quarn::leerCantidad(mtoIgv), quarn::leerCantidad(mtoDescIgv),
                                  quarn::leerCantidad(isc), CIIU, ESTABTRIBU);
}

std::string ValidacionDataArchivoPlano::validaFuncional_cod112(
    const Cantidad& biGravado, const Cantidad& dsctoBi, const Cantidad& mtoIgv, const Cantidad& mtoDescIgv,
    const Cantidad& isc, std::string_view CIIU, std::string_view ESTABTRIBU) const {
    Respuesta resp = incIgv(mtoIgv, mtoDescIgv, biGravado, dsctoBi, isc, CIIU, ESTABTRIBU);
    // With the code "-" the row is consistent and any amount worked out is dropped.
    std::string out = std::move(resp.tasa);
    out.append(1, ';');
    if (resp.codigo == kSinCodigo) {
        out.append(kSinCodigo);
    } else {
        out.append(resp.monto);
    }
    return out;
}

std::string ValidacionDataArchivoPlano::validaIncIGV(double campo17, double campo18, double campo15,
                                                     double campo16, double campo21, std::string_view CIIU,
                                                     std::string_view ESTABTRIBU) const {
    return incIgv(Cantidad(campo17), Cantidad(campo18), Cantidad(campo15), Cantidad(campo16),
                  Cantidad(campo21), CIIU, ESTABTRIBU)
        .unida();
}

double ValidacionDataArchivoPlano::obtieneTasa(double campo17, double campo18, double campo15, double campo16,
                                               double campo21) const {
    return tasaImplicita(Cantidad(campo17), Cantidad(campo18), Cantidad(campo15), Cantidad(campo16),
                         Cantidad(campo21))
        .valor();
}

std::string ValidacionDataArchivoPlano::validadestabilidadyCIUU(double tasaIGV, double campo17,
                                                                double campo18, double campo15,
                                                                double campo16, double campo21,
                                                                std::string_view CIIU,
                                                                std::string_view ESTABTRIBU) const {
    return porEstabilidadYCiiu(tasaDada(tasaIGV), Cantidad(campo17), Cantidad(campo18), Cantidad(campo15),
                               Cantidad(campo16), Cantidad(campo21), CIIU, ESTABTRIBU)
        .unida();
}

std::string ValidacionDataArchivoPlano::caso1(double tasaIGV) const {
    return unir(bandaCaso1(tasaDada(tasaIGV)));
}

std::string ValidacionDataArchivoPlano::caso2(double tasaIGV) const {
    return unir(bandaCaso2(tasaDada(tasaIGV)));
}

}  // namespace quarn
