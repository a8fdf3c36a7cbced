/*
 * Checks how SelfAdsMgr turns catalogues of games into weighted picks. Each test sets a local
 * catalogue, then makes the manager, which reads it at start-up; a remote catalogue may follow,
 * and picks are drawn from both. The weights lie end to end as half-open ranges, local games
 * first, and the number drawn selects the game whose range holds it. Results are read from the
 * lists, the log and the analytics events. A catalogue set later needs a new manager, so such
 * tests destroy the old manager's object and run a frame before asking for another.
 */
#include "sdk/selfads/SelfAdsMgr.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/sdk/selfads/SelfAdsFixture.h"

namespace ZentuSDK::SelfAds::test {
namespace {

using Tools::SdkTools;

// The three weights differ, so a swapped or shifted range cannot pass for the right one. Together
// they make 60, the number many expectations below start from.
const std::vector<Game> kTenTwentyThirty = {{"A", "pkg.a", "10"}, {"B", "pkg.b", "20"}, {"C", "pkg.c", "30"}};

// Compared exactly, without tolerance. That holds because the tests comparing ranges use weights
// that add up to small whole numbers, which a float stores without rounding.
struct Range {
  float start, end;
  bool operator==(const Range&) const = default;
};
// Keeps the order of the list, so one comparison checks the bounds and the order of the games
// together. An empty list gives an empty vector.
std::vector<Range> Ranges(const std::vector<SelfAdRef>& ads) {
  std::vector<Range> ranges;
  for (const SelfAdRef& ad : ads) ranges.push_back({ad->WeightStart, ad->WeightEnd});
  return ranges;
}
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Range;
// without it a failed comparison would print raw bytes. The round bracket shows that the end lies
// outside the range.
void PrintTo(const Range& r, std::ostream* os) { *os << "[" << r.start << ", " << r.end << ")"; }

class CatalogueTest : public SelfAdsTest {};

TEST_F(CatalogueTest, TheLocalWeightsTileTheLineAndEveryDrawFindsTheAdWhoseRangeHoldsIt) {
  SetLocalCatalogue(Catalogue(kTenTwentyThirty));
  // The function below holds this by reference, so changing it in the loop steers the next pick
  // without setting a new draw.
  int draw = 0;
  SelfAdsMgr& manager = Manager();
  // The draw is handed its exclusive upper bound. Recording it shows both what the manager asks
  // for and how often it asks.
  manager.SetWeightDraw([&](int bound) {
    bounds.push_back(bound);
    return draw;
  });
  EXPECT_EQ(manager.TotalWeight(), 60.0f);
  // Each range starts where the one before ends: 0 + 10 = 10, 10 + 20 = 30, 30 + 30 = 60.
  EXPECT_EQ(Ranges(manager.SelfAdsList()), (std::vector<Range>{{0, 10}, {10, 30}, {30, 60}}));
  EXPECT_TRUE(manager.RemoteSelfAdsList().empty());
  EXPECT_TRUE(Logged(engine::LogLevel::Info,
                     "SelfAds: Local Game:  ,SelfAds: Name: B ,SelfAds: Pacakge: pkg.b ,SelfAds: Icon:  ,SelfAds: Image:  "
                     ",SelfAds: Weight: 20"));

  // Every whole number of the line is tried, borders included: 9 is still pkg.a and 10 already
  // pkg.b, 29 is still pkg.b and 30 already pkg.c.
  for (draw = 0; draw < 60; ++draw) {
    SCOPED_TRACE(draw);
    EXPECT_EQ(Package(manager.GetSelfAd()), draw < 10 ? "pkg.a" : draw < 30 ? "pkg.b" : "pkg.c");
  }
  // Sixty entries for sixty picks: a pick draws once and does not try again.
  EXPECT_EQ(bounds, std::vector<int>(60, 60)) << "each pick draws from [0, 60)";
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "SelfAds: TotalWeight:60"));
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "SelfAds: Random Weight Value:29"));
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "SelfAds: Get Self Ad:B at Local Config"));
}

