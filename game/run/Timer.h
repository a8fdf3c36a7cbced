#pragma once

#include <string>

#include "engine/core/Component.h"

// An on-screen stopwatch: minutes, seconds and hundredths since it started.
class Timer final : public engine::Component {
 public:
  // The text it shows, "mm : ss : hh".
  std::string timerLabel;
  float starttime = 0.0f;
  float timecount = 0.0f;
  int minutes = 0;
  int seconds = 0;
  int fraction = 0;

 protected:
  void Start() override;
  void Update() override;
};
