/*
 * Works out and formats the wait for a daily reward from two local times.
 */
#include "game/screens/SignCountdown.h"

#include <algorithm>
#include <cstdio>

bool SignCountdown::Due(const LocalDateTime& last, const LocalDateTime& now) {
  return now.SecondsSince(last) >= kDaySeconds;
}

SignCountdown SignCountdown::Until(const LocalDateTime& last, const LocalDateTime& now) {
  // With 3661 seconds gone, 82739 are left, giving 22:58:59. At `last` itself it gives 24:00:00.
  const long long left = std::clamp(kDaySeconds - now.SecondsSince(last), 0LL, kDaySeconds);
  return {static_cast<int>(left / 3600), static_cast<int>(left / 60 % 60), static_cast<int>(left % 60)};
}

void SignCountdown::Tick() {
  // From 1:00:00 both parts borrow, giving 0:59:59. From 0:00:00 h becomes -1, so Over turns true
  // one tick after zero.
  if (--s >= 0) return;
  s = 59;
  if (--m >= 0) return;
  m = 59;
  --h;
}

std::string SignCountdown::Text(int extraHours) const {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", h + extraHours, m, s);
  return text;
}
