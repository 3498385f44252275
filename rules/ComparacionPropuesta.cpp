// Comparisons of a row's amounts with the same voucher in the proposal. Only a row that declares less
// than the proposal is reported; the answer is the shortfall written as "%f" writes it.
#include <string>
#include <string_view>

#include "platform/CNumeros.h"
#include "rules/LecturaMonto.h"
#include "rules/ValidacionDataArchivoPlano.h"

namespace {

// Differences up to this amount in the sum and the total are rounding, not a finding.
constexpr double kTolerancia = 5.0;

std::string faltanteSobre(double diferencia, double tolerancia) {
    return diferencia > tolerancia ? quarn::formatoF(diferencia) : std::string();
}

}  // namespace

std::string ValidacionDataArchivoPlano::validaFuncional_cod114(std::string_view baseImpGravaArchivo,
                                                               double baseImpGravaRegistrada) const {
    // The base has no tolerance: any amount below the proposal's is reported.
    double archivo = quarn::leerMonto(baseImpGravaArchivo);
    return baseImpGravaRegistrada > archivo ? quarn::formatoF(baseImpGravaRegistrada - archivo)
                                            : std::string();
}

std::string ValidacionDataArchivoPlano::validaFuncional_cod109(std::string_view biGravadaArchivo,
                                                               std::string_view mtoExoneradoArchivo,
                                                               std::string_view mtoInafectoArchivo,
                                                               double sumPropuesta) const {
    double sumArchivo = quarn::leerMonto(biGravadaArchivo) + quarn::leerMonto(mtoExoneradoArchivo);
    sumArchivo += quarn::leerMonto(mtoInafectoArchivo);
    return faltanteSobre(sumPropuesta - sumArchivo, kTolerancia);
}

std::string ValidacionDataArchivoPlano::validaFuncional_cod110(std::string_view mtoTotalArchivo,
                                                               double mtoTotalBD) const {
    return faltanteSobre(mtoTotalBD - quarn::leerMonto(mtoTotalArchivo), kTolerancia);
}
