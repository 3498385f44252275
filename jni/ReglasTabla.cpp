#include "jni/ReglasTabla.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "jni/TablasReglasJni.h"
#include "jni/UltimaRespuesta.h"
#include "rules/Catalogo.h"

namespace quarn::jni {

namespace {

// A rule row read once: its columns and its pattern compiled. The process-wide tables change only in
// asignarParametros, so each row is read and compiled once per process; a row whose text has changed
// since is read again. Like the tables, this is not for concurrent use.
struct ReglaPreparada {
    bool leida = false;
    std::string texto;              // the row text this was read from
    bool completa = false;          // the row has the pattern column
    quarn::ColumnasRegla columnas;  // views into `texto`
    std::unique_ptr<quarn::Regex> patron;
    // For a pattern holding "[MAXIMO]" (type "04"): with it replaced by "7" and by "8".
    std::unique_ptr<quarn::Regex> patron7, patron8;
    // `patron`'s answer for the last series checked against it.
    mutable UltimaRespuesta ultima;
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

// The prepared form of `fila` kept in `r`, whose pattern is column `columnaPatron` (0-based: 3 for
// the number, 4 for the series).
const ReglaPreparada& preparada(ReglaPreparada& r, const std::string& fila, size_t columnaPatron) {
    if (r.leida && r.texto == fila) return r;
    r = ReglaPreparada{};
    r.leida = true;
    r.texto = fila;
    if (static_cast<size_t>(std::count(r.texto.begin(), r.texto.end(), ';')) < columnaPatron) return r;
    r.completa = true;
    r.columnas = quarn::columnasRegla(r.texto);
    const std::string_view patron =
        columnaPatron == 3 ? r.columnas.regexIncluido : r.columnas.regexNoIncluido;
    r.patron = std::make_unique<quarn::Regex>(patron);
    if (patron.find("[MAXIMO]") != std::string_view::npos) {
        r.patron7 = std::make_unique<quarn::Regex>(conMaximo(patron, "7"));
        r.patron8 = std::make_unique<quarn::Regex>(conMaximo(patron, "8"));
    }
    return r;
}

// The prepared row of `tipo` in `tabla`, read through `preparadas` (one per row).
const ReglaPreparada& preparadaDeTipo(const TablaReglas& tabla, ReglaPreparada (&preparadas)[FILAS_TABLA + 1],
                                      std::string_view tipo, size_t columnaPatron) {
    const int indice = quarn::indiceDeTipo(tipo);
    // Outside the table the row is the empty text, prepared in the extra last slot.
    const auto i = static_cast<size_t>(indice < 0 ? FILAS_TABLA : indice);
    return preparada(preparadas[i], quarn::reglaDeTipo(tabla, tipo), columnaPatron);
}

ReglaPreparada seriesPreparadas[FILAS_TABLA + 1];
ReglaPreparada numerosPreparados[FILAS_TABLA + 1];

}  // namespace

int aplicarReglaSerie(std::string_view numSerie, std::string_view tipo, CodigosRegla codigos) {
    const ReglaPreparada& regla = preparadaDeTipo(LISTA_COMPROBANTES_SERIE, seriesPreparadas, tipo, 4);
    if (!regla.completa) return 0;  // an unassigned row: the type is treated as unlisted
    const std::optional<int> decidido =
        quarn::validaObligatorioLongitud(regla.columnas, numSerie, codigos.longitud);
    if (decidido) return *decidido;
    return regla.ultima.coincide(*regla.patron, numSerie) ? 0 : codigos.patron;
}

int aplicarReglaNumero(std::string_view numCP, std::string_view numSerie, std::string_view tipo,
                       CodigosRegla codigos) {
    const ReglaPreparada& regla = preparadaDeTipo(LISTA_COMPROBANTES_NUMCP, numerosPreparados, tipo, 3);
    if (!regla.completa) return 0;  // an unassigned row: the type is treated as unlisted
    const std::optional<int> decidido =
        quarn::validaObligatorioLongitud(regla.columnas, numCP, codigos.longitud);
    if (decidido) return *decidido;
    if (tipo != COD_CP_LIQUIDACION_COMPRAS) return regla.patron->matches(numCP) ? 0 : codigos.patron;
    const std::unique_ptr<quarn::Regex>& conMarca = numSerie == "E001" ? regla.patron8 : regla.patron7;
    const quarn::Regex& patron = conMarca ? *conMarca : *regla.patron;
    return patron.matches(numCP) ? 0 : codigos.patron;
}

}  // namespace quarn::jni
