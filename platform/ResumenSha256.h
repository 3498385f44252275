// SHA-256 of a text, for names that must stand for a longer key without two keys meeting by chance
// (the names under which a run holds its register).
#pragma once

#include <string>
#include <string_view>

namespace quarn {

// The SHA-256 digest of `datos` as 64 lowercase hexadecimal digits.
std::string resumenSha256(std::string_view datos);

}  // namespace quarn
