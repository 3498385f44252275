#include "rules/Catalogo.h"

#include <algorithm>

#include "platform/CNumeros.h"
#include "rules/CodigosHallazgo.h"
#include "rules/Utilitario.h"
#include "rules/VentanasLista.h"

namespace quarn {

// Every pattern is compiled here, once, during static initialisation; no rule compiles while it checks
// a row. quarn::Regex matches whole texts, so the anchors written in the patterns change nothing.

const Regex REGEX_PERIODO_YYYYMM{R"(^\d{4}(0?[1-9]|1[012])$)"};
const Regex REGEX_TIPO_CP{R"(^\d{2}$)"};
const Regex REGEX_ALFANUMERICO{R"(^[a-zA-Z0-9]*$)"};
const Regex REGEX_NOMBRE_RAZONSOCIAL{R"(^[\s\S]*$)"};
const Regex REGEX_NUMERICO{R"(^[0-9]*$)"};
const Regex REGEX_TODOS{R"(^[^|\/]{0,200}$)"};

namespace {
bool esDigitoAscii(char c) {
    return c >= '0' && c <= '9';
}
bool esLetraAscii(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
}  // namespace

bool esNumerico(std::string_view texto) {
    return std::all_of(texto.begin(), texto.end(), esDigitoAscii);
}

bool esAlfanumerico(std::string_view texto) {
    return std::all_of(texto.begin(), texto.end(),
                       [](char c) { return esDigitoAscii(c) || esLetraAscii(c); });
}

bool esFormaTipoCp(std::string_view texto) {
    return texto.size() == 2 && esDigitoAscii(texto[0]) && esDigitoAscii(texto[1]);
}

TablaReglas LISTA_COMPROBANTES_SERIE;
TablaReglas LISTA_COMPROBANTES_NUMCP;
TablaReglas LISTA_DOC_IDENTIDAD;

namespace {

struct PatronNombrado {
    std::string_view nombre;
    Regex patron;
};

// The lookup catalogue, in the order names are compared.
const PatronNombrado kCatalogo[] = {
    {"ALFANUMERICO20", Regex{R"(^[A-Z0-9]{1,20}$)"}},
    {"NUMERICO4", Regex{R"(^[0-9]{4}$)"}},
    {"NUMERICO7", Regex{R"(^[1-9][0-9]{0,6}$)"}},
    {"NUMERICO8", Regex{R"(^[1-9][0-9]{0,7}$)"}},
    {"FACT1", Regex{R"(^[0-9]{4}$|E001|^F[A-Z0-9]{3}$)"}},
    {"FACT2", Regex{R"(^[0-9]{4}$|EB01|^B[A-Z0-9]{3}$)"}},
    {"FACT3", Regex{R"(^[0-9]{4}$|E001|^L[A-Z0-9]{3}$)"}},
    {"FACT5", Regex{R"(^[1-5]{1}$)"}},
    {"FACT7", Regex{R"(^(?!0{4})[0-9]{4}$)"}},
    {"FACT8", Regex{R"(^[0-9]{4}$|E001|EB01|^F[A-Z0-9]{3}$|^B[A-Z0-9]{3}$|^S[A-Z0-9]{3}$)"}},
    {"FACT10", Regex{R"(^(?!F{1,20})[A-Z0-9]{1,20}$)"}},
    {"FACT11", Regex{R"(^(?!S{1,20})[A-Z0-9]{1,20}$)"}},
    {"FACT12", Regex{R"(^(?!B{1,20})[A-Z0-9]{1,20}$)"}},
    {"FACT13", Regex{R"(^E[A-Z0-9]{1,3}$)"}},
    {"FACT15", Regex{R"(^[0-9]{4}$|^F[A-Z0-9]{3}$)"}},
    {"FACT16", Regex{R"(^[0-9]{4}$|^S[A-Z0-9]{3}$)"}},
    {"FACT17", Regex{R"(^1|2|5$;^1|2|5$)"}},
    {"FACT18", Regex{R"(^(?!F{1,20})(?!B{1,20})(?!S{1,20})[A-Z0-9]{1,20}$)"}},
};

const std::string kFilaVacia;

bool esVerdadero(std::string_view flag) {
    return flag == "true";
}

}  // namespace

const Regex* patronPorNombre(std::string_view nombre) {
    for (const auto& p : kCatalogo) {
        if (p.nombre == nombre) return &p.patron;
    }
    return nullptr;
}

bool coincidePatronNombrado(std::string_view valor, std::string_view nombre) {
    const Regex* patron = patronPorNombre(nombre);
    return patron != nullptr && patron->matches(valor);
}

namespace {
// True when `lista` is the text of `conocida` (same place, or else same bytes).
bool esLista(std::string_view lista, std::string_view conocida) {
    return lista.size() == conocida.size() && (lista.data() == conocida.data() || lista == conocida);
}
}  // namespace

int posicionTipo(std::string_view lista, std::string_view tipoCP) {
    if (Utilitario::isNullorEmptyString(tipoCP)) return posicionEnLista(lista, "-");
    // The two type lists are searched for every row, several times: two-character types, the usual
    // ones, are looked up in their windows instead of scanning the text.
    if (tipoCP.size() == 2) {
        static const VentanasLista<2> comprobantes(LISTA_COMPROBANTES);
        static const VentanasLista<2> paraIncluido(LISTA_PARA_INCLUIDO);
        if (esLista(lista, LISTA_COMPROBANTES)) return comprobantes.posicion(tipoCP);
        if (esLista(lista, LISTA_PARA_INCLUIDO)) return paraIncluido.posicion(tipoCP);
    }
    return posicionEnLista(lista, tipoCP);
}

int indiceDeTipo(std::string_view tipoCP) {
    const int fila = cAtoi(tipoCP);
    return fila >= 0 && fila < static_cast<int>(std::tuple_size_v<TablaReglas>) ? fila : -1;
}

const std::string& reglaDeTipo(const TablaReglas& tabla, std::string_view tipoCP) {
    const int fila = indiceDeTipo(tipoCP);
    return fila < 0 ? kFilaVacia : tabla[static_cast<size_t>(fila)];
}

ColumnasRegla columnasRegla(std::string_view fila) {
    ColumnasRegla r;
    std::string_view* columnas[] = {&r.obligatorio, &r.longitud, &r.longitudFija, &r.regexIncluido,
                                    &r.regexNoIncluido};
    // One pass over the row (a few dozen bytes, read for every row of the register): each ";" and the
    // end close a column, until the five are taken.
    size_t inicio = 0, k = 0;
    for (size_t i = 0; i <= fila.size() && k < std::size(columnas); ++i) {
        if (i == fila.size() || fila[i] == ';') {
            *columnas[k++] = fila.substr(inicio, i - inicio);
            inicio = i + 1;
        }
    }
    return r;
}

std::optional<ReglaIdentidad> reglaIdentidad(std::string_view fila) {
    const ColumnasRegla columnas = columnasRegla(fila);
    if (std::count(fila.begin(), fila.end(), ';') < 2) return std::nullopt;
    // In an identity row the first column is the length and the third the fixed-length flag.
    return ReglaIdentidad{cAtoi(columnas.obligatorio), columnas.longitudFija == "true"};
}

std::optional<int> validaObligatorioLongitud(const ColumnasRegla& regla, std::string_view valor,
                                             int codigoLongitud) {
    if (Utilitario::isNullorEmptyString(valor)) {
        if (regla.obligatorio == "false") return 0;
        if (regla.obligatorio == "true") return kCodigoVacio;
    }
    auto tamano = static_cast<long long>(valor.size());
    long long longitud = cAtoi(regla.longitud);
    bool fuera = esVerdadero(regla.longitudFija) ? tamano != longitud : tamano > longitud;
    if (fuera) return codigoLongitud;
    return std::nullopt;
}

}  // namespace quarn
