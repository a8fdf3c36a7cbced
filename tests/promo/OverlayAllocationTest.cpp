// Its own binary: linking the allocation counter puts counting allocation functions in front of
// the C library's for the whole process.
#include <gtest/gtest.h>

#include "bench/support/AllocationCounter.h"
#include "promo/GameR.h"
#include "promo/MaroAds.h"
#include "tests/promo/PromoFixture.h"

namespace promotest {
namespace {

class OverlayAllocationTest : public PromoTest {};

TEST_F(OverlayAllocationTest, SteadyFramesOfTheStripAndTheFullScreenPictureAskForNoMemory) {
  if (!bench::AllocationCounter::kCounts) GTEST_SKIP() << "this build does not count allocations";
  PointAt("");
  // Packages too long to be kept inside a string of their own.
  WriteSdkFile("full.png", Png(200, 100));
  WriteSdkFile("Tovi.wat", List("<ads>" + Ad({{"package", "com.torvane.a.rather.long.package"}}) +
                                Ad({{"package", "https://www.example.com/a/rather/long/address"}}) +
                                Ad({{"package", "com.torvane.the.full.screen.picture"}, {"adtype", "1"}, {"filename", "full.png"}}) +
                                "</ads>"));
  MaroAds& overlay = CreateOverlay();
  for (const GameStateMaro phase : {GameStateMaro::MENU, GameStateMaro::PAUSE}) {
    SCOPED_TRACE(GameStateMaroName(phase));
    GameR::SetGameState(phase);
    Frames(10);
    ASSERT_EQ(overlay.stripDrawn.size(), 2u);
    ASSERT_EQ(overlay.fullDrawn.size(), 1u);
    const bench::AllocationCounter counter;
    Frames(120);
    EXPECT_EQ(counter.count(), 0);
  }
}

}  // namespace
}  // namespace promotest