TEST_F(CatalogueTest, TheRemoteListContinuesTheLineWhereTheLocalListEnds) {
  SetLocalCatalogue(Catalogue(kTenTwentyThirty));
  // 62 is past the local end at 60 and inside [60, 65), so the pick has to come from the first
  // remote game.
  SelfAdsMgr& manager = Manager({62});
  manager.HandleRemoteSelfGamesConfig(Catalogue({{"R1", "pkg.r1", "5"}, {"R2", "pkg.r2", "5"}}));
  EXPECT_EQ(Ranges(manager.RemoteSelfAdsList()), (std::vector<Range>{{60, 65}, {65, 70}}));
  EXPECT_EQ(manager.TotalWeight(), 70.0f);
  EXPECT_TRUE(manager.RemoteSelfAdsList().front()->IsRemote);
  EXPECT_FALSE(manager.SelfAdsList().front()->IsRemote);

  EXPECT_EQ(Package(manager.GetSelfAd()), "pkg.r1");
  EXPECT_EQ(bounds, std::vector<int>{70});
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "SelfAds: Get Self Ad:R1 at Remote Config"));
  EXPECT_TRUE(Logged(engine::LogLevel::Info,
                     "SelfAds: Remote Game: ,SelfAds: Name: R2 ,SelfAds: Pacakge: pkg.r2 ,SelfAds: Icon:  ,SelfAds: Image:  "
                     ",SelfAds: Weight: 5"));

  // With no local games the remote line starts at 0.
  SetLocalCatalogue(Catalogue({}));
  // The old manager has to be gone before the next is asked for, or the same one would come back
  // with the lists it already read.
  engine::Object::Destroy(manager.gameObject());
  Frames(1);
  // This manager is handed no remote catalogue. Its remote list comes from what the first manager
  // stored, and the ranges are worked out afresh from the new local end, 0 instead of 60.
  SelfAdsMgr& second = Manager({0});
  EXPECT_EQ(Ranges(second.RemoteSelfAdsList()), (std::vector<Range>{{0, 5}, {5, 10}})) << "read back from the cache";
}

TEST_F(CatalogueTest, ThisAppsOwnGameIsInNeitherListAndShiftsNoRange) {
  // This app's entry stands between two others on purpose: if its weight of 20 were still counted,
  // C would start at 30 instead of 10. The local line therefore ends at 10 + 30 = 40, where the
  // remote one begins.
  SetLocalCatalogue(Catalogue({{"A", "pkg.a", "10"}, {"Us", kOwnPackage, "20"}, {"C", "pkg.c", "30"}}));
  SelfAdsMgr& manager = Manager();
  manager.HandleRemoteSelfGamesConfig(Catalogue({{"Us", kOwnPackage, "5"}, {"R", "pkg.r", "5"}}));
  EXPECT_EQ(Packages(manager.SelfAdsList()), (std::vector<std::string>{"pkg.a", "pkg.c"}));
  EXPECT_EQ(Ranges(manager.SelfAdsList()), (std::vector<Range>{{0, 10}, {10, 40}}));
  EXPECT_EQ(Packages(manager.RemoteSelfAdsList()), std::vector<std::string>{"pkg.r"});
  EXPECT_EQ(Ranges(manager.RemoteSelfAdsList()), (std::vector<Range>{{40, 45}}));
  // One line from the local list and one from the remote list, as the entry is skipped in both.
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "SelfAds: SelfAd Pacakge Equals SDKConfig Package, package: com.torvane.lu"), 2);
}

