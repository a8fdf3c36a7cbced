/*
 * Tests the settings held by SetManager: how they are stored, limited and passed on to objects in
 * the scene. Plain settings are written under their keys and read back by the next manager. Muting
 * also goes to the registered audio sources at once, whereas the mirror choice reaches the mirrors
 * only through a separate call. Both lists may hold objects that have since been destroyed, so the
 * scene tests need a running engine.
 */
#include <gtest/gtest.h>

#include <optional>

#include "PrefsFixture.h"
#include "engine/core/Engine.h"
#include "game/progress/PrefStore.h"
#include "game/progress/Set.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;

using SetTest = PrefsTest;

// The manager writes the camera position merely by being built; the other settings read their
// defaults and leave no entry.
TEST_F(SetTest, FreshInstallWritesTheCameraPosition) {
  SetManager manager;
  EXPECT_EQ(SetManager::Instance(), &manager);
  EXPECT_FALSE(manager.SoundMute());
  EXPECT_FALSE(manager.UseMirrors());
  EXPECT_EQ(manager.ControlType(), 0);
  EXPECT_EQ(manager.CameraType(), 0);
  ExpectStoredInt("STR_CAMERA", 0);
  EXPECT_EQ(PlayerPrefs::Entries().size(), 1u);
}

TEST_F(SetTest, EverySettingPersistsUnderItsKey) {
  {
    SetManager manager;
    manager.SoundMute(true);
    manager.UseMirrors(true);
    manager.ControlType(2);
    manager.CameraType(3);
    ExpectStoredString("Mute", "true");
    ExpectStoredString("STR_MIRRORS", "true");
    ExpectStoredInt("STR_CONTROL", 2);
    ExpectStoredInt("STR_CAMERA", 3);
  }
  Relaunch();
  {
    SetManager manager;
    EXPECT_TRUE(manager.SoundMute());
    EXPECT_TRUE(manager.UseMirrors());
    EXPECT_EQ(manager.ControlType(), 2);
    EXPECT_EQ(manager.CameraType(), 3);
    // These writes go through the inner set object and must land under the same keys as the
    // manager's own setters.
    manager.set.Mute(false);
    manager.set.UseMirrors(false);
    ExpectStoredString("Mute", "false");
    ExpectStoredString("STR_MIRRORS", "false");
  }
  Relaunch();
  SetManager manager;
  EXPECT_FALSE(manager.SoundMute());
  EXPECT_FALSE(manager.UseMirrors());
}

TEST_F(SetTest, TheCameraPositionIsKeptInRange) {
  // Planted before the manager exists: building it must bring 7 down to 3 and store the corrected
  // value.
  PlayerPrefs::SetInt("STR_CAMERA", 7);
  SetManager manager;
  EXPECT_EQ(manager.CameraType(), 3);
  ExpectStoredInt("STR_CAMERA", 3);
  manager.CameraType(-1);
  EXPECT_EQ(manager.set.CameraPoint(), 0);
  ExpectStoredInt("STR_CAMERA", 0);
  for (int point = 0; point < Set::cameraPointCount; ++point) {
    manager.set.CameraPoint(point);
    EXPECT_EQ(manager.CameraType(), point);
  }
}

// Stands in for an audio source: a component with a mute setter.
class SoundSource : public engine::Component {
 public:
  void SetMute(bool value) { muted = value; }
  // Empty until SetMute is called, which tells a source that was never reached from one that was
  // unmuted.
  std::optional<bool> muted;
};

class SceneSetTest : public PrefsTest {
 protected:
  // Destroys the object at the end of the frame, as a scene unload does.
  void DestroyNow(GameObject* object) {
    engine::Object::Destroy(object);
    // Destroy takes effect only at the end of a frame, so without this one the object would still
    // be alive in the checks.
    engine.Frame(1.0 / 60);
  }

  // The member shares its name with the namespace. Before :: only namespaces and types are looked
  // up, so engine::Object still resolves inside the class.
  engine::Engine engine;
};

TEST_F(SceneSetTest, MutingReachesLiveSourcesAndKeepsDestroyedOnes) {
  SetManager manager;
  auto* effects = GameObject::Create("effects")->AddComponent<SoundSource>();
  GameObject* engineCar = GameObject::Create("car");
  auto* engineSound = engineCar->AddComponent<SoundSource>();
  auto* music = GameObject::Create("music")->AddComponent<SoundSource>();
  manager.audioList.push_back(effects);
  manager.audioList.push_back(engineSound);
  manager.audioList.push_back(music);
  // The destroyed source sits between two live ones, so muting has to get past it to reach the
  // music.
  DestroyNow(engineCar);

  manager.SoundMute(true);
  EXPECT_EQ(effects->muted, true);
  EXPECT_EQ(music->muted, true);
  ASSERT_EQ(manager.audioList.size(), 3u);
  EXPECT_FALSE(manager.audioList[1].Exists());
  EXPECT_TRUE(manager.SoundMute());
  ExpectStoredString("Mute", "true");

  // SetMetu has the same effect as SoundMute with a value: it reaches the live sources and stores
  // the setting.
  manager.SetMetu(false);
  EXPECT_EQ(effects->muted, false);
  EXPECT_EQ(music->muted, false);
  EXPECT_FALSE(manager.SoundMute());
  ExpectStoredString("Mute", "false");
}

TEST_F(SceneSetTest, MirrorsChangeOnlyWhenTheChoiceIsApplied) {
  SetManager manager;
  GameObject* mirror = GameObject::Create("mirror");
  GameObject* gone = GameObject::Create("old mirror");
  // The mirror that will be destroyed comes first, so applying the choice must skip it to reach
  // the live one.
  manager.mirrorList.push_back(gone);
  manager.mirrorList.push_back(mirror);
  DestroyNow(gone);

  // This only stores the choice. SetUseMirrors changes the scene and leaves the stored value
  // alone, which is why it still reads false at the end.
  manager.UseMirrors(false);
  EXPECT_TRUE(mirror->activeSelf());
  manager.SetUseMirrors(manager.UseMirrors());
  EXPECT_FALSE(mirror->activeSelf());
  manager.SetUseMirrors(true);
  EXPECT_TRUE(mirror->activeSelf());
  EXPECT_FALSE(manager.UseMirrors());
  EXPECT_EQ(manager.mirrorList.size(), 2u);
}

}  // namespace
