#include <cstring>

#include "rules/DigitoVerificador.h"
#include "rules/ValidacionDataArchivoPlano.h"

namespace quarn {

namespace {
// `valor` left-padded with "0" to `ancho` characters, keeping only its last `ancho` characters.
void agregarRelleno(std::string& out, std::string_view valor, size_t ancho) {
    if (valor.size() >= ancho) {
        out.append(valor.substr(valor.size() - ancho));
    } else {
        out.append(ancho - valor.size(), '0');
        out.append(valor);
    }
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
    std::string key;
    key.reserve(27);
    agregarRelleno(key, numRuc, 11);
    agregarRelleno(key, codCp, 2);
    agregarRelleno(key, numSerie, 4);
    agregarRelleno(key, numCp, 10);
    return key;
}

}  // namespace quarn
