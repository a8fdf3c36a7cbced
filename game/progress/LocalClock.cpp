/*
 * Gives the local time from the installed source, or from the system clock when none is set, and
 * measures the difference between two such times.
 */
#include "game/progress/LocalClock.h"

#include <chrono>
#include <ctime>
#include <utility>

namespace {

LocalClock::Source& CurrentSource() {
  static LocalClock::Source source;
  return source;
}

LocalDateTime SystemNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

// Counts whole days since the calendar epoch plus the time of day, so month ends need no special
// case: 31 May 23:59:50 to 1 June 00:00:10 is 20 seconds.
long long SecondsOnCalendar(const LocalDateTime& t) {
  using namespace std::chrono;
  const sys_days date = year{t.year} / month{static_cast<unsigned>(t.month)} / day{static_cast<unsigned>(t.day)};
  return date.time_since_epoch().count() * 86400LL + t.hour * 3600LL + t.minute * 60LL + t.second;
}

}  // namespace

long long LocalDateTime::SecondsSince(const LocalDateTime& earlier) const {
  return SecondsOnCalendar(*this) - SecondsOnCalendar(earlier);
}

LocalDateTime LocalClock::Now() {
  const Source& source = CurrentSource();
  return source ? source() : SystemNow();
}

void LocalClock::SetSource(Source source) { CurrentSource() = std::move(source); }
