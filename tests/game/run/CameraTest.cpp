/*
 * Steps small scenes frame by frame and checks where the cameras end up, which way they look and
 * how wide they see. The fixture owns an engine with a physics world; At places named objects and
 * Player builds a car whose child names are the paths the chase cameras search for. Frames are a
 * fixed 1/60 s, so the easing can be worked out by hand. Components act only when the engine runs
 * a frame, so each test sets up its objects, calls Frames and only then reads the results.
 */
#include <gtest/gtest.h>

#include "tests/support/ExpectNear.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/run/CamFollow.h"
#include "game/run/CamFollowMaro.h"
#include "game/run/CameraContiner.h"
#include "game/run/CarContainerRotate.h"
#include "game/run/MenuCamera.h"
#include "game/run/SmoothFollowCSharp.h"
#include "game/traffic/Tag.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The expected positions and angles below are worked out for this frame length.
constexpr double kFrame = 1.0 / 60.0;

class CameraTest : public testing::Test {
 protected:
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kFrame);
  }
  // The position is local: under a parent it is an offset, without one it is the place in the
  // world.
  static GameObject* At(const char* name, Vector3 position, engine::Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    return go;
  }
  // A player car with the anchors the chase cameras look for, and its physics body.
  GameObject* Player(Vector3 at) {
    GameObject* car = At("Car", at);
    car->SetTag(std::string(Tag::Player));
    body = car->AddComponent<engine::Rigidbody>();
    // The names and nesting matter, as the cameras look up "Camera/CameraBack" and
    // "Body/FollowPos" from the car. The rig and the model have no offset, so each anchor lies at
    // the car's position plus its own.
    GameObject* rig = At("Camera", {}, car->transform());
    At("CameraBack", {0.0f, 2.5f, -6.0f}, rig->transform());
    GameObject* model = At("Body", {}, car->transform());
    At("FollowPos", {0.0f, 1.2f, 0.0f}, model->transform());
    return car;
  }

  engine::Engine engine;
  // Added while the fixture is built, so the physics world is there before a test creates a body.
  engine::PhysicsWorld& physics = engine.AddSystem<engine::PhysicsWorld>();
  // Null until Player has run.
  engine::Rigidbody* body = nullptr;
};

TEST_F(CameraTest, CamFollowSnapsEachFrameAndAfterMoveEasesForAnEighthOfASecondThenSnapsAgain) {
  GameObject* anchor = At("Anchor", {0.0f, 2.0f, 0.0f});
  auto* follow = At("Camera", {})->AddComponent<CamFollow>();
  follow->target = anchor->transform();
  Frames(1);
  EXPECT_EQ(CamFollow::instance(), follow);
  ExpectNear(follow->transform()->position(), {0.0f, 2.0f, 0.0f}, 1e-3f);

  anchor->transform()->SetPosition({10.0f, 2.0f, 0.0f});
  anchor->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
  // Asks for the ease; without it the next frame would jump straight to the anchor, as the first
  // one did.
  follow->Move();
  Frames(1);
  // One easing step: a sixth of the way (dt × 10), and turning the same share.
  EXPECT_NEAR(follow->transform()->position().x, 10.0f / 6.0f, 1e-3f);
  EXPECT_GT(follow->transform()->eulerAngles().y, 1.0f);
  EXPECT_TRUE(follow->move);
  Frames(7);  // 8 frames: past 0.12 s
  EXPECT_FALSE(follow->move);
  EXPECT_TRUE(follow->f);
  // Each step covers a sixth of what is left, so after 8 steps 10 × (5/6)^8, about 2.3, is still
  // missing and x is near 7.7.
  EXPECT_LT(follow->transform()->position().x, 9.0f) << "the ease does not reach the target";
  Frames(1);
  EXPECT_NEAR(follow->transform()->position().x, 10.0f, 1e-4f) << "then it snaps again";
}

TEST_F(CameraTest, CameraContinerKeepsItsDistanceBehindTheCarOrDriftsForwardWithoutOne) {
  auto* holder = At("Holder", {3.0f, 9.0f, 0.0f})->AddComponent<CameraContiner>();
  // Sixty frames are one second, so without a car the holder moves 10 units a second along z and
  // keeps its x and height.
  Frames(60);
  ExpectNear(holder->transform()->position(), {3.0f, 9.0f, 10.0f}, 1e-3f);

  GameObject* car = At("Car", {-1.75f, 0.0f, 50.0f});
  holder->car = car->transform();
  holder->distance = 18.0f;
  // One frame is enough, as there is no easing: z becomes 50 - 18 = 32 and x is the car's, while
  // the height of 9 stays the holder's own.
  Frames(1);
  ExpectNear(holder->transform()->position(), {-1.75f, 9.0f, 32.0f}, 1e-3f);
  EXPECT_EQ(CameraContiner::Instance(), holder);
}

