// Comparisons of a row's amounts with the same voucher in the proposal. Only a row that declares less
// than the proposal is reported; the answer is the shortfall written as "%f" writes it. Amounts equal by
// their decimal value are equal, whatever binary rounding makes of them.
#include <string>
#include <string_view>

#include "platform/CNumeros.h"
#include "rules/LecturaMonto.h"
#include "rules/ValidacionDataArchivoPlano.h"

namespace quarn {

namespace {

using quarn::Cantidad;

// Differences up to this amount in the sum and the total are rounding, not a finding.
const Cantidad kTolerancia = Cantidad::deTexto("5.0");

// The shortfall, when it exceeds the tolerance by its decimal value, written as "%f" writes it.
std::string faltanteSobre(const Cantidad& diferencia, const Cantidad& tolerancia) {
    return quarn::mayor(diferencia, tolerancia) ? quarn::formatoF(diferencia.valor()) : std::string();
}

}  // namespace

// The proposal's amounts come from the database as doubles and stand for the decimals they were stored
// as (Cantidad::deDouble); the file's amounts are texts, exact when written as plain decimals.
std::string ValidacionDataArchivoPlano::validaFuncional_cod114(std::string_view baseImpGravaArchivo,
                                                               double baseImpGravaRegistrada) const {
    // The base has no tolerance: any amount below the proposal's is reported.
    const Cantidad archivo = quarn::leerCantidad(baseImpGravaArchivo);
    const Cantidad propuesta = Cantidad::deDouble(baseImpGravaRegistrada);
    return quarn::mayor(propuesta, archivo) ? quarn::formatoF(baseImpGravaRegistrada - archivo.valor())
                                            : std::string();
}

std::string ValidacionDataArchivoPlano::validaFuncional_cod109(std::string_view biGravadaArchivo,
                                                               std::string_view mtoExoneradoArchivo,
                                                               std::string_view mtoInafectoArchivo,
                                                               double sumPropuesta) const {
    const Cantidad sumArchivo = quarn::leerCantidad(biGravadaArchivo) +
                                quarn::leerCantidad(mtoExoneradoArchivo) +
                                quarn::leerCantidad(mtoInafectoArchivo);
    return faltanteSobre(Cantidad::deDouble(sumPropuesta) - sumArchivo, kTolerancia);
}

std::string ValidacionDataArchivoPlano::validaFuncional_cod110(std::string_view mtoTotalArchivo,
                                                               double mtoTotalBD) const {
    return faltanteSobre(Cantidad::deDouble(mtoTotalBD) - quarn::leerCantidad(mtoTotalArchivo), kTolerancia);
}

}  // namespace quarn
