#pragma once

#include <string>
#include <string_view>

#include "engine/core/Color.h"

// The game's preference façade over the platform store: integers as they are, booleans as the
// strings "true"/"false", colours as four float entries (the key followed by a channel suffix).
class PrefStore {
 public:
  static constexpr std::string_view STR_COLOR_R = "STR_COLOR_R";
  static constexpr std::string_view STR_COLOR_G = "STR_COLOR_G";
  static constexpr std::string_view STR_COLOR_B = "STR_COLOR_B";
  static constexpr std::string_view STR_COLOR_A = "STR_COLOR_A";

  static int GetInt(std::string_view key, int defaultValue);
  static void SetInt(std::string_view key, int value);
  // True exactly when the stored string is "true"; the default when the key is missing.
  static bool GetBool(std::string_view key, bool defaultValue);
  static void SetBool(std::string_view key, bool value);
  // Each missing channel yields the default's channel.
  static engine::Color GetColor(std::string_view key, engine::Color defaultValue);
  static void SetColor(std::string_view key, engine::Color value);
  // Writes every pending change to disk now.
  static void Flush();

  // A persistent key: the stem immediately followed by the item's number in decimal
  // ("INT_SPEEDLEVEL" and 3 give "INT_SPEEDLEVEL3").
  static std::string Key(std::string_view stem, int number);
};
