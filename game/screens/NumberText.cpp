/*
 * Formats floats through a fixed buffer, cutting the fraction off first where no rounding is
 * wanted.
 */
#include "game/screens/NumberText.h"

#include <cmath>
#include <cstdio>

namespace number_text {

std::string OneDecimal(float value) {
  // The largest float has 39 whole digits; with sign, ".0" and terminator that makes 43
  // characters.
  char text[48];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
  return text;
}

std::string Truncated(float value) {
  char text[48];
  std::snprintf(text, sizeof text, "%.0f", static_cast<double>(std::trunc(value)));
  // No "-0" for a value just below zero.
  return text[0] == '-' && text[1] == '0' && text[2] == '\0' ? "0" : text;
}

}  // namespace number_text
