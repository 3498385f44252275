// Year-month numbers of register dates, used to compare a date with the tax period.
#pragma once

#include <string_view>

namespace quarn {

// The year-month number of a day/month/year date: the third "/"-piece followed by the second, as
// written, read as atoi reads it ("05/03/2023" gives 202303). Missing pieces count as empty texts.
int anioMesFecha(std::string_view fecha);

}  // namespace quarn
