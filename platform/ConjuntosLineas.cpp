#include "platform/ConjuntosLineas.h"

#include <algorithm>
#include <iterator>

namespace quarn {

namespace {
// std::string's ordering compares through char_traits<char>, which compares bytes as unsigned values
// (memcmp), so the default sort already gives byte order whatever the signedness of char.
void ordenar(std::vector<std::string>& lista) {
    std::sort(lista.begin(), lista.end());
}
}  // namespace

std::vector<std::string> diff(std::vector<std::string>& A, std::vector<std::string>& B) {
    ordenar(A);
    ordenar(B);
    std::vector<std::string> resultado;
    std::set_difference(A.begin(), A.end(), B.begin(), B.end(), std::back_inserter(resultado));
    return resultado;
}

std::vector<std::string> intersection(std::vector<std::string>& A, std::vector<std::string>& B) {
    ordenar(A);
    ordenar(B);
    std::vector<std::string> resultado;
    std::set_intersection(A.begin(), A.end(), B.begin(), B.end(), std::back_inserter(resultado));
    return resultado;
}

std::string getCodCar(std::string_view ruc, std::string_view tipDoc, std::string_view serie,
                      std::string_view cod) {
    const std::string_view numero = numeroEnClave(cod);
    std::string clave;
    clave.reserve(ruc.size() + tipDoc.size() + serie.size() + kAnchoNumeroClave);
    clave.append(ruc).append(tipDoc).append(serie);
    clave.append(kAnchoNumeroClave - numero.size(), '0').append(numero);
    return clave;
}

}  // namespace quarn
