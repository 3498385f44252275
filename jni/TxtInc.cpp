#include "jni/TxtInc.h"

#include <charconv>

#include "console/ConjuntosLineas.h"
#include "jni/TablasReglas.h"

namespace validadorquarn {

namespace {
// Decimal text of an int, independent of the locale.
void agregaEntero(std::string& out, int valor) {
    char buf[16];
    auto res = std::to_chars(buf, buf + sizeof buf, valor);
    out.append(buf, res.ptr);
}
}  // namespace

std::string txtInc(const std::string& NUM_RUC, const std::string& PER_PERI_TRIBUTA, const std::string& tipdoc,
                   const std::string& serie, const std::string& numDoc, int cod_error, int fila,
                   const std::string& columna, const std::string& tipoInconsistencia,
                   const std::string& valorMontoInc, const std::string& codClase) {
    const std::string codCar = quarn::getCodCar(NUM_RUC, tipdoc, serie, numDoc);
    std::string linea;
    linea.reserve(codCar.size() + NUM_RUC.size() + PER_PERI_TRIBUTA.size() + tipdoc.size() + serie.size() +
                  numDoc.size() + NUM_TICKET.size() + columna.size() + valorMontoInc.size() +
                  codClase.size() + 48);
    linea.append(NUM_RUC)
        .append(1, '|')
        .append(PER_PERI_TRIBUTA)
        .append(1, '|')
        .append(codCar)
        .append(1, '|');
    agregaEntero(linea, cod_error);
    linea.append(1, '|').append(tipdoc).append(1, '|').append(serie).append(1, '|').append(numDoc).append(
        1, '|');
    linea.append(NUM_TICKET).append("|2|");
    agregaEntero(linea, fila);
    linea.append(1, '|').append(columna).append(1, '|').append(tipoInconsistencia).append(1, '|');
    linea.append(valorMontoInc).append(1, '|').append(codClase).append("|1|5");
    return linea;
}

}  // namespace validadorquarn
