#include <cstring>

#include "rules/DigitoVerificador.h"
#include "rules/ValidacionDataArchivoPlano.h"

namespace quarn {

namespace {
// `valor` left-padded with "0" to `ancho` characters, keeping only its last `ancho` characters, written
// at `out`; returns the end of what it wrote.
char* agregarRelleno(char* out, std::string_view valor, size_t ancho) {
    if (valor.size() >= ancho) {
        valor = valor.substr(valor.size() - ancho);
    } else {
        std::memset(out, '0', ancho - valor.size());
        out += ancho - valor.size();
    }
    // A missing field is an empty view without data, which memcpy must not be given.
    if (!valor.empty()) std::memcpy(out, valor.data(), valor.size());
    return out + valor.size();
}
}  // namespace

bool ValidacionDataArchivoPlano::esDocumentoValido(const char* numDocumento) const {
    if (!utilitario.isNumber(numDocumento)) return false;
    size_t len = std::strlen(numDocumento);
    if (len == 8) return true;
    if (len != 11) return false;
    return quarn::digitoVerificadorRuc(std::string_view(numDocumento, len)) == numDocumento[10] - '0';
}

std::string ValidacionDataArchivoPlano::generarCodCar(std::string_view numRuc, std::string_view codCp,
                                                      std::string_view numSerie,
                                                      std::string_view numCp) const {
    char texto[kLargoCodCar];
    return std::string(generarCodCar(texto, numRuc, codCp, numSerie, numCp));
}

std::string_view ValidacionDataArchivoPlano::generarCodCar(char (&texto)[kLargoCodCar],
                                                           std::string_view numRuc, std::string_view codCp,
                                                           std::string_view numSerie,
                                                           std::string_view numCp) const {
    char* fin = agregarRelleno(texto, numRuc, 11);
    fin = agregarRelleno(fin, codCp, 2);
    fin = agregarRelleno(fin, numSerie, 4);
    agregarRelleno(fin, numCp, 10);
    return std::string_view(texto, kLargoCodCar);
}

}  // namespace quarn
