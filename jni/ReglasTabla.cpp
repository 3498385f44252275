#include "jni/ReglasTabla.h"

#include <vector>

#include "jni/TablasReglas.h"
#include "jni/UtilitariosJni.h"
#include "platform/CNumeros.h"
#include "rules/Utilitario.h"

namespace validadorquarn {

namespace {

// The mandatory and length tests of a row's first three columns. Returns the decided code, or -1
// when the value's pattern remains to be tested.
int obligatorioYLongitud(const std::vector<std::string_view>& columnas, std::string_view valor,
                         int codigoLongitud) {
    const bool vacio = Utilitario::isNullorEmptyString(valor);
    if (columnas[0] == "false" && vacio) return 0;
    if (columnas[0] == "true" && vacio) return 201;
    const long long longitud = quarn::cAtoi(columnas[1]);
    const auto largo = static_cast<long long>(valor.size());
    const bool fija = columnas[2] == "true";
    if (fija ? largo != longitud : largo > longitud) return codigoLongitud;
    return -1;
}

}  // namespace

const std::string& filaDeTipo(const std::string* tabla, std::string_view tipo) {
    static const std::string vacia;
    const int indice = quarn::cAtoi(tipo);
    return indice >= 0 && indice < FILAS_TABLA ? tabla[indice] : vacia;
}

int aplicarReglaSerie(std::string_view numSerie, std::string_view tipo, CodigosRegla codigos) {
    std::vector<std::string_view> columnas;
    splitVistas(filaDeTipo(LISTA_COMPROBANTES_SERIE, tipo), ';', columnas);
    if (columnas.size() < 5) return 0;  // an unassigned row: the type is treated as unlisted
    const int decidido = obligatorioYLongitud(columnas, numSerie, codigos.longitud);
    if (decidido >= 0) return decidido;
    return coincidePatron(columnas[4], numSerie) ? 0 : codigos.patron;
}

int aplicarReglaNumero(std::string_view numCP, std::string_view numSerie, std::string_view tipo,
                       CodigosRegla codigos) {
    std::vector<std::string_view> columnas;
    splitVistas(filaDeTipo(LISTA_COMPROBANTES_NUMCP, tipo), ';', columnas);
    if (columnas.size() < 4) return 0;  // an unassigned row: the type is treated as unlisted
    const int decidido = obligatorioYLongitud(columnas, numCP, codigos.longitud);
    if (decidido >= 0) return decidido;
    if (tipo != COD_CP_LIQUIDACION_COMPRAS) return coincidePatron(columnas[3], numCP) ? 0 : codigos.patron;
    std::string patron;
    patron.assign(columnas[3]);
    const std::string_view maximo = numSerie == "E001" ? "8" : "7";
    constexpr std::string_view kMarca = "[MAXIMO]";
    for (size_t p = patron.find(kMarca); p != std::string::npos; p = patron.find(kMarca, p + maximo.size())) {
        patron.replace(p, kMarca.size(), maximo);
    }
    return coincidePatron(patron, numCP) ? 0 : codigos.patron;
}

}  // namespace validadorquarn
