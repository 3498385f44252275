// Fuzzes the plain scans that stand in for pattern matches and for the C library on hot paths, against
// what they replace: the number forms against the catalogue's patterns, the plain decimal and integer
// readers against strtod and strtoll, and the window index of a code list against a text search in
// which a code holding the list's separator (its first byte that is not a letter or a digit) is in no
// list. The input is the text; its windows are the codes searched, in the fixed lists and in the input.
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "FuzzApoyo.h"
#include "platform/NumeroSimple.h"
#include "rules/Catalogo.h"
#include "rules/FormaNumero.h"
#include "rules/VentanasLista.h"
#include "tests/rules/PatronesReferencia.h"

using namespace quarn;

namespace {

using quarn::SignoForma;

template <size_t Ancho>
void buscarVentanas(std::string_view lista, std::string_view textos) {
    const quarn::VentanasLista<Ancho> ventanas(lista);
    const size_t separador =
        lista.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    for (size_t i = 0; i + Ancho <= textos.size() && i < 256; ++i) {
        const std::string_view codigo = textos.substr(i, Ancho);
        const bool cruza =
            separador != std::string_view::npos && codigo.find(lista[separador]) != std::string_view::npos;
        const size_t p = cruza ? std::string_view::npos : lista.find(codigo);
        fuzz::exigir(ventanas.posicion(codigo) == (p == std::string_view::npos ? -1 : static_cast<int>(p)),
                     "the window index answers what a text search answers");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string texto(reinterpret_cast<const char*>(data), size);

    fuzz::exigir(quarn::tieneFormaNumero(texto, SignoForma::Opcional, 12, 2) == POSNEG_NUMBER.matches(texto),
                 "POSNEG_NUMBER");
    fuzz::exigir(quarn::tieneFormaNumero(texto, SignoForma::Obligatorio, 12, 2) == NEG_NUMBER.matches(texto),
                 "NEG_NUMBER");
    fuzz::exigir(quarn::tieneFormaNumero(texto, SignoForma::Sin, 12, 2) == POS_NUMBER.matches(texto),
                 "POS_NUMBER");
    fuzz::exigir(quarn::tieneFormaNumero(texto, SignoForma::Sin, 1, 3) == NUMBER_TC.matches(texto),
                 "NUMBER_TC");
    fuzz::exigir(quarn::tieneFormaNumero(texto, SignoForma::Opcional, SIZE_MAX, SIZE_MAX) ==
                     REGEX_DECIMAL.matches(texto),
                 "REGEX_DECIMAL");

    // The process runs in the "C" locale, so strtod and strtoll here read as the program's cAtof and
    // cAtoi must. A text the plain readers accept has no NUL, so the C string is the whole text.
    double decimal = 0;
    if (quarn::leerDecimalSimple(texto, decimal)) {
        char* fin = nullptr;
        const double esperado = std::strtod(texto.c_str(), &fin);
        fuzz::exigir(fin == texto.c_str() + texto.size(), "strtod reads the whole plain decimal");
        fuzz::exigir(std::memcmp(&decimal, &esperado, sizeof decimal) == 0, "the plain decimal is strtod's");
    }
    int entero = 0;
    if (quarn::leerEnteroSimple(texto, entero)) {
        long long v = std::strtoll(texto.c_str(), nullptr, 10);
        v = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : v;
        fuzz::exigir(entero == v, "the plain integer is atoi's");
    }

    buscarVentanas<2>(LISTA_COMPROBANTES, texto);
    buscarVentanas<2>(LISTA_PARA_INCLUIDO, texto);
    buscarVentanas<3>(LISTA_COD_MONEDAS, texto);
    buscarVentanas<1>(texto, texto);
    buscarVentanas<2>(texto, texto);
    buscarVentanas<3>(texto, texto);
    return 0;
}
