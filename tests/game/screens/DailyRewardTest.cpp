/*
 * Checks the daily reward from the countdown arithmetic up to the panel in the garage. The plain
 * tests give SignCountdown two moments and compare its text; the fixture tests set the reward day
 * and the last claim in the profile, pin the local clock, enter the garage and use the panel's
 * buttons. The pinned clock does not move with the frames, so a later time comes either from
 * another ClockAt or from the open countdown ticking.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/PlayerPrefs.h"
#include "game/screens/SignCountdown.h"
#include "tests/game/screens/GarageFixture.h"

namespace garagetest {
namespace {

// These two lie 4:15:05 apart on one day, which leaves 19:44:55 of the 24 hours.
constexpr LocalDateTime kMorning{2024, 5, 6, 10, 30, 15};
constexpr LocalDateTime kAfternoon{2024, 5, 6, 14, 45, 20};

TEST(SignCountdownTest, WhatIsLeftOfTheDayAfterTheLastReward) {
  const struct {
    const char* what;
    LocalDateTime last, now;
    const char* left;
    bool due;
  } cases[] = {
      {"the same day", kMorning, kAfternoon, "19:44:55", false},
      {"past midnight", {2024, 5, 6, 22, 0, 0}, {2024, 5, 7, 8, 0, 0}, "14:00:00", false},
      {"the next day, a few seconds early", {2024, 5, 6, 10, 30, 20}, {2024, 5, 7, 10, 30, 15}, "00:00:05", false},
      {"across a month's end", {2024, 2, 29, 23, 59, 59}, {2024, 3, 1, 0, 0, 0}, "23:59:59", false},
      {"a day to the second", kMorning, {2024, 5, 7, 10, 30, 15}, "00:00:00", true},
      {"a clock set back", kAfternoon, kMorning, "24:00:00", false},
  };
  // A reward falls due after 24 full hours, not at the change of date: from 22:00 to 8:00 is 10
  // hours and leaves 14. With the clock before the last claim the whole 24 hours are shown.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SignCountdown::Until(c.last, c.now).Text(), c.left);
    EXPECT_EQ(SignCountdown::Due(c.last, c.now), c.due);
  }
}

TEST(SignCountdownTest, TicksBorrowFromMinutesAndHoursAndRunOutBelowZero) {
  SignCountdown c{1, 0, 0};
  c.Tick();
  EXPECT_EQ(c.Text(), "00:59:59");
  // The argument adds whole hours to the text, so one countdown can also serve the rewards of
  // later days.
  EXPECT_EQ(c.Text(24), "24:59:59");
  for (int i = 0; i < 3599; ++i) c.Tick();
  EXPECT_EQ(c.Text(), "00:00:00");
  // Zero itself is not over; that takes one more tick, and the -1 s it leaves reads 23:59:59 once
  // 24 hours are added.
  EXPECT_FALSE(c.Over());
  c.Tick();
  EXPECT_TRUE(c.Over());
  EXPECT_EQ(c.Text(24), "23:59:59") << "the reward after next counts on";
}

// A profile whose last reward was taken at a given time, with the clock at another.
class DailyRewardTest : public GarageTest {
 protected:
  void Taken(int signDay, LocalDateTime last) {
    Profile().SignDay(signDay);
    Profile().LastSignIn(last);
  }
  bool SignPanelUp() { return Active(Garage(), "imgSign"); }
  // Unlike EnterGarage, this leaves the sign-in panel up for the test to look at.
  void OpenGarage() {
    Frame();
    TapNow("btnPlay");
  }
};

TEST_F(DailyRewardTest, ThePanelOpensOnEnteringTheGarageWhenARewardIsDue) {
  const struct {
    const char* what;
    int signDay;
    LocalDateTime last;
    bool opens;
  } cases[] = {
      {"a fresh profile", 0, {2017, 5, 31, 15, 17, 0}, true},
      {"a day after the last", 1, kMorning, true},
      {"an hour after the last", 1, {2024, 5, 7, 9, 30, 15}, false},
      {"all four taken", 4, kMorning, false},
  };
  ClockAt({2024, 5, 7, 10, 30, 15});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Taken(c.signDay, c.last);
    engine::SceneManager::LoadScene("Garage");
    Frame();
    Frame();
    OpenGarage();
    EXPECT_EQ(SignPanelUp(), c.opens);
    if (c.opens) {
      // SignDay counts the rewards taken, so it is also the index, from 0, of the next one.
      EXPECT_TRUE(ButtonShown(Garage(), "btnSign" + std::to_string(c.signDay)));
      EXPECT_FALSE(Garage().CarPos->gameObject()->activeSelf()) << "the car steps aside";
      TapNow("btnSignClose");
      EXPECT_TRUE(Garage().CarPos->gameObject()->activeSelf());
    }
  }
}

TEST_F(DailyRewardTest, RewardThreePaysTwoTicketsAndSevenThousandCoins) {
  ClockAt({2024, 5, 8, 12, 0, 0});
  Taken(3, kMorning);
  OpenGarage();
  ASSERT_TRUE(SignPanelUp());
  TapNow("btnSign3");
  // The profile starts with 10 tickets and 1000 coins.
  EXPECT_EQ(Profile().Tickets(), 12);
  EXPECT_EQ(Profile().Coins(), 8000);
  EXPECT_EQ(Profile().SignDay(), 4);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("STR_SGIN"), 4);
  EXPECT_EQ(Profile().LastSignIn(), (LocalDateTime{2024, 5, 8, 12, 0, 0}));
  EXPECT_EQ(Text(Garage(), "txtPlayerCoin"), "8000");
  EXPECT_EQ(Text(Garage(), "txtPlayerTickets"), "12");
  EXPECT_TRUE(SignPanelUp()) << "the panel shows the day taken";
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Active(Garage(), "imgGetSign" + std::to_string(i))) << i;
}

TEST_F(DailyRewardTest, TheFirstRewardClosesThePanelAndTheNextOneCountsDown) {
  ClockAt(kMorning);
  OpenGarage();
  ASSERT_TRUE(SignPanelUp());
  TapNow("btnSign0");
  EXPECT_FALSE(SignPanelUp());
  EXPECT_EQ(Profile().Tickets(), 11);
  EXPECT_EQ(Profile().Coins(), 1000);
  EXPECT_EQ(Profile().SignDay(), 1);

  ClockAt(kAfternoon);
  TapNow("btnDaily");
  ASSERT_TRUE(SignPanelUp());
  EXPECT_TRUE(Active(Garage(), "imgGetSign0"));
  EXPECT_FALSE(ButtonShown(Garage(), "btnSign1"));
  EXPECT_EQ(Text(Garage(), "txtSign1"), "19:44:55");
  // Each later reward waits another 24 hours: 19 + 24 = 43, and 19 + 48 = 67.
  EXPECT_EQ(Text(Garage(), "txtSign2"), "43:44:55");
  EXPECT_EQ(Text(Garage(), "txtSign3"), "67:44:55");
  Seconds(1.0);
  EXPECT_EQ(Text(Garage(), "txtSign1"), "19:44:54") << "a step a second";
}

TEST_F(DailyRewardTest, WhenTheCountdownRunsOutTheRewardCanBeTaken) {
  Taken(1, kMorning);
  ClockAt({2024, 5, 7, 10, 30, 13});
  OpenGarage();
  ASSERT_FALSE(SignPanelUp());
  TapNow("btnDaily");
  EXPECT_EQ(Text(Garage(), "txtSign1"), "00:00:02");
  EXPECT_FALSE(ButtonShown(Garage(), "btnSign1"));
  // Two ticks bring 00:00:02 to zero and the third takes it below, which frees the reward although
  // the pinned clock still reads 10:30:13.
  Seconds(3.0);
  EXPECT_TRUE(ButtonShown(Garage(), "btnSign1"));
  EXPECT_FALSE(Garage().GetText("txtSign1")->gameObject()->activeSelf());
  TapNow("btnSign1");
  EXPECT_EQ(Profile().SignDay(), 2);
  EXPECT_EQ(Profile().Coins(), 3000);
  EXPECT_TRUE(SignPanelUp()) << "taking day two shows the next countdown";
  // The claim was stamped with the pinned clock, so no time has passed since and a full day is
  // left.
  EXPECT_EQ(Text(Garage(), "txtSign2"), "24:00:00");
}

}  // namespace
}  // namespace garagetest
