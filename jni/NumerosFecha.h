// Dates written YYYY-MM-DD read as numbers, for comparing them with the period and with each other.
#pragma once

#include <string_view>

namespace validadorquarn {

// The year-month number of a YYYY-MM-DD date: its first two "-"-pieces joined as texts and read as atoi
// reads them ("2023-03-15" gives 202303, "2023-3-15" gives 20233). Missing pieces count as empty texts.
int anioMes(std::string_view fecha);

// The day number of a YYYY-MM-DD date: its "-"-pieces joined as texts and read as atoi reads them
// ("2023-03-15" gives 20230315); a later date written the same way gives a larger number.
int numeroDia(std::string_view fecha);

}  // namespace validadorquarn