TEST_F(CatalogueTest, ARemoteCatalogueIsTakenOnlyWhenItsVersionIsAboveTheCachedOne) {
  SetLocalCatalogue(Catalogue(kTenTwentyThirty));
  // The cached version is 3. An equal 3, a lower 2 and a missing version, which is read as -1, are
  // not above it; 4 is.
  const std::string cached = Catalogue({{"Old", "pkg.old", "5"}}, "3");
  const struct {
    const char* what;
    std::string text;
    bool taken;
  } cases[] = {
      {"the same version", Catalogue({{"Same", "pkg.same", "5"}}, "3"), false},
      {"an older version", Catalogue({{"Older", "pkg.older", "5"}}, "2"), false},
      {"no version", Catalogue({{"None", "pkg.none", "5"}}, ""), false},
      {"a newer version", Catalogue({{"New", "pkg.new", "7"}}, "4"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Written before the manager is made, because the cache is read at start-up, and written anew
    // for each case so that all of them start from version 3.
    WriteSdkFile("RemoteSelfAdsXMLData", cached);
    SelfAdsMgr& manager = Manager();
    ASSERT_EQ(Packages(manager.RemoteSelfAdsList()), std::vector<std::string>{"pkg.old"}) << "read from the cache at start";
    // Drops the events of the start-up, so that the ones compared below come from the hand-over
    // alone.
    Analytics::Analytics::EventList.clear();

    manager.HandleRemoteSelfGamesConfig(c.text);
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "SelfAds: curRemoteSelfAdsXMLDataVersion: 3"));
    if (c.taken) {
      // The text is stored as it came, so the next start reads the same catalogue and finds
      // version 4 in it.
      EXPECT_EQ(ReadSdkFile("RemoteSelfAdsXMLData"), c.text);
      EXPECT_EQ(Packages(manager.RemoteSelfAdsList()), std::vector<std::string>{"pkg.new"});
      // 60 local plus 7 remote. The new catalogue replaces the old remote list; if it were added
      // to it, the total would be 60 + 5 + 7 = 72.
      EXPECT_EQ(manager.TotalWeight(), 67.0f);
      EXPECT_EQ(Events(), std::vector<std::string>{"SelfAds_UpdateRemoteSelfAdsXMLData_4"});
    } else {
      // A refused catalogue touches neither the file nor the list in memory, so the two still
      // agree.
      EXPECT_EQ(ReadSdkFile("RemoteSelfAdsXMLData"), cached);
      EXPECT_EQ(Packages(manager.RemoteSelfAdsList()), std::vector<std::string>{"pkg.old"});
      EXPECT_EQ(std::count(Events().begin(), Events().end(), "SelfAds_UpdateRemoteSelfAdsXMLData_4"), 0);
    }
    engine::Object::Destroy(manager.gameObject());
    Frames(1);
  }
}

TEST_F(CatalogueTest, ARemoteCatalogueWithoutAVersionIsIgnoredEvenWithNoCacheFile) {
  SetLocalCatalogue(Catalogue(kTenTwentyThirty));
  SelfAdsMgr& manager = Manager();
  const std::string cachePath = SdkTools::PathForFile("RemoteSelfAdsXMLData");
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "SelfAds: " + cachePath + " File Not Exist"));
  Analytics::Analytics::EventList.clear();

  manager.HandleRemoteSelfGamesConfig(Catalogue({{"R", "pkg.r", "5"}}, ""));
  // With no cache file the current version counts as -1, and so does a catalogue without a
  // version. As -1 is not above -1, the catalogue is refused and no file is written.
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "SelfAds: curRemoteSelfAdsXMLDataVersion: -1"));
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "SelfAds: remoteSelfAdsXMLDataVersion: -1"));
  EXPECT_TRUE(manager.RemoteSelfAdsList().empty());
  EXPECT_FALSE(Tools::FileMgr().Exists(cachePath));
  // The failure name with its type is one character too long and is cut back to the prefix.
  EXPECT_EQ(Events(), (std::vector<std::string>{"SelfAds_GetSelfAdsXMLDataVersion_Failed",
                                                "SelfAds_GetSelfAdsXMLDataVersion_Failed"}));

  // Nothing happens at all for no text.
  manager.HandleRemoteSelfGamesConfig(std::nullopt);
  manager.HandleRemoteSelfGamesConfig(std::string());
  // Still the two events of the first call: a missing text and an empty one end before anything is
  // reported.
  EXPECT_EQ(Events().size(), 2u);
}

