// A date written YYYY-MM-DD read as a day number, for comparing two dates.
#pragma once

#include <string_view>

namespace quarn::jni {

// The day number of a YYYY-MM-DD date: its "-"-pieces joined as texts and read as atoi reads them
// ("2023-03-15" gives 20230315); a later date written the same way gives a larger number.
int numeroDia(std::string_view fecha);

}  // namespace quarn::jni
