// The IGV-rate check: the rate a row's amounts imply, the accepted rate it stands for, and the amount
// that finding 112 records when the rate is not acceptable.
//
// The public members answer texts joined by ";"; internally the parts travel as a struct so that a row
// costs no joining and splitting between the steps. All arithmetic is plain double precision in the
// order the check is defined in, because the amounts written must match to the last printed digit.
#include <string>
#include <string_view>
#include <utility>

#include "platform/CNumeros.h"
#include "rules/LecturaMonto.h"
#include "rules/ValidacionDataArchivoPlano.h"

namespace {

constexpr std::string_view kSinCodigo = "-";
constexpr std::string_view kCodigo112 = "112";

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

// The rate of a sale (IGV over base plus ISC) or of a discount (discount on the IGV over discount on the
// base plus ISC); a zero divisor counts 1. A row with both a sale and a discount implies no rate.
double tasaImplicita(double c17, double c18, double c15, double c16, double c21) {
    if (c17 == 0 && c15 == 0) {
        double divisor = c16 + c21;
        return c18 / (divisor == 0 ? 1 : divisor);
    }
    if (c18 == 0 && c16 == 0) {
        double divisor = c15 + c21;
        return c17 / (divisor == 0 ? 1 : divisor);
    }
    return 0;
}

// The activity codes of short-stay accommodation and restaurants, which pay the reduced rate.
bool esTasaReducida(std::string_view ciiu) {
    return ciiu == "5510" || ciiu == "5610";
}

bool entre(double r, double desde, double hasta) {
    return r >= desde && r <= hasta;
}

Banda bandaCaso1(double r) {
    if (entre(r, 0.01, 0.095)) return {"0.10", kCodigo112};
    if (entre(r, 0.096, 0.104)) return {"0.10", kSinCodigo};
    if (entre(r, 0.105, 0.175)) return {"0.18", kCodigo112};
    if (entre(r, 0.176, 0.184)) return {"0.18", kSinCodigo};
    if (entre(r, 0.185, 0.189)) return {"0.18", kCodigo112};
    return {"0", kSinCodigo};
}

Banda bandaCaso2(double r) {
    if (entre(r, 0.01, 0.175)) return {"0.18", kCodigo112};
    if (entre(r, 0.176, 0.184)) return {"0.18", kSinCodigo};
    if (entre(r, 0.185, 0.189)) return {"0.18", kCodigo112};
    return {"0", kSinCodigo};
}

// The IGV the row should have declared for rate `r`; each assignment that applies replaces the one
// before, so their order is part of the rule.
double igvEsperado(double r, double c15, double c16, double c21, bool reducida) {
    double esperado = 0;
    if (reducida) {
        bool banda10 = entre(r, 0.01, 0.095);
        bool banda18 = r > 0.105 && r <= 0.175;
        if (banda10 && c16 == 0) esperado = 0.10 * (c15 + c21);
        if (banda18 && c16 == 0) esperado = 0.18 * (c15 + c21);
        if (banda10 && c15 == 0) esperado = 0.10 * (c16 + c21);
        if (banda18 && c15 == 0) esperado = 0.18 * (c16 + c21);
    } else {
        bool banda18 = entre(r, 0.01, 0.175);
        if (banda18 && c16 == 0) esperado = 0.18 * (c15 + c21);
        if (banda18 && c15 == 0) esperado = 0.18 * (c16 + c21);
    }
    return esperado;
}

Respuesta porEstabilidadYCiiu(double r, double c17, double c18, double c15, double c16, double c21,
                              std::string_view ciiu, std::string_view estabTribu) {
    Respuesta resp;
    if (r == 0.1) {
        resp.tasa = "0.10";
        return resp;
    }
    if (r == 0.18) {
        resp.tasa = "0.18";
        return resp;
    }
    if (estabTribu == "true" && (r == 0.19 || r == 0.16)) {
        resp.tasa = quarn::formatoF(r);
        return resp;
    }
    const bool reducida = esTasaReducida(ciiu);
    if (reducida) {
        if (r > 0.1 && r <= 0.104) {
            resp.tasa = "0.10";
            return resp;
        }
        if (r > 0.105 && r <= 0.189) {
            resp.tasa = "0.18";
            resp.codigo = kCodigo112;
        }
    }
    if (estabTribu == "false") {
        Banda b = reducida ? bandaCaso1(r) : bandaCaso2(r);
        resp.tasa = b.tasa;
        resp.codigo = b.codigo;
    }
    if (resp.codigo == kCodigo112) {
        double esperado = igvEsperado(r, c15, c16, c21, reducida);
        double declarado = c16 == 0 ? c17 : c18;
        resp.monto = quarn::formatoF(esperado - declarado);
    }
    return resp;
}

Respuesta incIgv(double c17, double c18, double c15, double c16, double c21, std::string_view ciiu,
                 std::string_view estabTribu) {
    Respuesta resp;
    const double r = tasaImplicita(c17, c18, c15, c16, c21);
    if (r != 0) {
        resp = porEstabilidadYCiiu(r, c17, c18, c15, c16, c21, ciiu, estabTribu);
    } else {
        if (c15 == 0 || c16 == 0) resp.codigo = kCodigo112;
        const bool reducida = esTasaReducida(ciiu);
        const double tasa = reducida ? 0.10 : 0.18;
        if (c15 != 0) {
            resp.tasa = reducida ? "0.10" : "0.18";
            resp.monto = quarn::formatoF(c15 * tasa);
        } else if (c16 != 0) {
            resp.tasa = reducida ? "0.10" : "0.18";
            resp.monto = quarn::formatoF(c16 * tasa);
        }
    }
    if (c15 == 0 && c16 == 0 && c17 == 0 && c18 == 0) {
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
    Respuesta resp =
        incIgv(quarn::leerMonto(mtoIgv), quarn::leerMonto(mtoDescIgv), quarn::leerMonto(biGravado),
               quarn::leerMonto(dsctoBi), quarn::leerMonto(isc), CIIU, ESTABTRIBU);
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
    return incIgv(campo17, campo18, campo15, campo16, campo21, CIIU, ESTABTRIBU).unida();
}

double ValidacionDataArchivoPlano::obtieneTasa(double campo17, double campo18, double campo15, double campo16,
                                               double campo21) const {
    return tasaImplicita(campo17, campo18, campo15, campo16, campo21);
}

std::string ValidacionDataArchivoPlano::validadestabilidadyCIUU(double tasaIGV, double campo17,
                                                                double campo18, double campo15,
                                                                double campo16, double campo21,
                                                                std::string_view CIIU,
                                                                std::string_view ESTABTRIBU) const {
    return porEstabilidadYCiiu(tasaIGV, campo17, campo18, campo15, campo16, campo21, CIIU, ESTABTRIBU)
        .unida();
}

std::string ValidacionDataArchivoPlano::caso1(double tasaIGV) const {
    return unir(bandaCaso1(tasaIGV));
}

std::string ValidacionDataArchivoPlano::caso2(double tasaIGV) const {
    return unir(bandaCaso2(tasaIGV));
}
