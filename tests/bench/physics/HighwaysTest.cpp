#include <gtest/gtest.h>

#include "bench/physics/BareHighway.h"
#include "bench/physics/EngineHighway.h"
#include "bench/physics/HighwayLayout.h"

namespace bench {

void PrintTo(const HighwayTally& t, std::ostream* os) {
  *os << t.enters << " enters, " << t.stays << " stays, " << t.exits << " exits, " << t.probeHits << " hits";
}

namespace {

// The yardstick is honest only while it does the engine's work: the same pairs, pushes and hits.
TEST(Highways, EngineAndBareBulletHearTheSameReportsAndProbeHitsStepByStep) {
  const struct {
    int cars;
    int steps;  // long enough for the traffic to bunch up and push
  } cases[] = {{20, 2000}, {200, 1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cars << " cars");
    const HighwayLayout layout(c.cars);
    EngineHighway engine(layout);
    BareHighway bare(layout);
    for (int step = 0; step < c.steps; ++step) {
      engine.Step();
      bare.Step();
      ASSERT_EQ(engine.tally(), bare.tally()) << "step " << step;
    }
    EXPECT_GT(engine.tally().exits, c.steps / 2);
    EXPECT_GT(engine.tally().probeHits, c.steps);
  }
}

}  // namespace
}  // namespace bench
