#include <gtest/gtest.h>

#include <string>

#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Dropdown.h"
#include "game/progress/PrefStore.h"
#include "game/progress/Set.h"
#include "game/run/SoundManager.h"
#include "game/screens/SetView.h"
#include "tests/game/screens/GarageFixture.h"

namespace garagetest {
namespace {

class SetViewTest : public GarageTest {
 protected:
  void OpenSettings() {
    Frame();
    TapNow("btnSet");
    ASSERT_TRUE(Settings().PanelShown());
  }
  static SetView& Settings() { return *SetViewPresenter::Instance()->view(); }
  static SetManager& Stored() { return *SetManager::Instance(); }
};

TEST_F(SetViewTest, OpeningWritesCapitalsAndTogglingWritesLowerCase) {
  const struct {
    const char* button;
    const char* text;
    bool startOn;  // sound on (not muted), or mirrors on
    const char* opened;
    const char* toggled;
  } cases[] = {
      {"btnSound", "txtSound", true, "On", "off"},    {"btnSound", "txtSound", false, "Off", "on"},
      {"btnMirrors", "txtMirrors", true, "On", "off"}, {"btnMirrors", "txtMirrors", false, "Off", "on"},
  };
  Frame();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.button) + (c.startOn ? " on" : " off"));
    Stored().SoundMute(std::string(c.button) == "btnSound" ? !c.startOn : false);
    Stored().UseMirrors(std::string(c.button) == "btnMirrors" && c.startOn);
    TapNow("btnSet");
    EXPECT_EQ(Text(Settings(), c.text), c.opened);
    TapNow(c.button);
    EXPECT_EQ(Text(Settings(), c.text), c.toggled);
    const bool nowOn = std::string(c.button) == "btnSound" ? !Stored().SoundMute() : Stored().UseMirrors();
    EXPECT_EQ(nowOn, !c.startOn);
    TapNow("btnClose");
    EXPECT_FALSE(Settings().PanelShown());
  }
  EXPECT_EQ(engine::PlayerPrefs::GetString("STR_MIRRORS"), "true");
}

TEST_F(SetViewTest, TheCameraAndControlChoicesAreStoredForTheNextRun) {
  Stored().CameraType(1);
  Stored().ControlType(0);
  OpenSettings();
  EXPECT_EQ(Settings().dropCamera->value(), 1);
  EXPECT_EQ(Settings().dropControl->value(), 0);
  engine::ControlDirectory::FindVisible("dropControl")->select(2);
  engine::ControlDirectory::FindVisible("dropCamera")->select(3);
  Frame();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("STR_CONTROL"), 2);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("STR_CAMERA"), 3);
  EXPECT_EQ(Stored().ControlType(), 2);
  EXPECT_EQ(Stored().CameraType(), 3);
}

// A launch with the sound switched off.
class MutedSetViewTest : public SetViewTest {
 protected:
  void SeedPrefs() override { PrefStore::SetBool("Mute", true); }
};

TEST_F(MutedSetViewTest, SoundSwitchedOnInTheWindowBringsTheMusicBack) {
  Frame();
  ASSERT_FALSE(SoundManager::Instance()->isBGMPlaying());
  OpenSettings();
  TapNow("btnSound");
  EXPECT_TRUE(SoundManager::Instance()->isBGMPlaying());
  TapNow("btnSound");
  EXPECT_FALSE(SoundManager::Instance()->isBGMPlaying());
}

TEST_F(SetViewTest, ThePrivacyButtonOpensTheConfiguredAddressOrSaysThereIsNone) {
  OpenSettings();
  TapNow("btnPrivate");
  EXPECT_EQ(Count("Privacy policy requested: no address is set (app.privacyUrl)"), 1);
  engine::Settings::Set("app.privacyUrl", "https://lu.example/privacy");
  TapNow("btnPrivate");
  EXPECT_EQ(Count("OpenURL: https://lu.example/privacy"), 1);
  engine::Settings::Clear();
}

}  // namespace
}  // namespace garagetest
