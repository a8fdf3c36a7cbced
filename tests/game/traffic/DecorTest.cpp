/*
 * Runs small decorative components frame by frame and compares the result with worked numbers: a
 * scrolling picture, two kinds of rotation, a pulsing icon and a bouncing coin. Each test builds
 * its own object, adds the component, advances the engine in steps of 1/60 s and reads the
 * material or transform back. Expected values therefore follow from the frame count, and whether a
 * component's first frame already counts as elapsed time matters.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/traffic/CoinsJump.h"
#include "game/traffic/IconAni.h"
#include "game/traffic/Parallax.h"
#include "game/traffic/Rotate.h"
#include "game/traffic/Rotator.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class DecorTest : public testing::Test {
 protected:
  // 60 calls make one second of unscaled time.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(1.0 / 60.0);
  }
  engine::Engine engine;
};

TEST_F(DecorTest, ParallaxScrollsThePictureWithTheEngineTimeAndKeepsItsHeight) {
  auto picture = std::make_shared<engine::Material>("Picture");
  picture->mainTextureOffset = {0.0f, 0.3f};
  GameObject* go = GameObject::Create("Backdrop");
  go->AddComponent<engine::MeshRenderer>(nullptr, picture);
  auto* parallax = go->AddComponent<Parallax>();
  parallax->start = 0.25f;
  Frames(60);
  // The scroll is 0.5 a second on top of start, so about 0.75 after these 60 frames. It is kept
  // for the check after time has stopped.
  const float expected = 0.25f + static_cast<float>(engine::Time::ElapsedTime()) * 0.5f;
  EXPECT_NEAR(picture->mainTextureOffset.x, expected, 1e-5f);
  EXPECT_FLOAT_EQ(picture->mainTextureOffset.y, 0.3f);
  // Stopped time stops the scroll.
  engine::Time::SetTimeScale(0.0f);
  Frames(30);
  EXPECT_NEAR(picture->mainTextureOffset.x, expected, 1e-5f);
}

TEST_F(DecorTest, RotateTurnsAHundredDegreesASecondAboutTheVerticalWhateverItsOtherAngles) {
  const Vector3 starts[] = {{0.0f, 0.0f, 0.0f}, {30.0f, 45.0f, 0.0f}, {0.0f, 200.0f, 20.0f}};
  for (const Vector3& start : starts) {
    GameObject* go = GameObject::Create("Spinner");
    go->transform()->SetEulerAngles(start);
    auto* rotate = go->AddComponent<Rotate>();
    // 30 frames are half a second, so 100 degrees a second gives 50.
    Frames(30);
    // Started in the first of the frames, turned in each.
    EXPECT_NEAR(rotate->angle.y - start.y, 50.0f, 1e-3f);
    const Vector3 now = go->transform()->eulerAngles();
    // Whole rotations are compared, because different Euler triples can describe the same one.
    const engine::Quaternion expected = engine::Quaternion::Euler(start.x, start.y + 50.0f, start.z);
    EXPECT_LT(engine::Quaternion::Angle(go->transform()->rotation(), expected), 0.05f) << now.x << " " << now.y;
    engine::Object::Destroy(go);
  }
}

TEST_F(DecorTest, RotatorTurnsAboutItsOwnAxesByDirectionTimesSpeed) {
  GameObject* parent = GameObject::Create("Tower");
  // The turned parent makes local and world axes differ, so only a turn about the rotor's own z
  // gives the expected local angle.
  parent->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
  GameObject* rotor = GameObject::Create("Rotor", parent->transform());
  auto* rotator = rotor->AddComponent<Rotator>();
  rotator->dir = {0.0f, 0.0f, 1.0f};
  rotator->speed = 40.0f;
  Frames(60);
  // The test sets no target, so the component has to fall back to its own transform.
  EXPECT_EQ(rotator->target.get(), rotor->transform());
  EXPECT_NEAR(rotor->transform()->localEulerAngles().z, 40.0f, 0.01f);
}

TEST_F(DecorTest, IconAniPulsesToItsSmallestSizeAtHalfTheLoopAndGoesOnWhilePaused) {
  GameObject* icon = GameObject::Create("Icon");
  icon->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
  auto* ani = icon->AddComponent<IconAni>();
  engine::Time::SetTimeScale(0.0f);
  Frames(31);  // the scale set in the 31st frame is the curve at 0.5 s
  EXPECT_NEAR(icon->transform()->localScale().x, 2.0f * 0.92f, 1e-4f);
  EXPECT_NEAR(icon->transform()->localScale().z, 0.92f, 1e-4f);
  // The 61st frame is a full second in and wraps to the start of the curve, hence full size. The
  // frame then adds its own 1/60 s.
  Frames(30);
  EXPECT_NEAR(icon->transform()->localScale().x, 2.0f, 1e-4f);
  EXPECT_LT(ani->curTime, ani->loopTime) << "the loop wraps";
  EXPECT_NEAR(ani->curTime, 1.0f / 60.0f, 1e-4f);
}

TEST_F(DecorTest, CoinsJumpBouncesOnItsCurveTwentyPixelsAUnitAndSaysSo) {
  int lines = 0;
  // The sink holds a reference to the local counter, so it must be removed before the test
  // returns.
  const int sink = engine::Log::AddSink([&lines](engine::LogLevel, std::string_view text) {
    if (text == "跳动") ++lines;
  });
  GameObject* coin = GameObject::Create("Coin");
  coin->transform()->SetLocalPosition({5.0f, 10.0f, 0.0f});
  auto* jump = coin->AddComponent<CoinsJump>();
  jump->ac = engine::AnimationCurve{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}};
  Frames(30);
  // The 30th frame already stands at 0.5 s, the curve's peak of 1, which adds 20 to the starting
  // height of 10.
  EXPECT_NEAR(coin->transform()->localPosition().y, 10.0f + 20.0f, 1e-3f);
  EXPECT_FLOAT_EQ(coin->transform()->localPosition().x, 5.0f);
  EXPECT_EQ(lines, 30);
  engine::Log::RemoveSink(sink);
}

}  // namespace
