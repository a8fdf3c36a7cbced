#pragma once

#include <string_view>

// The names of the game's sound clips, under the sound manager's folder.
class MusicName {
 public:
  static constexpr std::string_view BGMName = "music_muscle";
  static constexpr std::string_view ZQ = "ZQ";
  static constexpr std::string_view medium_horn_0 = "medium_horn_0";
  static constexpr std::string_view medium_horn_1 = "medium_horn_1";
  static constexpr std::string_view Collsion = "Collsion";
  static constexpr std::string_view dq = "dq";
};
