// Year-month and full date numbers of register dates, used to compare a date with the tax period and
// with another date. Both deliverables build them here from the pieces of their own date forms.
#pragma once

#include <cstddef>
#include <string_view>

namespace quarn {

// Year x 100 + month. Computed in 64 bits, so that no value atoi can give a piece overflows it; for
// months of 0 to 99 a later year-month gives a larger number.
constexpr long long numeroAnioMes(long long anio, long long mes) {
    return anio * 100 + mes;
}
// Year x 10000 + month x 100 + day, in 64 bits likewise; for months and days of 0 to 99 a later date
// gives a larger number.
constexpr long long numeroFechaCompleta(long long anio, long long mes, long long dia) {
    return numeroAnioMes(anio, mes) * 100 + dia;
}

// The same two numbers from the pieces' texts, each piece read as atoi reads it: "2023" and "4" give
// 202304, as "2023" and "04" do. An empty piece reads as 0.
long long anioMesPiezas(std::string_view anio, std::string_view mes);
long long fechaCompletaPiezas(std::string_view anio, std::string_view mes, std::string_view dia);

// The first three pieces of `fecha` split on `separador`, written into `piezas` (those the text lacks
// are left empty); returns how many pieces the text has in all.
size_t piezasFecha(std::string_view fecha, char separador, std::string_view (&piezas)[3]);

// The year-month number of a day/month/year date: anioMesPiezas of its third and second "/"-pieces
// ("05/03/2023" and " 5/3/2023" give 202303). Missing pieces count as empty texts.
long long anioMesFecha(std::string_view fecha);

// The full number of a day/month/year date: fechaCompletaPiezas of its third, second and first
// "/"-pieces ("05/03/2023" gives 20230305), so that dates compare in calendar order.
long long numeroFecha(std::string_view fecha);

// A date in the form every register writes, "dd/mm/yyyy" with digits only: what the date tests make of
// its three pieces, read without splitting it.
struct FechaDigitos {
    unsigned dia;
    unsigned mes;
    int anio;
};
// True, with the pieces in `fecha`, when `texto` has that form; false for any other text.
bool leerFechaDigitos(std::string_view texto, FechaDigitos& fecha);

}  // namespace quarn
