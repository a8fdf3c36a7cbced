/*
 * Trims text, describes a secret by its length alone and prints numbers compactly.
 */
#include "engine/core/Text.h"

namespace engine {
namespace {

// A fixed ASCII set, so the locale has no say.
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

template <class T>
std::string Shortest(T value) {
  char text[32];
  // Without a precision, to_chars writes the fewest digits that read back as the same value; 32
  // characters hold any double.
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

}  // namespace

// The result points into the caller's characters and must not outlive them.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && Blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && Blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string Redacted(std::string_view secret) {
  return secret.empty() ? "" : "(" + std::to_string(secret.size()) + " bytes, withheld)";
}

// Stays a float: widened to double, 0.1f would print as 0.10000000149011612.
std::string ShortestText(float value) { return Shortest(value); }
std::string ShortestText(double value) { return Shortest(value); }

}  // namespace engine
