#pragma once

#include <optional>
#include <string_view>

namespace ZentuSDK::Config {

// The packaged "appConfig.json": one JSON object with the booleans "IsTestAd" (use the test ad
// units) and "LogEnable" (keep the log on). A member that is absent stays false.
struct AppConfig {
  bool IsTestAd = false;
  bool LogEnable = false;

  // None for text that is not such an object (empty, malformed, JSON null, a member that is not a
  // boolean).
  static std::optional<AppConfig> FromJson(std::string_view text);
};

}  // namespace ZentuSDK::Config
