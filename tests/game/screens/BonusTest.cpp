/*
 * Plays the bonus wheel and checks what a turn costs, how long it blocks a new start, and that the
 * prize paid belongs to the image at the marker. A turn is a spin followed by an award: isStart
 * stays true through both, and onAward reports the index of the winning image. The tests listen to
 * onAward to learn which image won, then compare the profile with the entry of prizes at that
 * index.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/Bonus.h"
#include "tests/game/screens/GarageFixture.h"

namespace garagetest {
namespace {

class BonusTest : public GarageTest {
 protected:
  void OpenWheel() {
    EnterGarage();
    TapNow("btnBonus");
    ASSERT_TRUE(Active(Garage(), "imgBonus"));
  }
  static Bonus& Wheel() { return *Garage().bonus; }
  static float X(size_t image) { return Wheel().imgBonus[image]->rectTransform()->anchoredPosition.x; }
  static bool ButtonsUp() { return Wheel().btnBonusStart->interactable && Wheel().btnBonusBack->interactable; }
};

TEST_F(BonusTest, ATurnCostsOneTicketAndASecondStartWaitsForTheAwardToEnd) {
  OpenWheel();
  int wonTickets = 0;
  Wheel().onAward.AddListener([&wonTickets](size_t image) { wonTickets += Wheel().prizes[image].tickets; });
  EXPECT_FALSE(ButtonShown(Garage(), "btnBack")) << "the wheel has its own way back";
  TapNow("btnBonusStart");
  EXPECT_EQ(Profile().Tickets(), 9);
  EXPECT_EQ(Text(Garage(), "txtPlayerTickets"), "9");
  ASSERT_TRUE(Wheel().isStart);
  EXPECT_FALSE(ButtonsUp());

  const double started = engine::Time::ElapsedTime();
  const float x = X(0);
  Seconds(3.0);
  EXPECT_NE(X(0), x) << "the strip runs";
  // The buttons are off by now, so the second start goes past them, once through the presenter and
  // once on the wheel itself.
  CarsViewPresenter::Instance()->Execute(ViewEvent::Bonus, {});
  Wheel().StartBonusGame();
  EXPECT_EQ(Profile().Tickets(), 9) << "no ticket for a start while the wheel turns";
  // The spin takes 7 to 10 s, the award 5 s more; the buttons come back exactly as it ends.
  ASSERT_TRUE(RunUntil([] { return !Wheel().isStart; }, 13.0));
  const double turn = engine::Time::ElapsedTime() - started;
  EXPECT_GE(turn, 12.0);
  EXPECT_LE(turn, 15.1);
  EXPECT_TRUE(ButtonsUp());
  EXPECT_TRUE(Wheel().check->gameObject()->activeSelf());
  EXPECT_EQ(Profile().Tickets(), 9 + wonTickets);
  TapNow("btnBonusStart");
  // Paying again shows that the lock is gone: after a prize of 2 tickets the balance goes from 11
  // to 10.
  EXPECT_EQ(Profile().Tickets(), 8 + wonTickets);
}

TEST_F(BonusTest, TheWheelPaysThePrizeItStopsOn) {
  // One ticket is exactly the price of a turn, so the balance afterwards equals the prize alone.
  Profile().Tickets(1);
  OpenWheel();
  std::vector<size_t> won;
  Wheel().onAward.AddListener([&won](size_t image) { won.push_back(image); });
  const int coins = Profile().Coins();
  TapNow("btnBonusStart");
  ASSERT_TRUE(RunUntil([&won] { return !won.empty(); }, 11.0));
  ASSERT_EQ(won.size(), 1u);
  const BonusPrize prize = Wheel().prizes[won.front()];
  EXPECT_EQ(Profile().Coins(), coins + prize.coins);
  EXPECT_EQ(Profile().Tickets(), prize.tickets);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("STR_TICKETS"), prize.tickets) << "stored at once";
  EXPECT_EQ(LastTip(), TipViewPresenter::GotMessage(prize.coins, prize.tickets));
  // The winner is the image nearest the marker.
  const engine::Vector2 marker = Wheel().check->rectTransform()->canvasCenter();
  const float winner = engine::Vector2::Distance(Wheel().imgBonus[won.front()]->rectTransform()->canvasCenter(), marker);
  for (const auto& image : Wheel().imgBonus) {
    EXPECT_GE(engine::Vector2::Distance(image->rectTransform()->canvasCenter(), marker) + 1e-3f, winner);
  }
  ASSERT_TRUE(RunUntil([] { return !Wheel().isStart; }, 6.0));
  TapNow("btnBonusStart");
  // A prize without tickets leaves 0, and the second start is then refused instead of driving the
  // balance below zero.
  EXPECT_EQ(Profile().Tickets(), prize.tickets > 0 ? prize.tickets - 1 : 0);
}

TEST_F(BonusTest, WithoutATicketTheWheelStaysStill) {
  Profile().Tickets(0);
  OpenWheel();
  TapNow("btnBonusStart");
  EXPECT_FALSE(Wheel().isStart);
  EXPECT_EQ(Profile().Tickets(), 0);
}

TEST_F(BonusTest, AStandingCurveLeavesTheStripStillButAnImageOnTheWrapLineWraps) {
  OpenWheel();
  // A curve that holds the value 1 throughout gives no movement, so a changed position can come
  // only from the wrap.
  Wheel().ac = {{0.0f, 1.0f}, {1.0f, 1.0f}};
  const struct {
    float x;
    bool wraps;
  } cases[] = {{-476.9f, false}, {Bonus::kMinX, true}, {-600.0f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    // Each case starts a real turn, and a new start is ignored until that one has ended; 16 s
    // covers the longest turn of about 15 s.
    ASSERT_TRUE(RunUntil([] { return !Wheel().isStart; }, 16.0));
    Wheel().imgBonus[0]->rectTransform()->anchoredPosition.x = c.x;
    std::vector<float> before;
    for (size_t i = 0; i < Wheel().imgBonus.size(); ++i) before.push_back(X(i));
    Wheel().StartBonusGame();
    Frame();
    Frame();
    const float last = before.back();
    // A wrapped image lands one image width to the right of the last one, whose position was read
    // before the start.
    EXPECT_FLOAT_EQ(X(0), c.wraps ? last + Wheel().imgBonus[0]->rectTransform()->sizeDelta.x : c.x);
    for (size_t i = 1; i < Wheel().imgBonus.size(); ++i) EXPECT_FLOAT_EQ(X(i), before[i]) << i;
  }
}

}  // namespace
}  // namespace garagetest
