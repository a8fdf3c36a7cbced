/*
 * Splits the time since Start into minutes, seconds and hundredths on each update and formats them
 * as the label.
 */
#include "game/run/Timer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"

void Timer::Start() { starttime = static_cast<float>(engine::Time::ElapsedTime()); }

void Timer::Update() {
  timecount = static_cast<float>(engine::Time::ElapsedTime()) - starttime;
  minutes = static_cast<int>(std::floor(timecount / 60.0f));
  seconds = static_cast<int>(std::floor(std::fmod(timecount, 60.0f)));
  // 61.25 s leaves 25 here, and the label reads "01 : 01 : 25".
  fraction = static_cast<int>(std::floor(std::fmod(timecount * 100.0f, 100.0f)));
  char text[32];
  std::snprintf(text, sizeof text, "%02d : %02d : %02d", minutes, seconds, fraction);
  timerLabel = text;
}