// The reader answers -1 when it fails and logs one error with the reason. Negative versions are
// read as well, so -5 comes back as -5 with no error, and the log is what marks a failure.
TEST_F(CatalogueTest, TheVersionReaderTellsWhyAVersionCannotBeRead) {
  SetLocalCatalogue(Catalogue({}));
  SelfAdsMgr& manager = Manager();
  const struct {
    const char* what;
    std::string text;
    int32_t version;
    // Null where reading succeeds. Otherwise it is a part of the expected message, which is why
    // some rows give only its end.
    const char* error;
  } cases[] = {
      {"a version", "<GamesConfig><Version> 12 </Version></GamesConfig>", 12, nullptr},
      {"a negative version", "<GamesConfig><Version>-5</Version></GamesConfig>", -5, nullptr},
      {"not XML", "{\"Version\": 4}", -1, "the catalogue is not XML"},
      {"another root", "<Config><Version>4</Version></Config>", -1, "the catalogue has no GamesConfig/Version"},
      {"not a number", "<GamesConfig><Version>4a</Version></GamesConfig>", -1, "the Version \"4a\" is not a whole number"},
      {"a fraction", "<GamesConfig><Version>4.5</Version></GamesConfig>", -1, "is not a whole number"},
      {"beyond 32 bits", "<GamesConfig><Version>2147483648</Version></GamesConfig>", -1, "is beyond 32 bits"},
  };
  // The overflow row uses 2147483648, one more than the largest int32_t, so it fails at the first
  // value that does not fit. The blanks around 12 do no harm, while a letter or a decimal point
  // after the digits spoils the number.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh capture for each row. The count of all errors and the count of those with the reason
    // then prove together that exactly one was logged and that it was the right one.
    const engine::test::LogCapture caught;
    EXPECT_EQ(manager.GetSelfAdsXMLDataVersion(c.text), c.version);
    EXPECT_EQ(caught.Count(engine::LogLevel::Error, "SelfAds: "), c.error ? 1 : 0);
    if (c.error) {
      EXPECT_EQ(caught.Count(engine::LogLevel::Error, c.error), 1);
    }
  }
}

