/*
 * Turns the device's language into the promotion server's number. SystemLanguage hands the
 * language and country of SDL's first preferred locale to ToviLanguage, which looks the code up in
 * a fixed table and uses the country only for Chinese.
 */
#include "promo/SystemLanguage.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace promo {
namespace {

constexpr int32_t kUnknown = 42;
constexpr int32_t kChinese = 6;
constexpr int32_t kChineseSimplified = 40;
constexpr int32_t kChineseTraditional = 41;

// ISO 639 codes by number; old codes and the languages the server counts as one share a number.
constexpr std::array<std::pair<std::string_view, int32_t>, 47> kCodes{{
    {"af", 0},  {"ar", 1},  {"eu", 2},  {"be", 3},  {"bg", 4},  {"ca", 5},  {"zh", kChinese}, {"cs", 7},  {"da", 8},
    {"nl", 9},  {"en", 10}, {"et", 11}, {"fo", 12}, {"fi", 13}, {"fr", 14}, {"de", 15},       {"el", 16}, {"he", 17},
    {"iw", 17}, {"hu", 18}, {"is", 19}, {"id", 20}, {"in", 20}, {"it", 21}, {"ja", 22},       {"ko", 23}, {"lv", 24},
    {"lt", 25}, {"no", 26}, {"nb", 26}, {"nn", 26}, {"pl", 27}, {"pt", 28}, {"ro", 29},       {"ru", 30}, {"sh", 31},
    {"sr", 31}, {"hr", 31}, {"bs", 31}, {"sk", 32}, {"sl", 33}, {"es", 34}, {"sv", 35},       {"th", 36}, {"tr", 37},
    {"uk", 38}, {"vi", 39},
}};

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The character is taken as unsigned because std::tolower is undefined for negative values.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

}  // namespace

int32_t ToviLanguage(std::string_view language, std::string_view country) {
  const std::string code = Lower(language);
  // The whole code must match: "EN" is lowered to "en" and gives 10, while "en-us" is not in the
  // table and gives 42.
  const auto found = std::find_if(kCodes.begin(), kCodes.end(), [&](const auto& entry) { return entry.first == code; });
  if (found == kCodes.end()) return kUnknown;
  if (found->second != kChinese) return found->second;
  const std::string region = Lower(country);
  // With "zh", "CN" gives 40 and "HK" gives 41; an empty or other country gives plain Chinese, 6.
  if (region == "cn" || region == "sg") return kChineseSimplified;
  if (region == "tw" || region == "hk" || region == "mo") return kChineseTraditional;
  return kChinese;
}

int32_t SystemLanguage() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return kUnknown;
  const int32_t language = locales[0].language ? ToviLanguage(locales[0].language, locales[0].country ? locales[0].country : "")
                                               : kUnknown;
  // One call frees the array and its strings together, so the number must be worked out before it.
  SDL_free(locales);
  return language;
}

}  // namespace promo
