#pragma once

#include <charconv>
#include <string>

namespace ZentuSDK::SelfAds {

// A float as the log lines write it: the shortest text that reads back as the same value ("10",
// "0.4", "1e+20").
inline std::string FloatText(float value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

}  // namespace ZentuSDK::SelfAds
