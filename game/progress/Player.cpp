/*
 * Loads the profile once from the platform preferences and afterwards serves reads from memory,
 * writing each change to both. The manager routes every balance change through the property
 * setters, so field and store stay equal. A coin change also saves the store, while tickets,
 * scores and sign-in data wait for a later save.
 */
#include "game/progress/Player.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/progress/PrefStore.h"

using engine::PlayerPrefs;

namespace {

// A fresh profile, with a last sign-in long past (31 May 2017, 15:17:00).
constexpr int kDefaultCoins = 1000;
constexpr int kDefaultTickets = 10;
constexpr LocalDateTime kDefaultSignIn = {2017, 5, 31, 15, 17, 0};

// Keeps the field and writes it under its key.
void Store(int& field, std::string_view key, int value) {
  field = value;
  PlayerPrefs::SetInt(key, value);
}

}  // namespace

// The three score keys end in the mode number, STR_TYPESCORE0 to STR_TYPESCORE2; the setters below
// must build the same keys, or a saved score would not be found again.
Player::Player()
    : coins(PlayerPrefs::GetInt(STR_COINS, kDefaultCoins)),
      tickets(PlayerPrefs::GetInt(STR_TICKETS, kDefaultTickets)),
      score0(PlayerPrefs::GetInt(PrefStore::Key(STR_TYPESCORE, 0), 0)),
      score1(PlayerPrefs::GetInt(PrefStore::Key(STR_TYPESCORE, 1), 0)),
      score2(PlayerPrefs::GetInt(PrefStore::Key(STR_TYPESCORE, 2), 0)),
      signDay(PlayerPrefs::GetInt(STR_SGIN, 0)),
      year(PlayerPrefs::GetInt(STR_YEAR, kDefaultSignIn.year)),
      month(PlayerPrefs::GetInt(STR_MOU, kDefaultSignIn.month)),
      day(PlayerPrefs::GetInt(STR_DAY, kDefaultSignIn.day)),
      hour(PlayerPrefs::GetInt(STR_HOU, kDefaultSignIn.hour)),
      minute(PlayerPrefs::GetInt(STR_MIN, kDefaultSignIn.minute)),
      second(PlayerPrefs::GetInt(STR_SCE, kDefaultSignIn.second)) {}

void Player::Coins(int value) {
  Store(coins, STR_COINS, value);
  // Saving covers the whole store, so ticket, score or sign-in values set earlier reach the disk
  // here too.
  PlayerPrefs::Save();
}

void Player::Tickets(int value) { Store(tickets, STR_TICKETS, value); }
void Player::Score0(int value) { Store(score0, PrefStore::Key(STR_TYPESCORE, 0), value); }
void Player::Score1(int value) { Store(score1, PrefStore::Key(STR_TYPESCORE, 1), value); }
void Player::Score2(int value) { Store(score2, PrefStore::Key(STR_TYPESCORE, 2), value); }
void Player::SignDay(int value) { Store(signDay, STR_SGIN, value); }
void Player::Year(int value) { Store(year, STR_YEAR, value); }
void Player::Month(int value) { Store(month, STR_MOU, value); }
void Player::Day(int value) { Store(day, STR_DAY, value); }
void Player::Hour(int value) { Store(hour, STR_HOU, value); }
void Player::Minute(int value) { Store(minute, STR_MIN, value); }
void Player::Second(int value) { Store(second, STR_SCE, value); }

// The parts go under six separate keys with no save here, so the new time stays pending until one
// follows.
void Player::LastSignIn(const LocalDateTime& time) {
  Year(time.year);
  Month(time.month);
  Day(time.day);
  Hour(time.hour);
  Minute(time.minute);
  Second(time.second);
}

PlayerManager::PlayerManager() { instance = this; }

PlayerManager::~PlayerManager() {
  if (instance == this) instance = nullptr;
}

void PlayerManager::AddCoins(int num) { player.Coins(player.Coins() + num); }

// A balance equal to num is enough: 1000 coins can pay 1000 and leave 0.
bool PlayerManager::GetCoins(int num) {
  if (player.Coins() < num) return false;
  player.Coins(player.Coins() - num);
  return true;
}

void PlayerManager::AddTickets(int num) { player.Tickets(player.Tickets() + num); }

// Unlike a coin payment, this leaves the disk write pending.
bool PlayerManager::GetTickets(int num) {
  if (player.Tickets() < num) return false;
  player.Tickets(player.Tickets() - num);
  return true;
}
