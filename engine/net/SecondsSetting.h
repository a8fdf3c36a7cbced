#pragma once

#include <string_view>

namespace engine {

// The setting `key` as a number of seconds from `least` to `most`; `fallback` when it is absent or
// is no such number (0, negative, NaN, infinite, absurdly large, not a number at all). A refused
// value is logged once, however often it is read.
double SecondsSetting(std::string_view key, double fallback, double least, double most);

}  // namespace engine
