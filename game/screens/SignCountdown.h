#pragma once

#include <string>

#include "game/progress/LocalClock.h"

// The time left until the next daily reward, counting down in hours, minutes and seconds.
struct SignCountdown {
  static constexpr long long kDaySeconds = 24 * 60 * 60;

  int h = 0;
  int m = 0;
  int s = 0;

  // A reward is due a whole day after the last one.
  static bool Due(const LocalDateTime& last, const LocalDateTime& now);
  // What is left of the day after `last`, at `now`; a clock set back before `last` leaves a day.
  static SignCountdown Until(const LocalDateTime& last, const LocalDateTime& now);

  // One second less, borrowing from the minutes and the hours; h drops below 0 once time is up.
  void Tick();
  bool Over() const { return h < 0; }
  // "hh:mm:ss" with extraHours added to the hours, each part at least two digits.
  std::string Text(int extraHours = 0) const;
};
