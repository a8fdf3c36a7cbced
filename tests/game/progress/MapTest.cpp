/*
 * Checks which parts of a map's state are stored and which last only as long as the MapManager.
 * Lock flags go through the preference store, and building a manager clears them for both maps.
 * The mode and the current map are plain members, so a new manager starts them afresh.
 */
#include <gtest/gtest.h>

#include "PrefsFixture.h"
#include "game/progress/Map.h"
#include "game/progress/PrefStore.h"

namespace {

using MapTest = PrefsTest;

TEST_F(MapTest, FreshLaunchUnlocksBothMapsAndStartsOnMapZeroInModeOne) {
  MapManager manager;
  EXPECT_EQ(MapManager::Instance(), &manager);
  ASSERT_EQ(manager.mapList.size(), 2u);
  for (int id = 0; id < 2; ++id) {
    const Map& map = manager.mapList[id];
    EXPECT_EQ(map.Id(), id);
    EXPECT_FALSE(map.Locked());
    EXPECT_EQ(map.Price(), 5000);
    EXPECT_EQ(map.type, Map::Type::One);
  }
  ExpectStoredString("STR_MAPLOCKED0", "false");
  ExpectStoredString("STR_MAPLOCKED1", "false");
  EXPECT_EQ(manager.currentMap, &manager.mapList[0]);
}

TEST_F(MapTest, AMapReadsItsOwnLockFlagLockedWhenMissing) {
  // Only map 1 gets a flag, so map 0 shows the default. No manager is built here, as that would
  // unlock both.
  PrefStore::SetBool("STR_MAPLOCKED1", false);
  EXPECT_TRUE(Map(0).Locked());
  EXPECT_FALSE(Map(1).Locked());

  Map map(0);
  map.Locked(false);
  ExpectStoredString("STR_MAPLOCKED0", "false");
  map.Locked(true);
  ExpectStoredString("STR_MAPLOCKED0", "true");
}

TEST_F(MapTest, AStoredLockIsLiftedOnTheNextLaunch) {
  PrefStore::SetBool("STR_MAPLOCKED0", true);
  PrefStore::SetBool("STR_MAPLOCKED1", true);
  Relaunch();
  MapManager manager;
  EXPECT_FALSE(manager.mapList[0].Locked());
  EXPECT_FALSE(manager.mapList[1].Locked());
}

// Modes live in memory with their map; the next launch starts over.
TEST_F(MapTest, EachMapKeepsItsOwnMode) {
  {
    MapManager manager;
    // currentMap points into mapList, so a mode set through it stays with that entry after the
    // pointer moves on.
    manager.currentMap = &manager.mapList[1];
    manager.currentMap->type = Map::Type::Timer;
    manager.currentMap = &manager.mapList[0];
    EXPECT_EQ(manager.mapList[1].type, Map::Type::Timer);
    EXPECT_EQ(manager.currentMap->type, Map::Type::One);
  }
  // The inner scope has ended the first manager, which also clears Instance().
  EXPECT_EQ(MapManager::Instance(), nullptr);
  Relaunch();
  MapManager manager;
  EXPECT_EQ(manager.mapList[1].type, Map::Type::One);
  EXPECT_EQ(manager.currentMap, &manager.mapList[0]);
}

// Reordering the modes or inserting one would change these numbers.
TEST_F(MapTest, ModeValues) {
  EXPECT_EQ(static_cast<int>(Map::Type::One), 0);
  EXPECT_EQ(static_cast<int>(Map::Type::Two), 1);
  EXPECT_EQ(static_cast<int>(Map::Type::Timer), 2);
  EXPECT_EQ(static_cast<int>(Map::Type::No), 3);
}

}  // namespace
