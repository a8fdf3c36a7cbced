/*
 * Exercises the loading overlay alone, without a manager behind it. Show starts a clock on real
 * time: the tip replaces the loading text after the given seconds, and two seconds later the
 * overlay closes and runs its action. A tap counts only once the tip is due, while Hide closes
 * without running anything. The overlay is a single shared instance, so a new Show has to clear
 * what the last one left behind.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "sdk/ads/SdkLoading.h"
#include "tests/sdk/ads/AdsFixture.h"

namespace ZentuSDK::Ad::test {
namespace {

class SdkLoadingTest : public AdsTest {
 protected:
  // timeIndex is the delay in seconds before the tip; with the default of 5 the overlay closes by
  // itself at 7.
  void Show(float timeIndex = 5.0f) {
    SdkLoading::Show("Network Error", timeIndex, [this] { ++timeOuts; });
  }
  static SdkLoading& Overlay() { return *SdkLoading::Instance(); }
  int timeOuts = 0;
};

TEST_F(SdkLoadingTest, ATapBeforeTheTipDoesNothingAndOneAfterItClosesTheOverlayAndRunsTheActionOnce) {
  Show();
  Advance(3.0);
  Tap("btnSdkLoading");
  EXPECT_TRUE(Overlay().visible());
  EXPECT_EQ(Overlay().text(), "Loading...");
  EXPECT_EQ(timeOuts, 0);
  Advance(3.0);
  EXPECT_EQ(Overlay().text(), "Network Error");
  Tap("btnSdkLoading");
  EXPECT_FALSE(Overlay().visible());
  EXPECT_EQ(timeOuts, 1);
  EXPECT_FALSE(Overlay().IsTimeOut()) << "closed by the player";
  // Called directly on the hidden overlay: neither this nor the time passing the old time-out may
  // run the action again.
  Overlay().ClickHide();
  Advance(3.0);
  EXPECT_EQ(timeOuts, 1);
}

TEST_F(SdkLoadingTest, WithoutATapTheOverlayClosesItselfTwoSecondsAfterTheTipOnRealTime) {
  engine::Time::SetTimeScale(0.0f);  // a paused game does not hold the overlay
  Show();
  // 6.9 and then 7.1 s lie on either side of the 5 s for the tip plus 2 s for the close.
  Advance(6.9);
  EXPECT_TRUE(Overlay().visible());
  EXPECT_EQ(timeOuts, 0);
  Advance(0.2);
  EXPECT_FALSE(Overlay().visible());
  EXPECT_TRUE(Overlay().IsTimeOut());
  EXPECT_EQ(timeOuts, 1);
  // The time scale is global, so it is put back for the code that runs after this test.
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(SdkLoadingTest, AShowAgainStartsAfreshAndHideRunsNoAction) {
  Show();
  Advance(7.5);
  ASSERT_TRUE(Overlay().IsTimeOut());
  // This action adds 10 where the first added 1, so the final count tells which one ran: 1 means
  // only the first, 11 would mean both.
  SdkLoading::Show(std::nullopt, 5.0f, [this] { timeOuts += 10; });
  EXPECT_TRUE(Overlay().visible());
  EXPECT_FALSE(Overlay().IsTimeOut());
  EXPECT_EQ(Overlay().text(), "Loading...");
  Advance(5.5);
  EXPECT_EQ(Overlay().text(), "") << "no tip";
  SdkLoading::Hide();
  EXPECT_FALSE(Overlay().visible());
  // At 8.5 s the second overlay's time-out would be past, so an unchanged count shows that Hide
  // cancelled it.
  Advance(3.0);
  EXPECT_EQ(timeOuts, 1);
}

TEST_F(SdkLoadingTest, TheSpinnerTurnsClockwiseHalfATurnASecondOfRealTime) {
  engine::Time::SetTimeScale(0.0f);
  // A tip delay of 100 s keeps the overlay's own close far away from the measurement.
  Show(100.0f);
  const engine::Transform& spinner = *Overlay().loadAni;
  const engine::Vector3 up = spinner.up();
  Advance(0.5);
  // A quarter turn clockwise on the screen: "up" now points right.
  const engine::Vector3 turned = spinner.up();
  // A clockwise quarter turn maps (x, y) to (y, -x): an up of (0, 1) becomes (1, 0).
  EXPECT_NEAR(turned.x, up.y, 1e-3);
  EXPECT_NEAR(turned.y, -up.x, 1e-3);
  engine::Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace ZentuSDK::Ad::test
