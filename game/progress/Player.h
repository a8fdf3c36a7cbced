#pragma once

#include <string_view>

#include "game/progress/LocalClock.h"

// The player profile: balances, the best score of each scored mode and the daily sign-in state.
// Each property is a getter X() and a setter X(value) that keeps the field and writes its key
// straight to the platform store; only the coin setter writes to disk at once.
class Player {
 public:
  static constexpr std::string_view STR_COINS = "STR_COINS";
  static constexpr std::string_view STR_TICKETS = "STR_TICKETS";
  // Followed by the map type 0, 1 or 2.
  static constexpr std::string_view STR_TYPESCORE = "STR_TYPESCORE";
  static constexpr std::string_view STR_SGIN = "STR_SGIN";
  static constexpr std::string_view STR_YEAR = "STR_YEAR";
  static constexpr std::string_view STR_MOU = "STR_MOU";
  static constexpr std::string_view STR_DAY = "STR_DAY";
  static constexpr std::string_view STR_HOU = "STR_HOU";
  static constexpr std::string_view STR_MIN = "STR_MIN";
  static constexpr std::string_view STR_SCE = "STR_SCE";

  // Reads every field from the store; a missing key yields its default.
  Player();

  int Coins() const { return coins; }
  void Coins(int value);
  int Tickets() const { return tickets; }
  void Tickets(int value);

  // Best scores of the modes One, Two and Timer.
  int Score0() const { return score0; }
  void Score0(int value);
  int Score1() const { return score1; }
  void Score1(int value);
  int Score2() const { return score2; }
  void Score2(int value);

  // Sign-in rewards taken so far.
  int SignDay() const { return signDay; }
  void SignDay(int value);

  // Local date and time of the last sign-in reward.
  int Year() const { return year; }
  void Year(int value);
  int Month() const { return month; }
  void Month(int value);
  int Day() const { return day; }
  void Day(int value);
  int Hour() const { return hour; }
  void Hour(int value);
  int Minute() const { return minute; }
  void Minute(int value);
  int Second() const { return second; }
  void Second(int value);
  // The six date properties as one value.
  LocalDateTime LastSignIn() const { return {year, month, day, hour, minute, second}; }
  void LastSignIn(const LocalDateTime& time);

 private:
  int coins;
  int tickets;
  int score0;
  int score1;
  int score2;
  int signDay;
  int year;
  int month;
  int day;
  int hour;
  int minute;
  int second;
};

// Owner of the profile for the whole process, published as Instance() while it lives.
class PlayerManager {
 public:
  PlayerManager();
  ~PlayerManager();
  PlayerManager(const PlayerManager&) = delete;
  PlayerManager& operator=(const PlayerManager&) = delete;

  // The live manager, or null before the game context created it.
  static PlayerManager* Instance() { return instance; }

  Player player;

  void AddCoins(int num);
  // Spends num coins when the balance covers them; otherwise returns false and changes nothing.
  bool GetCoins(int num);
  void AddTickets(int num);
  // The same rule as GetCoins, on tickets.
  bool GetTickets(int num);

 private:
  static inline PlayerManager* instance = nullptr;
};
