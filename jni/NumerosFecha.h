// A date written YYYY-MM-DD read as a day number, for comparing two dates.
#pragma once

#include <string_view>

namespace quarn::jni {

// The day number of a YYYY-MM-DD date: year x 10000 + month x 100 + day, its first three "-"-pieces
// each read as atoi reads it ("2023-03-15" and "2023-3-15" give 20230315); a later date gives a larger
// number however its pieces are padded.
long long numeroDia(std::string_view fecha);

}  // namespace quarn::jni
