#include "jni/TxtInc.h"

#include <charconv>

#include "jni/TablasReglasJni.h"
#include "platform/ConjuntosLineas.h"

namespace quarn::jni {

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
    std::string linea;
    agregaTxtInc(linea, NUM_RUC, PER_PERI_TRIBUTA, tipdoc, serie, numDoc, cod_error, fila, columna,
                 tipoInconsistencia, valorMontoInc, codClase);
    return linea;
}

void agregaTxtInc(std::string& out, std::string_view NUM_RUC, std::string_view PER_PERI_TRIBUTA,
                  std::string_view tipdoc, std::string_view serie, std::string_view numDoc, int cod_error,
                  int fila, std::string_view columna, std::string_view tipoInconsistencia,
                  std::string_view valorMontoInc, std::string_view codClase) {
    out.append(NUM_RUC).append(1, '|').append(PER_PERI_TRIBUTA).append(1, '|');
    out.append(quarn::getCodCar(NUM_RUC, tipdoc, serie, numDoc)).append(1, '|');
    agregaEntero(out, cod_error);
    out.append(1, '|').append(tipdoc).append(1, '|').append(serie).append(1, '|').append(numDoc).append(1,
                                                                                                        '|');
    out.append(NUM_TICKET).append("|2|");
    agregaEntero(out, fila);
    out.append(1, '|').append(columna).append(1, '|').append(tipoInconsistencia).append(1, '|');
    out.append(valorMontoInc).append(1, '|').append(codClase).append("|1|5");
}

}  // namespace quarn::jni
