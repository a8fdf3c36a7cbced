#pragma once

#include <functional>

// A local calendar date and wall-clock time, as the sign-in reward records it.
struct LocalDateTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  bool operator==(const LocalDateTime&) const = default;

  // Seconds from `earlier` to this time by calendar and clock (negative when `earlier` is later);
  // daylight-saving shifts are not counted, as the wall clock shows none.
  long long SecondsSince(const LocalDateTime& earlier) const;
};

// Where the game reads the local date and time. Tests set the source to pin the clock.
class LocalClock {
 public:
  using Source = std::function<LocalDateTime()>;

  static LocalDateTime Now();
  // An empty source restores the system clock.
  static void SetSource(Source source);
};
