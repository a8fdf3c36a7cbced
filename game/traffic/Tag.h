#pragma once

#include <string_view>

// The object tags by which volumes and collisions tell apart what touched them.
class Tag {
 public:
  static constexpr std::string_view Player = "Player";
  static constexpr std::string_view AI = "AI";
  static constexpr std::string_view Wall = "Wall";
  static constexpr std::string_view AddTime = "AddTime";
  static constexpr std::string_view Police = "Police";
};
