#include "jni/ReglasTabla.h"

#include <memory>
#include <vector>

#include "jni/TablasReglas.h"
#include "jni/UtilitariosJni.h"
#include "platform/CNumeros.h"
#include "rules/Utilitario.h"

namespace validadorquarn {

namespace {

// A rule row read once: its first three columns and its pattern compiled. The process-wide tables
// change only in asignarParametros, so each row is read and compiled once per process; a row whose
// text has changed since is read again. Like the tables, this is not for concurrent use.
struct ReglaPreparada {
    bool leida = false;
    std::string texto;       // the row text this was read from
    bool completa = false;   // the row has the pattern column
    bool opcional = false;   // column 1 is "false"
    bool requerida = false;  // column 1 is "true"
    long long longitud = 0;  // column 2 read as atoi
    bool fija = false;       // column 3 is "true"
    std::unique_ptr<quarn::Regex> patron;
    // For a pattern holding "[MAXIMO]" (type "04"): with it replaced by "7" and by "8".
    std::unique_ptr<quarn::Regex> patron7, patron8;
};

// `patron` with every "[MAXIMO]" replaced by `maximo`.
std::string conMaximo(std::string_view patron, std::string_view maximo) {
    std::string texto(patron);
    constexpr std::string_view kMarca = "[MAXIMO]";
    for (size_t p = texto.find(kMarca); p != std::string::npos; p = texto.find(kMarca, p + maximo.size())) {
        texto.replace(p, kMarca.size(), maximo);
    }
    return texto;
}

// The prepared form of `fila` kept in `r`, whose pattern is column `columnaPatron` (0-based).
const ReglaPreparada& preparada(ReglaPreparada& r, const std::string& fila, size_t columnaPatron) {
    if (r.leida && r.texto == fila) return r;
    r = ReglaPreparada{};
    r.leida = true;
    r.texto = fila;
    std::vector<std::string_view> columnas;
    splitVistas(r.texto, ';', columnas);
    if (columnas.size() <= columnaPatron) return r;
    r.completa = true;
    r.opcional = columnas[0] == "false";
    r.requerida = columnas[0] == "true";
    r.longitud = quarn::cAtoi(columnas[1]);
    r.fija = columnas[2] == "true";
    const std::string_view patron = columnas[columnaPatron];
    r.patron = std::make_unique<quarn::Regex>(patron);
    if (patron.find("[MAXIMO]") != std::string_view::npos) {
        r.patron7 = std::make_unique<quarn::Regex>(conMaximo(patron, "7"));
        r.patron8 = std::make_unique<quarn::Regex>(conMaximo(patron, "8"));
    }
    return r;
}

// The mandatory and length tests of a row's first three columns. Returns the decided code, or -1
// when the value's pattern remains to be tested.
int obligatorioYLongitud(const ReglaPreparada& regla, std::string_view valor, int codigoLongitud) {
    const bool vacio = Utilitario::isNullorEmptyString(valor);
    if (regla.opcional && vacio) return 0;
    if (regla.requerida && vacio) return 201;
    const auto largo = static_cast<long long>(valor.size());
    if (regla.fija ? largo != regla.longitud : largo > regla.longitud) return codigoLongitud;
    return -1;
}

// The prepared row of `tipo` in `tabla`, read through `preparadas` (one per row).
const ReglaPreparada& reglaDeTipo(const std::string* tabla, ReglaPreparada (&preparadas)[FILAS_TABLA + 1],
                                  std::string_view tipo, size_t columnaPatron) {
    const int indice = quarn::cAtoi(tipo);
    const bool enTabla = indice >= 0 && indice < FILAS_TABLA;
    // Outside the table the row is the empty text, prepared in the extra last slot.
    const auto i = static_cast<size_t>(enTabla ? indice : FILAS_TABLA);
    static const std::string vacia;
    return preparada(preparadas[i], enTabla ? tabla[i] : vacia, columnaPatron);
}

ReglaPreparada seriesPreparadas[FILAS_TABLA + 1];
ReglaPreparada numerosPreparados[FILAS_TABLA + 1];

}  // namespace

const std::string& filaDeTipo(const std::string* tabla, std::string_view tipo) {
    static const std::string vacia;
    const int indice = quarn::cAtoi(tipo);
    return indice >= 0 && indice < FILAS_TABLA ? tabla[indice] : vacia;
}

int aplicarReglaSerie(std::string_view numSerie, std::string_view tipo, CodigosRegla codigos) {
    const ReglaPreparada& regla = reglaDeTipo(LISTA_COMPROBANTES_SERIE, seriesPreparadas, tipo, 4);
    if (!regla.completa) return 0;  // an unassigned row: the type is treated as unlisted
    const int decidido = obligatorioYLongitud(regla, numSerie, codigos.longitud);
    if (decidido >= 0) return decidido;
    return regla.patron->matches(numSerie) ? 0 : codigos.patron;
}

int aplicarReglaNumero(std::string_view numCP, std::string_view numSerie, std::string_view tipo,
                       CodigosRegla codigos) {
    const ReglaPreparada& regla = reglaDeTipo(LISTA_COMPROBANTES_NUMCP, numerosPreparados, tipo, 3);
    if (!regla.completa) return 0;  // an unassigned row: the type is treated as unlisted
    const int decidido = obligatorioYLongitud(regla, numCP, codigos.longitud);
    if (decidido >= 0) return decidido;
    if (tipo != COD_CP_LIQUIDACION_COMPRAS) return regla.patron->matches(numCP) ? 0 : codigos.patron;
    const std::unique_ptr<quarn::Regex>& conMarca = numSerie == "E001" ? regla.patron8 : regla.patron7;
    const quarn::Regex& patron = conMarca ? *conMarca : *regla.patron;
    return patron.matches(numCP) ? 0 : codigos.patron;
}

}  // namespace validadorquarn
