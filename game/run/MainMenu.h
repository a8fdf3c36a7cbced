#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

// Scene loading and quitting for on-screen buttons.
class MainMenu final : public engine::Component {
 public:
  // Shown while a scene loads.
  engine::Handle<engine::GameObject> Loading;

  void LoadLevel(std::string_view name);
  void Exit();
};
