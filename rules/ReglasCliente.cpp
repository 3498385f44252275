// Customer identity rules: identity-document type, identity-document number and customer name
// (fields 11 to 13), and whether the voucher needs an identified customer at all.
#include <algorithm>
#include <string>

#include "platform/CNumeros.h"
#include "rules/Catalogo.h"
#include "rules/CodigosHallazgo.h"
#include "rules/ValidacionDataArchivoPlano.h"
#include "rules/VentanasLista.h"

namespace quarn {

namespace {
// Types whose customer is never required.
constexpr std::string_view kTiposClienteOpcional =
    "00;05;06;07;08;11;12;13;14;15;16;18;28;30;34;35;36;37;55;56;64;87;88";
// Types whose customer is required only from this total on.
constexpr std::string_view kTiposConUmbral = "03;12";
// Applies only to the types in kTiposConUmbral. For "03", a total that reads as 699.99 makes the
// customer optional, while 700 or more leaves the decision to the later tests of
// isTipoDocOpcional.
constexpr double kUmbralTotal = 700;

// Membership in a semicolon-separated list: posicionEnLista gives a negative position for a code
// it does not find.
bool estaEn(std::string_view lista, std::string_view codigo) {
    return quarn::posicionEnLista(lista, codigo) >= 0;
}

// estaEn for the lists every row asks about: codes as wide as their items are looked up in the list's
// windows instead of searching its text.
bool esTipoClienteOpcional(std::string_view tipoCP) {
    // Built once, on the first call, and then shared by every later call and thread, since a
    // function-local static is initialised only once.
    static const quarn::VentanasLista<2> ventanas(kTiposClienteOpcional);
    // Codes of any other width, empty ones included, fall back to the text search of the same
    // list.
    return tipoCP.size() == 2 ? ventanas.posicion(tipoCP) >= 0 : estaEn(kTiposClienteOpcional, tipoCP);
}

bool esTipoDocConocido(std::string_view tipoDocIdentidad) {
    static const quarn::VentanasLista<1> ventanas(quarn::LIST_COD_TIPO_DOC);
    return tipoDocIdentidad.size() == 1 ? ventanas.posicion(tipoDocIdentidad) >= 0
                                        : estaEn(quarn::LIST_COD_TIPO_DOC, tipoDocIdentidad);
}
}  // namespace

// Passing kClienteNoAplica as the other list means the answer comes from isTipoDocOpcional
// whenever the type is in its list.
int ValidacionDataArchivoPlano::clienteRequerido(std::string_view tipoCP, std::string_view valFacExpString,
                                                 std::string_view valTotalCPString, std::string_view nroFinal,
                                                 bool isIncluido) const {
    return clienteRequerido(kClienteNoAplica, tipoCP, valFacExpString, valTotalCPString, nroFinal,
                            isIncluido);
}

// Returns kClienteNoAplica, kClienteOpcional, kClienteRequerido or the value of otraLista. The
// field checks below take this value and skip everything when it is kClienteNoAplica.
int ValidacionDataArchivoPlano::clienteRequerido(int otraLista, std::string_view tipoCP,
                                                 std::string_view valFacExpString,
                                                 std::string_view valTotalCPString, std::string_view nroFinal,
                                                 bool isIncluido) const {
    // The type must be in LISTA_PARA_INCLUIDO for an included row, else in LISTA_COMPROBANTES;
    // outside that list, no customer field is checked.
    if (quarn::posicionTipo(isIncluido ? quarn::LISTA_PARA_INCLUIDO : quarn::LISTA_COMPROBANTES, tipoCP) < 0)
        return kClienteNoAplica;
    // Whether the customer may be left out does not depend on the list.
    if (otraLista != kClienteNoAplica) return otraLista;
    return isTipoDocOpcional(tipoCP, valFacExpString, valTotalCPString, nroFinal) ? kClienteOpcional
                                                                                  : kClienteRequerido;
}

// Four tests in order, and the first that holds makes the customer optional: a type in
// kTiposClienteOpcional, a positive export value, a type in kTiposConUmbral with a total below
// kUmbralTotal, or a non-blank nroFinal.
bool ValidacionDataArchivoPlano::isTipoDocOpcional(std::string_view tipoCP, std::string_view valFacExpString,
                                                   std::string_view valTotalCPString,
                                                   std::string_view nroFinal) const {
    if (esTipoClienteOpcional(tipoCP)) return true;
    // montoOCero gives 0 for a malformed value, so an export value such as "abc" does not make the
    // customer optional.
    if (montoOCero(valFacExpString) > 0) return true;
    if (estaEn(kTiposConUmbral, tipoCP) && montoOCero(valTotalCPString) < kUmbralTotal) return true;
    // Blanks alone count as empty: "  " trims to nothing and does not make the customer optional.
    return !Utilitario::trimView(nroFinal).empty();
}

// Reads the amount only when validarDecimales accepts it with 12 integer and 2 decimal digits in
// the NUM_POSNEG mode; any rejected text counts as 0.
double ValidacionDataArchivoPlano::montoOCero(std::string_view monto) const {
    return validarDecimales(12, 2, monto, quarn::NUM_POSNEG) ? quarn::cAtof(monto) : 0;
}

int ValidacionDataArchivoPlano::validaTipoDocIdentidad(std::string_view tipoDocIdentidad,
                                                       std::string_view tipoCP,
                                                       std::string_view /*tipoCPMod*/,
                                                       std::string_view valFacExpString,
                                                       std::string_view valTotalCPString,
                                                       std::string_view nroFinal, bool isIncluido) const {
    return validaTipoDocIdentidad(
        tipoDocIdentidad, clienteRequerido(tipoCP, valFacExpString, valTotalCPString, nroFinal, isIncluido));
}

// Codes in order of precedence: empty when required, then a width other than one character, then a
// type not in LIST_COD_TIPO_DOC.
int ValidacionDataArchivoPlano::validaTipoDocIdentidad(std::string_view tipoDocIdentidad, int cliente) const {
    if (cliente == kClienteNoAplica) return 0;
    if (utilitario.isNullorEmptyString(tipoDocIdentidad))
        return cliente == kClienteRequerido ? kCodigoVacio : 0;
    if (tipoDocIdentidad.size() != 1) return kCodigoLongitud;
    if (!esTipoDocConocido(tipoDocIdentidad)) return kCodigoTipoDocIdentidad;
    return 0;
}

int ValidacionDataArchivoPlano::validaNumDocIdentidad(std::string_view numDocIdentidad,
                                                      std::string_view tipoDocIdentidad,
                                                      std::string_view tipoCP, std::string_view /*tipoCPMod*/,
                                                      std::string_view valFacExpString,
                                                      std::string_view valTotalCPString,
                                                      std::string_view nroFinal, bool isIncluido) const {
    return validaNumDocIdentidad(
        numDocIdentidad, tipoDocIdentidad,
        clienteRequerido(tipoCP, valFacExpString, valTotalCPString, nroFinal, isIncluido));
}

// An optional customer gets only a length limit of 15 characters. A required one gets the rule
// from its document type's row.
int ValidacionDataArchivoPlano::validaNumDocIdentidad(std::string_view numDocIdentidad,
                                                      std::string_view tipoDocIdentidad, int cliente) const {
    if (cliente == kClienteNoAplica) return 0;
    bool numeroVacio = utilitario.isNullorEmptyString(numDocIdentidad);
    if (cliente == kClienteOpcional) return !numeroVacio && numDocIdentidad.size() > 15 ? kCodigoLongitud : 0;

    // With no document type, an empty number passes, because the type check already reports the
    // empty required type. Any non-empty number is a length fault.
    if (utilitario.isNullorEmptyString(tipoDocIdentidad)) return numeroVacio ? 0 : kCodigoLongitud;
    const int fila = getCodigoTipoDoc(tipoDocIdentidad);
    // A type with no row in the table has no number rule, so nothing is reported here.
    if (fila < 0) return 0;
    const std::optional<quarn::ReglaIdentidad> regla =
        quarn::reglaIdentidad(quarn::LISTA_DOC_IDENTIDAD[static_cast<size_t>(fila)]);
    // A row left empty (the tables were not filled) has no rule to apply.
    if (!regla) return 0;
    if (numeroVacio) return kCodigoVacio;

    // A negative length in the rule reads as 0. With a fixed length of 8, "1234567" fails; with a
    // maximum of 15, any number of up to 15 characters passes this test.
    auto longitud = static_cast<size_t>(std::max(0LL, regla->longitud));
    bool longitudFija = regla->longitudFija;
    if (longitudFija ? numDocIdentidad.size() != longitud : numDocIdentidad.size() > longitud)
        return kCodigoLongitud;
    // Fixed-length numbers must be digits only; variable-length ones may be alphanumeric.
    const bool formato =
        longitudFija ? quarn::esNumerico(numDocIdentidad) : quarn::esAlfanumerico(numDocIdentidad);
    if (!formato) return kCodigoForma;
    // The RUC check digit is tested last. The copy into std::string gives esDocumentoValido a
    // null-terminated text, which a string_view does not promise.
    if (tipoDocIdentidad == quarn::TIPO_DOC_IDENT_RUC &&
        !esDocumentoValido(std::string(numDocIdentidad).c_str()))
        return kCodigoDigitoCliente;
    return 0;
}

int ValidacionDataArchivoPlano::validaRazonSocialCliente(
    std::string_view razonSocial, std::string_view /*tipoDocIdentidad*/, std::string_view tipoCP,
    std::string_view /*tipoCPMod*/, std::string_view valFacExpString, std::string_view valTotalCPString,
    std::string_view nroFinal, bool isIncluido) const {
    return validaRazonSocialCliente(
        razonSocial, clienteRequerido(tipoCP, valFacExpString, valTotalCPString, nroFinal, isIncluido));
}

// Empty fails only for a required customer. Otherwise the name is limited to 1500 characters and
// must pass esNombreRazonSocial.
int ValidacionDataArchivoPlano::validaRazonSocialCliente(std::string_view razonSocial, int cliente) const {
    if (cliente == kClienteNoAplica) return 0;
    if (utilitario.isNullorEmptyString(razonSocial)) return cliente == kClienteRequerido ? kCodigoVacio : 0;
    if (razonSocial.size() > 1500) return kCodigoLongitud;
    if (!quarn::esNombreRazonSocial(razonSocial)) return kCodigoForma;
    return 0;
}

}  // namespace quarn
