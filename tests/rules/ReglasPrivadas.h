// Test access to the private helpers of ValidacionDataArchivoPlano (the class names this struct as a
// friend). Every rules test that needs them includes this one definition.
#pragma once

#include <string_view>

#include "rules/ValidacionDataArchivoPlano.h"

struct ReglasPrivadas {
    static int getCodigoTipoDoc(const ValidacionDataArchivoPlano& v, std::string_view cod) {
        return v.getCodigoTipoDoc(cod);
    }
    static bool validaExpresion(const ValidacionDataArchivoPlano& v, std::string_view valor,
                                std::string_view nombre) {
        return v.validaExpresion(valor, nombre);
    }
    static bool validarDecimales(const ValidacionDataArchivoPlano& v, int enteros, int decimales,
                                 std::string_view numero, int tipoNumerico) {
        return v.validarDecimales(enteros, decimales, numero, tipoNumerico);
    }
    static bool isNumericDecimal(const ValidacionDataArchivoPlano& v, std::string_view texto) {
        return v.isNumericDecimal(texto);
    }
};
