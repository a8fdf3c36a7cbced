/*
 * Fixes the stored form of the values PrefStore writes, since saved profiles depend on it.
 * Booleans are kept as strings and a colour as four float entries, while integers are stored as
 * they are. The tests write through PrefStore and look at the raw entries, or plant raw entries
 * and read them through PrefStore.
 */
#include <gtest/gtest.h>

#include "PrefsFixture.h"
#include "game/progress/PrefStore.h"

namespace {

using engine::PlayerPrefs;
using PrefStoreTest = PrefsTest;

TEST_F(PrefStoreTest, KeysAreTheStemFollowedByTheDecimalNumber) {
  EXPECT_EQ(PrefStore::Key("INT_SPEEDLEVEL", 3), "INT_SPEEDLEVEL3");
  EXPECT_EQ(PrefStore::Key("C.active", 10), "C.active10");
  EXPECT_EQ(PrefStore::Key("STR_TYPESCORE", 0), "STR_TYPESCORE0");
}

TEST_F(PrefStoreTest, BooleansAreTheStringsTrueAndFalse) {
  PrefStore::SetBool("a", true);
  PrefStore::SetBool("b", false);
  ExpectStoredString("a", "true");
  ExpectStoredString("b", "false");
  // The default is the opposite of the stored value, so returning it by mistake would fail.
  EXPECT_TRUE(PrefStore::GetBool("a", false));
  EXPECT_FALSE(PrefStore::GetBool("b", true));
}

TEST_F(PrefStoreTest, BooleanReadsTrueOnlyForTheExactStringAndTheDefaultOnlyWhenMissing) {
  EXPECT_TRUE(PrefStore::GetBool("missing", true));
  EXPECT_FALSE(PrefStore::GetBool("missing", false));
  for (const char* other : {"True", "TRUE", "1", "yes", ""}) {
    PlayerPrefs::SetString("other", other);
    EXPECT_FALSE(PrefStore::GetBool("other", true)) << '"' << other << '"';
  }
  // An entry of another type still counts as present: the read gives false, not the default true.
  PlayerPrefs::SetInt("number", 1);
  EXPECT_FALSE(PrefStore::GetBool("number", true));
}

TEST_F(PrefStoreTest, ColoursAreFourFloatsUnderChannelSuffixes) {
  // Each channel has its own value, so two swapped suffixes would show.
  PrefStore::SetColor("CarOK0", {0.25f, 0.5f, 0.75f, 0.125f});
  ExpectStoredFloat("CarOK0STR_COLOR_R", 0.25f);
  ExpectStoredFloat("CarOK0STR_COLOR_G", 0.5f);
  ExpectStoredFloat("CarOK0STR_COLOR_B", 0.75f);
  ExpectStoredFloat("CarOK0STR_COLOR_A", 0.125f);
  EXPECT_EQ(PlayerPrefs::Entries().size(), 4u);
  EXPECT_EQ(PrefStore::GetColor("CarOK0", engine::Color::Black()), engine::Color(0.25f, 0.5f, 0.75f, 0.125f));
}

TEST_F(PrefStoreTest, EachMissingColourChannelFallsBackToTheDefaultChannel) {
  const engine::Color fallback(0.1f, 0.2f, 0.3f, 0.4f);
  EXPECT_EQ(PrefStore::GetColor("none", fallback), fallback);
  // Only green is stored, so 0.9 replaces the 0.2 of the fallback and the other three channels
  // keep theirs.
  PlayerPrefs::SetFloat("partSTR_COLOR_G", 0.9f);
  EXPECT_EQ(PrefStore::GetColor("part", fallback), engine::Color(0.1f, 0.9f, 0.3f, 0.4f));
}

TEST_F(PrefStoreTest, IntegersAndValuesSurviveARelaunch) {
  PrefStore::SetInt("INT_BRAKELEVEL4", 2);
  PrefStore::SetBool("flag", true);
  PrefStore::SetColor("paint", {0.5f, 0.25f, 1, 1});
  Relaunch();
  ExpectStoredInt("INT_BRAKELEVEL4", 2);
  EXPECT_EQ(PrefStore::GetInt("INT_BRAKELEVEL4", 0), 2);
  EXPECT_EQ(PrefStore::GetInt("missing", 7), 7);
  EXPECT_TRUE(PrefStore::GetBool("flag", false));
  EXPECT_EQ(PrefStore::GetColor("paint", engine::Color::Black()), engine::Color(0.5f, 0.25f, 1, 1));
}

}  // namespace
