/*
 * Strict on types but not on content: one member of the wrong type rejects the whole text, while
 * unknown members are ignored.
 */
#include "sdk/core/AppConfig.h"

#include <nlohmann/json.hpp>

namespace ZentuSDK::Config {

std::optional<AppConfig> AppConfig::FromJson(std::string_view text) {
  // The final false turns exceptions off, so malformed text comes back as a discarded value.
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded() || !document.is_object()) return std::nullopt;
  AppConfig config;
  for (auto [member, field] : {std::pair{"IsTestAd", &config.IsTestAd}, std::pair{"LogEnable", &config.LogEnable}}) {
    const auto it = document.find(member);
    if (it == document.end()) continue;
    if (!it->is_boolean()) return std::nullopt;
    *field = it->get<bool>();
  }
  return config;
}

}  // namespace ZentuSDK::Config
