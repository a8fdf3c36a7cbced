#pragma once

#include <functional>

#include "engine/core/Component.h"

// Says in the log, when first enabled, what the game has left unset that the promotion overlay
// needs: the app's package ("Package Name Not Set") and the receiver of rewarded coins
// ("GameInterface Not Set").
class MaroCheck final : public engine::Component {
 public:
  // Whether the game interface is installed; the game's start-up sets it, as this layer cannot
  // see the game.
  static inline std::function<bool()> gameInterfaceSet;

 protected:
  void OnEnable() override;

 private:
  bool checked_ = false;
};
