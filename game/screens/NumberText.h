#pragma once

#include <string>

// How the screens write numbers.
namespace number_text {

// Rounded to one decimal, which is always written: 3.456 gives "3.5", 7 gives "7.0".
std::string OneDecimal(float value);
// Cut toward zero to a whole number: 99.9 gives "99".
std::string Truncated(float value);

}  // namespace number_text
