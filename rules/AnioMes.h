// Year-month numbers of register dates, used to compare a date with the tax period.
#pragma once

#include <string_view>

namespace quarn {

// The year-month number of a day/month/year date: the third "/"-piece followed by the second, as
// written, read as atoi reads it ("05/03/2023" gives 202303). Missing pieces count as empty texts.
int anioMesFecha(std::string_view fecha);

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
