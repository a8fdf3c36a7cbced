#pragma once

#include "engine/core/Component.h"

// Bench components for trying the ads by hand; none of the game's scenes holds them.

// Makes sure the ad-service ids are read.
class Test final : public engine::Component {
 protected:
  void Start() override;
};

// Opens the more-games panel with its exit button, changing its game every 10 s.
class TestSelfAds final : public engine::Component {
 protected:
  void Start() override;
};