// Games are kept one by one as they are read, and the first fault ends the reading. In a row of
// game A, a fault and game B, only pkg.a remains, although B itself is well formed. A game with
// the fault inside it is dropped whole, even when its name was already read.
TEST_F(CatalogueTest, AMalformedCatalogueKeepsTheGamesReadBeforeTheFault) {
  const std::string a = "<Game><Name>A</Name><Pacakge>pkg.a</Pacakge><Weight>10</Weight></Game>";
  const std::string b = "<Game><Name>B</Name><Pacakge>pkg.b</Pacakge><Weight>20</Weight></Game>";
  const auto document = [](const std::string& games) { return "<GamesConfig><Games>" + games + "</Games></GamesConfig>"; };
  // Text that is not XML keeps nothing: the last row holds all of game A, but the missing end tags
  // are found before any game is handed out. In the failure names the prefix takes 30 characters
  // and "SelfAds." another 8, so of 39 just one letter of the fault's type is left.
  const struct {
    const char* what;
    std::string xml;
    std::vector<std::string> kept;
    // The longer failure event, cut to 39 characters (held back as it is: its "." becomes "_" when
    // it is sent).
    const char* failure;
  } cases[] = {
      {"a comment among the games", document(a + "<!-- the rest later -->" + b), {"pkg.a"}, "SelfAds_ParsingXMLData_Failed_SelfAds.U"},
      {"text among the games", document(a + "stray" + b), {"pkg.a"}, "SelfAds_ParsingXMLData_Failed_SelfAds.U"},
      {"a comment inside a game",
       document(a + "<Game><Name>B</Name><!-- hm --><Weight>2</Weight></Game>"),
       {"pkg.a"},
       "SelfAds_ParsingXMLData_Failed_SelfAds.U"},
      {"a weight that is no number",
       document(a + "<Game><Pacakge>pkg.b</Pacakge><Weight>ten</Weight></Game>" + b),
       {"pkg.a"},
       "SelfAds_ParsingXMLData_Failed_SelfAds.F"},
      {"a negative weight", document(a + "<Game><Weight>-20</Weight></Game>" + b), {"pkg.a"}, "SelfAds_ParsingXMLData_Failed_SelfAds.I"},
      {"an endless weight", document("<Game><Weight>inf</Weight></Game>" + a), {}, "SelfAds_ParsingXMLData_Failed_SelfAds.I"},
      {"no games element", "<GamesConfig><Version>1</Version></GamesConfig>", {}, "SelfAds_ParsingXMLData_Failed_SelfAds.M"},
      {"not XML", "<GamesConfig><Games>" + a, {}, "SelfAds_ParsingXMLData_Failed_SelfAds.X"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetLocalCatalogue(c.xml);
    // Cleared before the manager is made, not after as in other tests, because the start-up events
    // are part of what is compared here.
    Analytics::Analytics::EventList.clear();
    // Has to exist before the manager does, since the fault is logged while the manager starts.
    const engine::test::LogCapture caught;
    SelfAdsMgr& manager = Manager();
    EXPECT_EQ(Packages(manager.SelfAdsList()), c.kept);
    EXPECT_EQ(caught.Count(engine::LogLevel::Error, "SelfAds: "), 1);
    // The start-up itself went well: the catalogue's own fault is reported as such.
    EXPECT_EQ(Events(), (std::vector<std::string>{"InitSDK_InitSelfAds", "SelfAds_ParsingXMLData_Failed", c.failure,
                                                  "InitSDK_InitSelfAds_Success"}));
    engine::Object::Destroy(manager.gameObject());
    Frames(1);
  }
}

TEST_F(CatalogueTest, ValuesAreTheElementsWholeTextAndUnknownOrMissingElementsChangeNothing) {
  // An element inside Games counts as a game whatever its tag, as AnyName shows. The text of Name
  // is gathered through the nested element: " Lu " and "Car" join to " Lu Car", and the blank
  // piece after it is left out.
  SetLocalCatalogue(
      "<GamesConfig><Games><AnyName><Name> Lu <b>Car</b> </Name><Pacakge>pkg.a</Pacakge><Pacakge>pkg.a2</Pacakge>"
      "<Icon>&lt;icon&gt;</Icon><Extra>x</Extra><Weight> 1.5e1 </Weight></AnyName>"
      "<Game><Name>NoWeight</Name></Game><Game><Name><![CDATA[R&D]]></Name><Weight>+3</Weight></Game></Games></GamesConfig>");
  SelfAdsMgr& manager = Manager();
  ASSERT_EQ(manager.SelfAdsList().size(), 3u);
  const SelfAd& first = *manager.SelfAdsList()[0];
  EXPECT_EQ(first.Name, " Lu Car") << "untrimmed; only text that is nothing but blanks goes";
  EXPECT_EQ(first.Pacakge, "pkg.a2") << "a repeated element overwrites";
  EXPECT_EQ(first.Icon, "<icon>");
  // A missing element stays without a value, which is not the same as an empty string.
  EXPECT_EQ(first.Image, std::nullopt);
  // Weights may have blanks around them, an exponent or a plus sign: " 1.5e1 " is 15 and "+3" is
  // 3.
  EXPECT_EQ(first.Weight, 15.0f);
  EXPECT_EQ(first.Id, 0);
  EXPECT_EQ(manager.SelfAdsList()[1]->Weight, 0.0f) << "a missing Weight is 0";
  EXPECT_EQ(manager.SelfAdsList()[1]->Pacakge, std::nullopt);
  EXPECT_EQ(manager.SelfAdsList()[2]->Name, "R&D");
  // The game without a weight gets [15, 15), a range that holds no number, and the next game
  // starts at the same 15. It is in the list but takes no share of the line.
  EXPECT_EQ(Ranges(manager.SelfAdsList()), (std::vector<Range>{{0, 15}, {15, 15}, {15, 18}}));
}

TEST_F(CatalogueTest, WeightsBelowOneWholeUnitAlwaysGiveTheFirstLocalGame) {
  SetLocalCatalogue(Catalogue({{"A", "pkg.a", "0.4"}, {"B", "pkg.b", "0.4"}}));
  // The 7 is there to be left unused. The total of 0.8 is cut to 0 whole units, so no draw is made
  // and the value stays 0, which lies in the first range, [0, 0.4). No whole number falls into
  // [0.4, 0.8), so B cannot be picked.
  SelfAdsMgr& manager = Manager({7});
  EXPECT_FLOAT_EQ(manager.TotalWeight(), 0.8f);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Package(manager.GetSelfAd()), "pkg.a");
  EXPECT_TRUE(bounds.empty()) << "nothing to draw from [0, 0)";
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "SelfAds: TotalWeight:0.8"));
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "SelfAds: Random Weight Value:0"));
}

