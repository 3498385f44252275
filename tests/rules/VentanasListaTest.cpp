#include <gtest/gtest.h>

#include <string>

#include "rules/Catalogo.h"
#include "rules/Utilitario.h"
#include "rules/VentanasLista.h"

namespace quarn {

namespace {

// The answer the windows must reproduce: a search of the list text, except that a code holding the
// list's separator, its first byte that is not a letter or a digit, is in no list.
int porTexto(std::string_view lista, std::string_view codigo) {
    const size_t separador =
        lista.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    if (separador != std::string_view::npos && codigo.find(lista[separador]) != std::string_view::npos)
        return -1;
    const size_t p = lista.find(codigo);
    return p == std::string_view::npos ? -1 : static_cast<int>(p);
}

// The distinct bytes of `lista` plus bytes that no list holds (blank, "-", lowercase, NUL, 0xFF).
std::string alfabetoDe(std::string_view lista) {
    std::string a = std::string(" -a\0\xff", 5);
    for (char c : lista) {
        if (a.find(c) == std::string::npos) a.push_back(c);
    }
    return a;
}

}  // namespace

TEST(VentanasLista, TwoCharactersAnswerAsTheTextOverEveryByte) {
    const std::string_view listas[] = {
        LISTA_COMPROBANTES, LISTA_PARA_INCLUIDO, LIST_COD_TIPO_DOC, ",", "", "00;05;06;07", "03;12"};
    for (std::string_view lista : listas) {
        const quarn::VentanasLista<2> ventanas(lista);
        for (int a = 0; a < 256; ++a) {
            for (int b = 0; b < 256; ++b) {
                const char codigo[2] = {static_cast<char>(a), static_cast<char>(b)};
                const std::string_view c(codigo, 2);
                ASSERT_EQ(ventanas.posicion(c), porTexto(lista, c)) << lista << " / " << a << "," << b;
            }
        }
    }
}

TEST(VentanasLista, ThreeCharactersAnswerAsTheTextOverTheListsAlphabet) {
    const std::string_view listas[] = {LISTA_COD_MONEDAS, LISTA_COMPROBANTES, "ABC", "00;03;12;13;18;87;88"};
    for (std::string_view lista : listas) {
        const quarn::VentanasLista<3> ventanas(lista);
        const std::string alfabeto = alfabetoDe(lista);
        std::string c(3, ' ');
        for (char x : alfabeto) {
            for (char y : alfabeto) {
                for (char z : alfabeto) {
                    c = {x, y, z};
                    ASSERT_EQ(ventanas.posicion(c), porTexto(lista, c)) << lista << " / " << c;
                }
            }
        }
    }
}

TEST(VentanasLista, TypePositionAnswersAsTheTextForEveryTwoByteType) {
    for (std::string_view lista : {LISTA_COMPROBANTES, LISTA_PARA_INCLUIDO}) {
        // A copy of the list text takes the same path as the list itself.
        const std::string copia(lista);
        for (int a = 0; a < 256; ++a) {
            for (int b = 0; b < 256; ++b) {
                const char codigo[2] = {static_cast<char>(a), static_cast<char>(b)};
                const std::string_view c(codigo, 2);
                const std::string_view buscado = Utilitario::isNullorEmptyString(c) ? "-" : c;
                ASSERT_EQ(quarn::posicionTipo(lista, c), porTexto(lista, buscado)) << a << "," << b;
                ASSERT_EQ(quarn::posicionTipo(copia, c), porTexto(lista, buscado)) << a << "," << b;
            }
        }
    }
}

}  // namespace quarn
