/*
 * Tests the player's balances, best scores and sign-in date, each kept as an integer in the
 * preference store, and the calendar arithmetic on that date. A test typically changes values
 * through PlayerManager, checks the raw entries, then relaunches and reads them through a new
 * manager. Instance() follows the lifetime of the manager, so scopes end one before the next is
 * built. The sign-in tests replace the clock to get a known time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "PrefsFixture.h"
#include "game/progress/Player.h"

namespace {

using PlayerTest = PrefsTest;

TEST_F(PlayerTest, FreshProfile) {
  PlayerManager manager;
  const Player& p = manager.player;
  EXPECT_EQ(p.Coins(), 1000);
  EXPECT_EQ(p.Tickets(), 10);
  EXPECT_EQ(p.Score0(), 0);
  EXPECT_EQ(p.Score1(), 0);
  EXPECT_EQ(p.Score2(), 0);
  EXPECT_EQ(p.SignDay(), 0);
  // The extra parentheses keep the macro from taking the commas inside the braces as argument
  // separators.
  EXPECT_EQ(p.LastSignIn(), (LocalDateTime{2017, 5, 31, 15, 17, 0}));
}

// Each property writes its own integer key, and the next launch reads every one back.
TEST_F(PlayerTest, EveryPropertyPersistsUnderItsKey) {
  // Ties a key to its setter and getter. The values are all different, so two properties that
  // shared or swapped a key would show.
  struct Field {
    const char* key;
    std::function<void(Player&, int)> set;
    std::function<int(const Player&)> get;
    int value;
  };
  const Field fields[] = {
      {"STR_COINS", [](Player& p, int v) { p.Coins(v); }, [](const Player& p) { return p.Coins(); }, 4321},
      {"STR_TICKETS", [](Player& p, int v) { p.Tickets(v); }, [](const Player& p) { return p.Tickets(); }, 3},
      {"STR_TYPESCORE0", [](Player& p, int v) { p.Score0(v); }, [](const Player& p) { return p.Score0(); }, 70},
      {"STR_TYPESCORE1", [](Player& p, int v) { p.Score1(v); }, [](const Player& p) { return p.Score1(); }, 80},
      {"STR_TYPESCORE2", [](Player& p, int v) { p.Score2(v); }, [](const Player& p) { return p.Score2(); }, 90},
      {"STR_SGIN", [](Player& p, int v) { p.SignDay(v); }, [](const Player& p) { return p.SignDay(); }, 2},
      {"STR_YEAR", [](Player& p, int v) { p.Year(v); }, [](const Player& p) { return p.Year(); }, 2031},
      {"STR_MOU", [](Player& p, int v) { p.Month(v); }, [](const Player& p) { return p.Month(); }, 11},
      {"STR_DAY", [](Player& p, int v) { p.Day(v); }, [](const Player& p) { return p.Day(); }, 27},
      {"STR_HOU", [](Player& p, int v) { p.Hour(v); }, [](const Player& p) { return p.Hour(); }, 23},
      {"STR_MIN", [](Player& p, int v) { p.Minute(v); }, [](const Player& p) { return p.Minute(); }, 58},
      {"STR_SCE", [](Player& p, int v) { p.Second(v); }, [](const Player& p) { return p.Second(); }, 59},
  };
  {
    PlayerManager manager;
    for (const Field& f : fields) {
      f.set(manager.player, f.value);
      EXPECT_EQ(f.get(manager.player), f.value) << f.key;
    }
    // Checked only after all setters have run, so one that overwrote an earlier key is caught.
    for (const Field& f : fields) ExpectStoredInt(f.key, f.value);
    // Twelve properties must leave exactly twelve entries, so neither the manager nor a setter may
    // write a further key.
    EXPECT_EQ(engine::PlayerPrefs::Entries().size(), std::size(fields));
  }
  Relaunch();
  PlayerManager manager;
  for (const Field& f : fields) EXPECT_EQ(f.get(manager.player), f.value) << f.key;
}

// A best score set in one mode comes back in that mode only.
TEST_F(PlayerTest, EachBestScoreComesBackFromItsOwnKey) {
  {
    PlayerManager manager;
    manager.player.Score0(10);
    manager.player.Score2(30);
  }
  Relaunch();
  {
    // This launch sets only the middle score; the 10 and 30 from the launch before must outlive
    // it.
    PlayerManager manager;
    manager.player.Score1(120);
  }
  Relaunch();
  PlayerManager manager;
  EXPECT_EQ(manager.player.Score0(), 10);
  EXPECT_EQ(manager.player.Score1(), 120);
  EXPECT_EQ(manager.player.Score2(), 30);
}

// A payment is all or nothing. With 500 a price of 500 is paid and leaves 0; with 499 the call
// returns false and the balance stays 499.
TEST_F(PlayerTest, SpendingNeedsTheWholeAmount) {
  struct Case {
    int balance, spend;
    bool paid;
    int left;
  };
  const Case cases[] = {{500, 500, true, 0}, {499, 500, false, 499}, {1000, 1, true, 999}, {0, 1, false, 0}};
  PlayerManager manager;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.balance << " spend " << c.spend);
    // Each case sets both balances anew, so no case depends on what the one before left.
    manager.player.Coins(c.balance);
    manager.player.Tickets(c.balance);
    EXPECT_EQ(manager.GetCoins(c.spend), c.paid);
    EXPECT_EQ(manager.GetTickets(c.spend), c.paid);
    EXPECT_EQ(manager.player.Coins(), c.left);
    EXPECT_EQ(manager.player.Tickets(), c.left);
    ExpectStoredInt("STR_COINS", c.left);
    ExpectStoredInt("STR_TICKETS", c.left);
  }
}

// Nothing is stored yet, so the sums start from the default balances: 1000 + 14 coins and 10 + 2
// tickets.
TEST_F(PlayerTest, AddingRaisesTheStoredBalances) {
  PlayerManager manager;
  manager.AddCoins(14);
  manager.AddTickets(2);
  ExpectStoredInt("STR_COINS", 1014);
  ExpectStoredInt("STR_TICKETS", 12);
}

// Code that goes through Instance() needs a living manager, as the pointer is null before and
// after.
TEST_F(PlayerTest, InstanceLivesWithTheManager) {
  EXPECT_EQ(PlayerManager::Instance(), nullptr);
  {
    PlayerManager manager;
    EXPECT_EQ(PlayerManager::Instance(), &manager);
  }
  EXPECT_EQ(PlayerManager::Instance(), nullptr);
}

// The clock source outlives a single test, so it is cleared in TearDown, which runs even when an
// ASSERT has ended the test early.
class SignInTest : public PrefsTest {
 protected:
  void TearDown() override {
    LocalClock::SetSource(nullptr);
    PrefsTest::TearDown();
  }
};

TEST_F(SignInTest, TheLastSignInIsTheClockTimeStoredInTheSixDateKeys) {
  // The six parts are all different numbers, so two swapped date keys would show. The date is a
  // leap day, which must come back unchanged.
  LocalClock::SetSource([] { return LocalDateTime{2024, 2, 29, 10, 30, 15}; });
  {
    PlayerManager manager;
    manager.player.LastSignIn(LocalClock::Now());
  }
  ExpectStoredInt("STR_YEAR", 2024);
  ExpectStoredInt("STR_MOU", 2);
  ExpectStoredInt("STR_DAY", 29);
  ExpectStoredInt("STR_HOU", 10);
  ExpectStoredInt("STR_MIN", 30);
  ExpectStoredInt("STR_SCE", 15);
  Relaunch();
  PlayerManager manager;
  EXPECT_EQ(manager.player.LastSignIn(), (LocalDateTime{2024, 2, 29, 10, 30, 15}));
}

TEST_F(SignInTest, SystemClockReturnsWhenTheSourceIsCleared) {
  LocalClock::SetSource([] { return LocalDateTime{1999, 1, 1, 0, 0, 0}; });
  EXPECT_EQ(LocalClock::Now().year, 1999);
  LocalClock::SetSource(nullptr);
  const LocalDateTime now = LocalClock::Now();
  // The real time is unknown here, so only bounds are checked. A year after 1999 shows that the
  // replaced source is gone, and the month must count from 1, not 0.
  EXPECT_GT(now.year, 1999);
  EXPECT_GE(now.month, 1);
  EXPECT_LE(now.month, 12);
}

TEST(LocalDateTimeTest, SecondsSinceCountsCalendarAndClock) {
  struct Case {
    LocalDateTime earlier, later;
    long long seconds;
  };
  // The first case is 4 h 15 min 5 s, or 15305 seconds. The others cross the end of a day, month
  // or year; from 28 February to 1 March is two days in 2024 but one in 2023.
  const Case cases[] = {
      {{2017, 5, 31, 10, 30, 15}, {2017, 5, 31, 14, 45, 20}, 4 * 3600 + 15 * 60 + 5},
      {{2017, 5, 31, 15, 17, 0}, {2017, 6, 1, 15, 17, 0}, 86400},
      {{2017, 5, 31, 15, 17, 0}, {2017, 6, 1, 15, 16, 59}, 86399},
      {{2023, 12, 31, 23, 59, 59}, {2024, 1, 1, 0, 0, 0}, 1},
      {{2024, 2, 28, 12, 0, 0}, {2024, 3, 1, 12, 0, 0}, 2 * 86400},
      {{2023, 2, 28, 12, 0, 0}, {2023, 3, 1, 12, 0, 0}, 86400},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.later.SecondsSince(c.earlier), c.seconds);
    // The result is signed: asking the earlier time about the later one gives the same count below
    // zero.
    EXPECT_EQ(c.earlier.SecondsSince(c.later), -c.seconds);
  }
}

}  // namespace
