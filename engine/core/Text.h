#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

// `text` without the blanks at either end (spaces, tabs, line breaks, vertical tabs, form feeds).
std::string_view Trim(std::string_view text);

// The whole of `text` as a T, as std::from_chars reads it: no blanks, no '+', nothing after the
// number; none otherwise. `error`, when given, tells a number beyond T
// (std::errc::result_out_of_range) from a text that is no number (std::errc::invalid_argument).
template <class T>
std::optional<T> ParseNumber(std::string_view text, std::errc* error = nullptr) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, failure] = std::from_chars(text.data(), end, value);
  const std::errc why = stop != end ? std::errc::invalid_argument : failure;
  if (error) *error = why;
  if (why != std::errc()) return std::nullopt;
  return value;
}

// A number as people write one in a document: blanks around it and a '+' before it are allowed.
template <class T>
std::optional<T> ParseWrittenNumber(std::string_view text, std::errc* error = nullptr) {
  text = Trim(text);
  if (text.starts_with('+') && !text.substr(1).starts_with('-')) text.remove_prefix(1);
  return ParseNumber<T>(text, error);
}

// A secret as a log or a report may show it: how long it is, never what it says. "" for none.
std::string Redacted(std::string_view secret);

// The shortest text that reads back as the same value: "10", "0.4", "1e+20".
std::string ShortestText(float value);
std::string ShortestText(double value);

}  // namespace engine
