/*
 * Holds the library's rule tables, its ticket and its own type list, and fills the tables from the
 * fixed row lists below. Each Filas entry pairs one rule text with every type index that uses it.
 * asignar copies that text into those rows only, so asignarParametros can run before every
 * validation and always leaves the same rows. enListaTexto and formaDeTipo answer list and type
 * questions, and coincidePatron matches the patterns written in the rows.
 */
#include "jni/TablasReglasJni.h"

#include <functional>
#include <initializer_list>

namespace quarn::jni {

// Built in this order when the library is loaded, destroyed in reverse order when it is unloaded.
TablaReglas LISTA_COMPROBANTES_SERIE;
TablaReglas LISTA_COMPROBANTES_NUMCP;
TablaReglas LISTA_DOC_IDENTIDAD;

std::string NUM_TICKET;
const quarn::Regex REGEX_SOLO_LETRAS("^[a-zA-Z]*$");
const std::string TIPO_DOC_IDENT_OTROS = "0";
const std::string LISTA_COMPROBANTES =
    "00,01,03,04,05,06,07,08,11,12,13,14,15,16,18,21,24,27,28,30,32,34,35,36,37,42,43,44,45,48,49,55,56,87,"
    "88,89,"
    "17,19,23,29,64,";
// Defined after LISTA_COMPROBANTES because objects of one file are built in order; defined
// earlier, it would read a string not yet constructed.
const ParesLista PARES_COMPROBANTES(LISTA_COMPROBANTES);

namespace {

// One rule text and the type indexes that share it, so a rule used by many types is written once.
struct Filas {
    std::initializer_list<int> indices;
    const char* regla;
};

const Filas kSeries[] = {
    {{0, 11, 15, 16, 17, 19, 21, 24, 27, 28, 29, 32, 37, 43, 44, 45, 49, 64},
     "false;20;false;^[A-Z0-9]{1,20}$;^[A-Z0-9]{1,20}$"},
    {{1}, "true;4;true;^[0-9]{4}$;^[0-9]{4}$|E001|^F[A-Z0-9]{3}$"},
    {{3}, "true;4;true;^[0-9]{4}$;^[0-9]{4}$|EB01|^B[A-Z0-9]{3}$"},
    {{4}, "true;4;true;^[0-9]{4}$|E001|^L[A-Z0-9]{3}$;^[0-9]{4}$|E001|^L[A-Z0-9]{3}$"},
    {{5}, "true;1;true;^[1-5]{1}$;^[1-5]{1}$"},
    {{6, 48, 56, 89}, "true;4;true;^(?!0{4})[0-9]{4}$;^(?!0{4})[0-9]{4}$"},
    {{7, 8}, "true;4;true;^[0-9]{4}$;^[0-9]{4}$|E001|EB01|^F[A-Z0-9]{3}$|^B[A-Z0-9]{3}$|^S[A-Z0-9]{3}$"},
    {{12}, "true;20;false;^[A-Z0-9]{1,20}$;^[A-Z0-9]{1,20}$"},
    {{13, 30, 42}, "false;20;false;^(?!F{1,20})[A-Z0-9]{1,20}$;^[A-Z0-9]{1,20}$"},
    {{14}, "false;20;false;^(?!S{1,20})[A-Z0-9]{1,20}$;^[A-Z0-9]{1,20}$"},
    {{18}, "false;20;false;^(?!B{1,20})[A-Z0-9]{1,20}$;^[A-Z0-9]{1,20}$"},
    {{23}, "true;4;false;^E[A-Z0-9]{1,3}$;^E[A-Z0-9]{1,3}$"},
    {{34, 35}, "true;4;true;^[0-9]{4}$;^[0-9]{4}$|^F[A-Z0-9]{3}$"},
    {{36}, "true;4;true;^[0-9]{4}$;^[0-9]{4}$|^S[A-Z0-9]{3}$"},
    {{55}, "true;1;true;^1|2|5$;^1|2|5$"},
    {{87, 88}, "false;20;false;^(?!F{1,20})(?!B{1,20})(?!S{1,20})[A-Z0-9]{1,20}$;^[A-Z0-9]{1,20}$"},
};

// Row 4's "[MAXIMO]" is left in the text here; aplicarReglaNumero puts the digit count in at each
// check.
const Filas kNumeros[] = {
    {{0, 13, 14, 15, 24}, "true;20;false;^[A-Z0-9]{1,20}$"},
    {{1, 3, 6, 7, 8, 36}, "true;8;false;^[Z0-9]{1,8}$"},
    {{4}, "true;8;false;^(?!0{1,[MAXIMO]})[0-9]{1,[MAXIMO]}$"},
    {{5, 55, 56}, "true;11;false;^(?!0{1,11})[0-9]{1,11}$"},
    {{11}, "true;15;true;^(?!0{15})[0-9]{15}$"},
    {{12, 16, 17, 18, 19, 21, 27, 28, 29, 30, 32, 37, 42, 43, 44, 45, 64, 87, 88},
     "true;20;false;^(?!0{1,20})[0-9]{1,20}$"},
    {{23, 34, 35, 48}, "true;7;false;^(?!0{1,7})[0-9]{1,7}$"},
    {{49}, "true;7;false;^(?!0{1,20})[0-9]{1,20}$"},
    {{89}, "true;7;false;(?!0{1,7})[0-9]{1,7}$"},
};

const Filas kDocIdentidad[] = {
    {{0, 11, 12, 13, 14, 15}, "15;false;false;false"},
    {{1}, "8;true;true;false"},
    {{4, 7}, "12;false;false;false"},
    {{6}, "11;true;true;true"},
    {{10}, "15;true;true;false"},
};

// Overwrites only the listed indexes, all below FILAS_TABLA; an index listed in two entries would
// keep the later entry's rule.
template <size_t N>
void asignar(TablaReglas& tabla, const Filas (&filas)[N]) {
    for (const Filas& f : filas) {
        for (int i : f.indices) tabla[static_cast<size_t>(i)] = f.regla;
    }
}

}  // namespace

void asignarParametros() {
    asignar(LISTA_COMPROBANTES_SERIE, kSeries);
    asignar(LISTA_COMPROBANTES_NUMCP, kNumeros);
    asignar(LISTA_DOC_IDENTIDAD, kDocIdentidad);
}

bool enListaTexto(std::string_view lista, std::string_view valor) {
    // A two-character value is decided by fueraPorSeparador where its characters first appear side
    // by side; a list shorter than two characters gives false.
    if (valor.size() == 2) {
        // A plain pass over a short list costs less than a search for the first character and a
        // comparison at each of its occurrences.
        for (size_t i = 0; i + 1 < lista.size(); ++i) {
            if (lista[i] == valor[0] && lista[i + 1] == valor[1])
                return !quarn::fueraPorSeparador(lista, valor);
        }
        return false;
    }
    // Any other length is a member when posicionEnLista finds it at position 0 or later.
    return quarn::posicionEnLista(lista, valor) >= 0;
}

bool formaDeTipo(std::string_view tipo) {
    // One static store for the library's lifetime, shared by every call, since rules are not run
    // concurrently.
    static RespuestasPares respuestas;
    return respuestas.coincide(REGEX_TIPO_CP, tipo);
}

bool coincidePatron(std::string_view patron, std::string_view valor) {
    return quarn::coincideCacheado(patron, valor);
}

}  // namespace quarn::jni
