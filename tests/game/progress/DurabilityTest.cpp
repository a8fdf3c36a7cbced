#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "PrefsFixture.h"
#include "game/progress/Car.h"
#include "game/progress/Player.h"
#include "game/progress/Set.h"

namespace {

using engine::PlayerPrefs;

class DurabilityTest : public PrefsTest {
 protected:
  // Starts the app, makes the change and kills the app at once: only what was written to disk
  // survives. A probe written after the change shows that unsaved writes are really lost.
  void ChangeThenKill(const std::function<void()>& change) {
    PlayerPrefs::Close();
    EXPECT_EXIT(
        {
          PlayerPrefs::Open(file);
          CarManager cars(GameData::carCount);
          PlayerManager players;
          SetManager settings;
          change();
          PlayerPrefs::SetInt("probe", 1);
          std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
    PlayerPrefs::Open(file);
    EXPECT_FALSE(PlayerPrefs::HasKey("probe"));
  }
};

TEST_F(DurabilityTest, CoinsOwnershipAndSettingsReachTheDiskAtOnce) {
  struct Case {
    const char* what;
    std::function<void()> change;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"coins", [] { PlayerManager::Instance()->player.Coins(4242); },
       [] { EXPECT_EQ(PlayerManager::Instance()->player.Coins(), 4242); }},
      {"run coins", [] { PlayerManager::Instance()->AddCoins(14); },
       [] { EXPECT_EQ(PlayerManager::Instance()->player.Coins(), 4256); }},
      {"spent coins", [] { ASSERT_TRUE(PlayerManager::Instance()->GetCoins(256)); },
       [] { EXPECT_EQ(PlayerManager::Instance()->player.Coins(), 4000); }},
      {"car bought", [] { CarManager::Instance()->cars[3].Locked(false); },
       [] { EXPECT_FALSE(CarManager::Instance()->cars[3].Locked()); }},
      {"control", [] { SetManager::Instance()->ControlType(1); },
       [] { EXPECT_EQ(SetManager::Instance()->ControlType(), 1); }},
      {"camera", [] { SetManager::Instance()->CameraType(2); },
       [] { EXPECT_EQ(SetManager::Instance()->CameraType(), 2); }},
      {"sound", [] { SetManager::Instance()->SoundMute(true); },
       [] { EXPECT_TRUE(SetManager::Instance()->SoundMute()); }},
      {"mirrors", [] { SetManager::Instance()->UseMirrors(true); },
       [] { EXPECT_TRUE(SetManager::Instance()->UseMirrors()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChangeThenKill(c.change);
    CarManager cars(GameData::carCount);
    PlayerManager players;
    SetManager settings;
    c.check();
  }
}

// Car 0's ownership and the camera position are on disk once the first start is over.
TEST_F(DurabilityTest, TheFirstStartLeavesItsMarksOnDisk) {
  ChangeThenKill([] {});
  ExpectStoredString("C.active0", "false");
  ExpectStoredInt("STR_CAMERA", 0);
}

}  // namespace
