/*
 * Maps the game's value types onto the integers, floats and strings of the platform store.
 * Composite keys are plain concatenations, so reading and writing must use the same stem and
 * number; the setters leave their changes pending until Flush.
 */
#include "game/progress/PrefStore.h"

#include "engine/platform/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {

constexpr std::string_view kTrue = "true";
constexpr std::string_view kFalse = "false";

std::string Joined(std::string_view key, std::string_view suffix) {
  std::string joined;
  joined.reserve(key.size() + suffix.size());
  joined.append(key).append(suffix);
  return joined;
}

}  // namespace

int PrefStore::GetInt(std::string_view key, int defaultValue) { return PlayerPrefs::GetInt(key, defaultValue); }

void PrefStore::SetInt(std::string_view key, int value) { PlayerPrefs::SetInt(key, value); }

// The key check keeps a missing entry apart from a stored one; any stored text other than "true"
// gives false, even when the default is true.
bool PrefStore::GetBool(std::string_view key, bool defaultValue) {
  if (!PlayerPrefs::HasKey(key)) return defaultValue;
  return PlayerPrefs::GetString(key) == kTrue;
}

void PrefStore::SetBool(std::string_view key, bool value) { PlayerPrefs::SetString(key, value ? kTrue : kFalse); }

// For the key CarOK3 the red channel is read from CarOK3STR_COLOR_R, and the other channels
// likewise.
engine::Color PrefStore::GetColor(std::string_view key, engine::Color defaultValue) {
  return {PlayerPrefs::GetFloat(Joined(key, STR_COLOR_R), defaultValue.r),
          PlayerPrefs::GetFloat(Joined(key, STR_COLOR_G), defaultValue.g),
          PlayerPrefs::GetFloat(Joined(key, STR_COLOR_B), defaultValue.b),
          PlayerPrefs::GetFloat(Joined(key, STR_COLOR_A), defaultValue.a)};
}

void PrefStore::SetColor(std::string_view key, engine::Color value) {
  PlayerPrefs::SetFloat(Joined(key, STR_COLOR_R), value.r);
  PlayerPrefs::SetFloat(Joined(key, STR_COLOR_G), value.g);
  PlayerPrefs::SetFloat(Joined(key, STR_COLOR_B), value.b);
  PlayerPrefs::SetFloat(Joined(key, STR_COLOR_A), value.a);
}

void PrefStore::Flush() { PlayerPrefs::Save(); }

std::string PrefStore::Key(std::string_view stem, int number) { return Joined(stem, std::to_string(number)); }