TEST_F(CatalogueTest, EmptyCataloguesGiveNoGame) {
  SetLocalCatalogue(Catalogue({}));
  SelfAdsMgr& manager = Manager();
  EXPECT_EQ(manager.TotalWeight(), 0.0f);
  // Null is the regular answer when both lists are empty, so callers have to check a pick before
  // using it.
  EXPECT_EQ(manager.GetSelfAd(), nullptr);

  // Opening the store with nothing to open only says so.
  Analytics::Analytics::EventList.clear();
  manager.OpenSelfAdMarket();
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "SelfAds: OpenSelfAdMarket: the catalogue has no game to open"));
  EXPECT_TRUE(Events().empty());
}

TEST_F(CatalogueTest, OpenSelfAdMarketOpensTheStorePageOfAPick) {
  SetLocalCatalogue(Catalogue(kTenTwentyThirty));
  // 15 lies in [10, 30), the range of pkg.b.
  SelfAdsMgr& manager = Manager({15});
  Analytics::Analytics::EventList.clear();
  manager.OpenSelfAdMarket();
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "Download: pkg.b"));
  EXPECT_EQ(Events(), std::vector<std::string>{"Other_Download_pkg.b"});
}

TEST_F(CatalogueTest, TheStrongDrawReachesEveryGameOfTheLine) {
  SetLocalCatalogue(Catalogue({{"A", "pkg.a", "1"}, {"B", "pkg.b", "1"}, {"C", "pkg.c", "1"}}));
  // No numbers are given here, so the picks come from the manager's own random draw.
  SelfAdsMgr& manager = Manager();
  std::map<std::string, int> picks;
  for (int i = 0; i < 300; ++i) ++picks[Package(manager.GetSelfAd())];
  // A draw stuck on one value, or off the line, would leave a game out (chance of a false alarm:
  // 3 × (2/3)^300).
  EXPECT_EQ(picks.size(), 3u);
  // These lookups would insert a missing key with 0, so they come after the size check. Three keys
  // in all, with these three present, also means that no pick gave any other package.
  EXPECT_GT(picks["pkg.a"], 0);
  EXPECT_GT(picks["pkg.b"], 0);
  EXPECT_GT(picks["pkg.c"], 0);
}

TEST_F(CatalogueTest, StartUpReportsItsStepsAndAMissingLocalCatalogue) {
  SetLocalCatalogue(Catalogue(kTenTwentyThirty));
  SelfAdsMgr& manager = Manager();
  EXPECT_EQ(Events(), (std::vector<std::string>{"InitSDK_InitSelfAds", "InitSDK_InitSelfAds_Success"}));
  EXPECT_EQ(manager.gameObject()->name(), "SelfAdsMgr");
  // Asking again returns the manager already made, not a second one.
  EXPECT_EQ(&SelfAdsMgr::Instance(), &manager) << "one manager";
  engine::Object::Destroy(manager.gameObject());
  Frames(1);

  // Takes the local catalogue away, so the next start-up finds none.
  engine::Resources::Clear();
  Analytics::Analytics::EventList.clear();
  SelfAdsMgr& bare = Manager();
  // A missing catalogue does not stop the manager from being made; it goes on with an empty list.
  EXPECT_TRUE(bare.SelfAdsList().empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "SelfAds: Init Error: "), 1);
  // The failure is reported twice, once plain and once with its type. The second name is cut to 39
  // characters: 27 of prefix and 8 for "SelfAds." leave four letters of the type.
  EXPECT_EQ(Events(), (std::vector<std::string>{"InitSDK_InitSelfAds", "InitSDK_InitSelfAds_Failed",
                                                "InitSDK_InitSelfAds_Failed_SelfAds.Miss"}));
}

TEST_F(CatalogueTest, AManagerAlreadyInTheSceneIsTheOneUsed) {
  SetLocalCatalogue(Catalogue(kTenTwentyThirty));
  // The component is added directly, without Instance(), to an object with another name.
  // Instance() then has to find it in the scene and not make its own. The catalogue is set first
  // because the component reads it as soon as it is made.
  auto* placed = engine::GameObject::Create("Services")->AddComponent<SelfAdsMgr>();
  EXPECT_EQ(&SelfAdsMgr::Instance(), placed);
  EXPECT_EQ(placed->SelfAdsList().size(), 3u) << "it read the catalogue when it was made";
}

}  // namespace
}  // namespace ZentuSDK::SelfAds::test
