#pragma once

#include <cstdint>
#include <string_view>

namespace promo {

// The promotion server's number of a language: 0 Afrikaans … 39 Vietnamese, 40 Chinese
// (simplified), 41 Chinese (traditional), 42 one it does not know. `language` is an ISO 639 code,
// `country` an ISO 3166 one or empty.
int32_t ToviLanguage(std::string_view language, std::string_view country);

// The number of the device's first preferred language; 42 when the device names none.
int32_t SystemLanguage();

}  // namespace promo