TEST_F(CameraTest, ChaseCamerasFindThePlayerAfterTheFirstFrameTrailItAndSettleAtTheirNarrowestViewAtRest) {
  GameObject* car = Player({0.0f, 0.0f, 20.0f});
  GameObject* smoothObject = At("Smooth", {0.0f, 10.0f, 0.0f});
  auto* smoothCamera = smoothObject->AddComponent<engine::Camera>();
  auto* smooth = smoothObject->AddComponent<SmoothFollowCSharp>();
  GameObject* maroObject = At("Maro", {0.0f, 10.0f, 0.0f});
  auto* maroCamera = maroObject->AddComponent<engine::Camera>();
  auto* maro = maroObject->AddComponent<CamFollowMaro>();
  // The cameras have no target when they are made; they find the car by themselves in this frame.
  // Everything below reads through those targets, hence the ASSERT.
  Frames(1);
  ASSERT_TRUE(smooth->target);
  EXPECT_EQ(smooth->target.get(), car->transform()->Find("Camera/CameraBack"));
  EXPECT_EQ(maro->target.get(), car->transform()->Find("Body/FollowPos"));
  EXPECT_EQ(smooth->carRigidBody.get(), body);
  EXPECT_EQ(maro->currentCamera.get(), maroCamera);

  // Ten seconds for the damped motion to die out, so the tolerances need not allow for it.
  Frames(600);
  // At rest both settle at minFov, behind their anchors at their heights, looking at them.
  EXPECT_NEAR(smoothCamera->fieldOfView, 40.0f, 1e-3f);
  EXPECT_NEAR(maroCamera->fieldOfView, 60.0f, 1e-3f);
  const Vector3 back = smooth->target->position();
  // The anchor is at (0, 2.5, 14), 6 behind the car at z 20, so this camera comes to rest at (0,
  // 5.5, 7).
  ExpectNear(smooth->transform()->position(), {back.x, back.y + 3.0f, back.z - 7.0f}, 1e-2f);
  const Vector3 follow = maro->target->position();
  // Here the anchor is at (0, 1.2, 20), which puts the camera at (0, 6.2, 10).
  ExpectNear(maro->transform()->position(), {follow.x, follow.y + 5.0f, follow.z - 10.0f}, 1e-2f);
  const Vector3 look = (follow - maro->transform()->position()).normalized();
  ExpectNear(maro->transform()->forward(), look, 1e-3f);
  EXPECT_FLOAT_EQ(maro->rotationDamping, 0.0f) << "no turning at rest";

  // A body moving at 20 m/s (44.7 mph) widens the smooth camera to 40 + 8.9 and the other to its cap.
  body->SetVelocity({0.0f, 0.0f, 20.0f});
  // Two seconds for both views to widen; the limit of 0.05 covers what is left of the easing.
  Frames(120);
  EXPECT_NEAR(smoothCamera->fieldOfView, 40.0f + 20.0f * 2.2369363f / 5.0f, 0.05f);
  // The same widening from this camera's floor gives the number: 60 + 44.74 / 5 = 68.947.
  EXPECT_NEAR(maroCamera->fieldOfView, 68.947f, 0.05f);
  EXPECT_FLOAT_EQ(maro->rotationDamping, 580.0f);
}

TEST_F(CameraTest, TheTurntableTurnsAtItsSpeedAndMenuCamerasSwitchOffOnlyInTheGarage) {
  auto* table = At("Table", {})->AddComponent<CarContainerRotate>();
  table->speed = 30.0f;
  GameObject* camera = At("Camera", {});
  camera->AddComponent<MenuCamera>();
  Frames(60);
  // Thirty degrees a second over 60 frames of 1/60 s make one turn of 30 degrees.
  EXPECT_NEAR(table->transform()->eulerAngles().y, 30.0f, 0.01f);
  EXPECT_TRUE(camera->activeSelf()) << "no scene named Garage is loaded";

  // The builder has to be registered under the name before LoadScene asks for it.
  engine::SceneManager::Register("Garage", [] {
    GameObject::Create("GarageCamera")->AddComponent<MenuCamera>();
  });
  engine::SceneManager::LoadScene("Garage");
  // The load is given frames to take place and the new camera to run once.
  Frames(2);
  GameObject* garageCamera = nullptr;
  // The scene builder hands nothing back, so the camera is looked up by name. Objects() lists it
  // even though it has been switched off.
  for (GameObject* o : engine.Objects()) {
    if (o->name() == "GarageCamera") garageCamera = o;
  }
  ASSERT_NE(garageCamera, nullptr);
  EXPECT_FALSE(garageCamera->activeSelf());
}

}  // namespace
