/*
 * Drives the promotion client from the request it posts to the list it keeps, with answers coming
 * from the fixture's test server. A test sets up the cached list, the answer and the settings
 * first, because the overlay reads the cache when it is created and sends its request soon after.
 * An answer's data goes to the list parser, which merges the entries by package into AdsTovi's
 * static state, and the list's text replaces Tovi.wat. Tests with several cases often reset that
 * state in between, since a parse changes only what its list mentions.
 */
#include "promo/AdsTovi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/StateReport.h"
#include "engine/core/Time.h"
#include "engine/net/NetSystem.h"
#include "engine/platform/Settings.h"
#include "engine/render/Texture.h"
#include "promo/AdsIds.h"
#include "promo/GameR.h"
#include "promo/PromoReport.h"
#include "promo/SystemLanguage.h"
#include "sdk/tools/SdkTools.h"
#include "tests/promo/PromoFixture.h"

namespace promotest {
namespace {

using nlohmann::json;

// Runs the client's routines when no overlay does.
class Host final : public engine::Component {};

class AdsToviTest : public PromoTest {
 protected:
  // One request of the client, handled to its end, with no overlay around.
  void Request() {
    // getAds does its work as a routine started on a component, so a bare host object takes the
    // overlay's place. The answer must have been set with Serve before this; ret, the list and the
    // cache file are looked at only after both waits.
    engine::GameObject::Create("host")->AddComponent<Host>()->StartRoutine(AdsTovi::getAds());
    AwaitAnswer();
    Settle();
  }
  // Keeps the order of the list, so comparing the result checks the order of the entries as well
  // as which ones are there.
  static std::vector<std::string> Packages() {
    std::vector<std::string> packages;
    for (const GameTovi& e : AdsTovi::gameToviManager.gameToviS) packages.push_back(e.package);
    return packages;
  }
  // Feeds a list straight to the parser, with no request made. The parser adds to the list already
  // held, so a test that needs the initial values assigns an empty GameToviManager first. The
  // reason for a failure is dropped and only success is returned.
  static bool Parse(const std::string& list) {
    std::string error;
    return AdsTovi::ParseWeaponsXml(list, error);
  }
};

TEST_F(AdsToviTest, TheOverlayPostsTheAppItsLanguageAndTheVersionOfTheCachedListOnce) {
  // The cache has version 7 and the answer version 8. A post that says 7 shows that the cache was
  // read before the request went out, and the id of 8 at the end shows that the answer was taken
  // after it.
  WriteSdkFile("Tovi.wat", List("<id>7</id>"));
  Serve(Answer(List("<id>8</id>")));
  CreateOverlay();
  AwaitAnswer();
  // Gives a second request time to show up before the posts are counted.
  Frames(30);
  const std::vector<json> posts = Posts();
  ASSERT_EQ(posts.size(), 1u) << "one request a run";
  // The whole object is compared, so a member too many fails the test just as a missing or wrong
  // one does.
  EXPECT_EQ(posts[0], (json{{"ServerVersion", "1"},
                            {"AppVersion", "1"},
                            {"ApiLevel", "16"},
                            {"PackageName", "com.torvane.lu"},
                            {"Language", promo::SystemLanguage()},
                            {"Platform", "Android"},
                            {"AdsToviVersion", "7"},
                            {"Test", "False"}}));
  EXPECT_EQ(AdsTovi::ret, 0);
  EXPECT_EQ(AdsTovi::gameToviManager.id, 8);
}

TEST_F(AdsToviTest, TheRequestSaysTheListVersionHeldTheTestSwitchAndThePackage) {
  const struct {
    const char* what;
    int32_t id;
    bool test;
    const char* package;
    const char* version;
    const char* testText;
  } cases[] = {{"before any list", -1, false, "com.torvane.lu", "-1", "False"},
               {"a list read", 12, false, "com.torvane.lu", "12", "False"},
               {"testing", 12, true, "com.torvane.lu", "12", "True"},
               {"the package as set", -1, false, "com.example.other", "-1", "False"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // RequestBody reads these values when it is called, so setting them is enough and nothing has
    // to be sent.
    AdsTovi::gameToviManager.id = c.id;
    AdsTovi::bTest = c.test;
    GameR::SetPackage(c.package);
    const json body = json::parse(AdsTovi::RequestBody());
    EXPECT_EQ(body["AdsToviVersion"], c.version);
    EXPECT_EQ(body["Test"], c.testText);
    EXPECT_EQ(body["PackageName"], c.package);
    EXPECT_TRUE(body["Language"].is_number_integer()) << "the one member that is no text";
  }
}

TEST_F(AdsToviTest, TheServerAddressIsTheSettingFollowedByTheServicePath) {
  // One slash at the end of the setting is absorbed, so the first two cases give the same address,
  // and a path in the setting is kept in front of the service path. An empty setting gives an
  // empty address, not the bare service path.
  const struct {
    const char* setting;
    const char* server;
  } cases[] = {{"http://promo.example:8787", "http://promo.example:8787/Hollin/HollinTovi"},
               {"http://promo.example:8787/", "http://promo.example:8787/Hollin/HollinTovi"},
               {"https://promo.example/base", "https://promo.example/base/Hollin/HollinTovi"},
               {"", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    engine::Settings::Set("promo.serverUrl", c.setting);
    EXPECT_EQ(AdsTovi::Server(), c.server);
  }
}

TEST_F(AdsToviTest, WithNoServerSetNothingIsAskedAndThatIsSaidOnce) {
  engine::Settings::Set("promo.serverUrl", "");
  WriteSdkFile("Tovi.wat", List("<ads>" + Ad({{"package", "com.a"}}) + "</ads>"));
  CreateOverlay();
  // Many frames, so that a message repeated in each frame would be counted more than once below.
  Frames(60);
  EXPECT_TRUE(Posts().empty());
  EXPECT_EQ(AdsTovi::ret, -1);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "no promotion server is set (promo.serverUrl)"), 1);
  EXPECT_EQ(Packages(), std::vector<std::string>{"com.a"}) << "the cached list stays in use";
}

TEST_F(AdsToviTest, TheDeviceLanguageGoesAsTheServersNumber) {
  // The country decides only between the zh cases here: CN and SG give 40, TW and HK give 41, and
  // no country gives 6. Case does not matter, iw and he share 17, nb and nn share 26, and a
  // language not known, or none at all, gives 42.
  const struct {
    const char* language;
    const char* country;
    int32_t number;
  } cases[] = {{"en", "US", 10},     {"EN", "", 10},        {"af", "", 0},   {"vi", "VN", 39}, {"de", "AT", 15},
               {"zh", "CN", 40},     {"zh", "SG", 40},      {"zh", "TW", 41}, {"zh", "HK", 41}, {"zh", "", 6},
               {"nb", "NO", 26},     {"nn", "", 26},        {"sr", "RS", 31}, {"hr", "", 31},   {"iw", "IL", 17},
               {"he", "", 17},       {"in", "", 20},        {"pt", "BR", 28}, {"C", "", 42},    {"xx", "", 42},
               {"", "", 42}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.language) + "_" + c.country);
    EXPECT_EQ(promo::ToviLanguage(c.language, c.country), c.number);
  }
}

TEST_F(AdsToviTest, AnAnswerIsParsedCachedAndMergedIntoTheCachedListByPackage) {
  const std::string cached = List("<id>1</id><ads>" + Ad({{"package", "com.a"}, {"name", "A"}}) +
                                  Ad({{"package", "com.b"}, {"name", "B old"}}) + Ad({{"package", "com.c"}}) + "</ads>");
  // Puts the older list in memory directly; the request then finds three entries to merge into.
  ASSERT_TRUE(Parse(cached));
  const std::string answered = List("<id>2</id><ads>" + Ad({{"package", "com.b"}, {"name", "B new"}}) +
                                    Ad({{"package", "com.d"}}) + "</ads>");
  Serve(Answer(answered));
  Request();
  EXPECT_EQ(AdsTovi::ret, 0);
  EXPECT_EQ(AdsTovi::gameToviManager.id, 2);
  // The newer entry for an app replaces the older one and moves to the end.
  EXPECT_EQ(Packages(), (std::vector<std::string>{"com.a", "com.c", "com.b", "com.d"}));
  // From a, b, c the new b takes out the old one and goes last, giving a, c, b; then d follows.
  // The replaced entry is therefore at index 2.
  EXPECT_EQ(AdsTovi::gameToviManager.gameToviS[2].name, "B new");
  // The file gets the answer's list and not the merged one: com.a and com.c live on in memory but
  // are not in Tovi.wat any more.
  EXPECT_EQ(ReadSdkFile("Tovi.wat"), answered) << "the answer's list, as it came";
  EXPECT_FALSE(SdkFileExists("Tovi.wat.tmp"));
}

TEST_F(AdsToviTest, AListRepeatingAPackageKeepsOneEntryForIt) {
  ASSERT_TRUE(Parse(List("<ads>" + Ad({{"package", "com.a"}, {"name", "1"}}) + Ad({{"package", "com.a"}, {"name", "2"}}) +
                         Ad({{"package", "com.b"}}) + Ad({{"package", "com.a"}, {"name", "3"}}) + "</ads>")));
  // The second com.a replaces the first, com.b is added behind it, and the third com.a replaces
  // the second at the end, which leaves b before a with the last name given.
  EXPECT_EQ(Packages(), (std::vector<std::string>{"com.b", "com.a"}));
  EXPECT_EQ(AdsTovi::gameToviManager.gameToviS[1].name, "3");
}

TEST_F(AdsToviTest, TheListsIdsArePassedOnTrimmed) {
  // Blanks and line breaks around an id are dropped, as an id with them would not match the one
  // the ad network knows. The unityid element ends up in secondNetworkId.
  ASSERT_TRUE(Parse(List("<admobbannerid> ca-app-pub-1/2 </admobbannerid><admobfullid>\n ca-app-pub-3/4\n</admobfullid>"
                         "<unityid>1234567</unityid><chartboostappid> abc </chartboostappid>"
                         "<chartboostappsign>def</chartboostappsign><googleanalysisid>UA-1</googleanalysisid>")));
  EXPECT_EQ(AdsIds::admobBannerId, "ca-app-pub-1/2");
  EXPECT_EQ(AdsIds::admobFullId, "ca-app-pub-3/4");
  EXPECT_EQ(AdsIds::secondNetworkId, "1234567");
  EXPECT_EQ(AdsIds::chartboostAppId, "abc");
  EXPECT_EQ(AdsIds::chartboostAppSign, "def");
}

TEST_F(AdsToviTest, TheAppSignatureIsTakenButNeitherLoggedNorReportedOnlyItsLength) {
  // Done before the requests, because each case below looks into the promo part of the state
  // report.
  PromoReport::Install();
  // Forty characters, which is where the 40 in the withheld texts below comes from.
  const std::string sign = "0123456789abcdef0123456789abcdef01234567";
  const std::string list = List("<id>3</id><chartboostappsign> " + sign + " </chartboostappsign>");
  std::string slashesEscaped = Answer(list);  // as many servers write JSON
  // Turns each slash into a backslash and a slash, so the closing tag in the raw answer no longer
  // reads as plain XML. The step of 2 passes over both characters; a step of 1 would find the same
  // slash again and never end.
  for (size_t at = 0; (at = slashesEscaped.find('/', at)) != std::string::npos; at += 2) slashesEscaped.insert(at, "\\");
  const struct {
    const char* what;
    std::string answer;
    // What AdsIds must hold after the request. It is empty where the list or the answer cannot be
    // read, but the signature is still in the raw text then, so the log has to be searched in
    // those cases too.
    const char* taken;
  } cases[] = {
      {"an answer", Answer(list), "0123456789abcdef0123456789abcdef01234567"},
      {"slashes escaped", slashesEscaped, "0123456789abcdef0123456789abcdef01234567"},
      {"an attribute and a comment", Answer(List("<chartboostappsign x=\"1\">" + sign + "<!-- - --></chartboostappsign>")),
       "0123456789abcdef0123456789abcdef01234567"},
      {"a list that is no XML", Answer("<game><chartboostappsign>" + sign), ""},
      {"an answer that is no JSON", "{\"data\": \"<game><chartboostappsign>" + sign + "</chartboostappsign>", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, the signature taken in an earlier case would hide that a later one took none,
    // or took it wrongly.
    AdsIds::chartboostAppSign = "";
    Serve(c.answer);
    // Marks where this case's lines begin, so that the single answer line expected below is not
    // mixed with those of earlier cases.
    const size_t before = log.Lines().size();
    Request();
    EXPECT_EQ(AdsIds::chartboostAppSign, c.taken);
    const std::vector<engine::test::LogCapture::Line> lines = log.Lines();
    for (size_t i = before; i < lines.size(); ++i) EXPECT_EQ(lines[i].text.find(sign), std::string::npos) << lines[i].text;
    const std::vector<std::string> answer = LinesAfter(before, engine::LogLevel::Debug, {"AdsTovi: answer "});
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_NE(answer[0].find(" bytes, withheld)"), std::string::npos) << answer[0];
    // The first character tells whether a signature was expected at all: the report gives the
    // length of one that is held and an empty text when there is none.
    const std::string shown = *c.taken ? "(40 bytes, withheld)" : "";
    EXPECT_EQ(engine::StateReport::Build()["promo"]["adsIds"]["chartboostAppSign"], shown);
  }
  EXPECT_TRUE(Logged(engine::LogLevel::Debug, "AdsTovi: chartboostappsign = (40 bytes, withheld)"));
}

TEST_F(AdsToviTest, APositionTakesWhatReadsOfItsTwoNumbers) {
  // The numbers are read from left to right and reading stops at the first that fails, so "40,abc"
  // keeps the initial y of 25 and "abc,300" keeps both values. Blanks, a plus sign and a third
  // number do no harm, while a fraction or a number too large for 32 bits does not read.
  const struct {
    const char* text;
    engine::Vector2 menu;
  } cases[] = {{"40, 300", {40, 300}},  {"40", {40, 25}},          {" 40 ,\t300 ", {40, 300}}, {"40,300,7", {40, 300}},
               {"-5,+6", {-5, 6}},      {"40,abc", {40, 25}},      {"abc,300", {25, 25}},      {"", {25, 25}},
               {"4.5,300", {25, 25}},   {"99999999999,1", {25, 25}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A coordinate that does not read keeps the value held, so the position of the previous case
    // would show through.
    AdsTovi::gameToviManager = {};
    ASSERT_TRUE(Parse(List(std::string("<MenuShowPos>") + c.text + "</MenuShowPos>")));
    EXPECT_EQ(AdsTovi::gameToviManager.menuShowPos, c.menu);
  }
  // Each position has its element; the names are compared exactly.
  AdsTovi::gameToviManager = {};
  ASSERT_TRUE(Parse(List("<StoreShowPos>1,2</StoreShowPos><PlayShowPos>3,4</PlayShowPos><ExitShowPos>5,6</ExitShowPos>"
                         "<menushowpos>7,8</menushowpos>")));
  const GameToviManager& list = AdsTovi::gameToviManager;
  EXPECT_EQ(list.storeShowPos, (engine::Vector2{1, 2}));
  EXPECT_EQ(list.playShowPos, (engine::Vector2{3, 4}));
  EXPECT_EQ(list.exitShowPos, (engine::Vector2{5, 6}));
  // The lower-case element with 7,8 is passed over, which leaves the initial position.
  EXPECT_EQ(list.menuShowPos, (engine::Vector2{25, 25}));
}

TEST_F(AdsToviTest, AnEntrysFlagsAndNumbersReadOrKeepTheirInitialValues) {
  // A flag is set only by true or false, in any case and with blanks around; other text keeps the
  // initial value. So "yes" leaves MenuShow on but StoreShow off, and "0" does not turn PlayShow
  // off. Numbers work the same way: "1.5" leaves showinterval at 180 and an empty showcount stays
  // 2.
  const struct {
    const char* element;
    const char* text;
    // Says whether the entry came out as expected. Texts differ from flags and numbers in that the
    // blanks around them are kept; markup inside a name is dropped but its text stays, and
    // entities and CDATA are resolved.
    std::function<bool(const GameTovi&)> holds;
  } cases[] = {
      {"MenuShow", "TRUE", [](const GameTovi& e) { return e.bMenuShow; }},
      {"MenuShow", "yes", [](const GameTovi& e) { return e.bMenuShow; }},
      {"MenuShow", "fAlSe", [](const GameTovi& e) { return !e.bMenuShow; }},
      {"StoreShow", "True", [](const GameTovi& e) { return e.bStoreShow; }},
      {"StoreShow", "yes", [](const GameTovi& e) { return !e.bStoreShow; }},
      {"PlayShow", " false ", [](const GameTovi& e) { return !e.bPlayShow; }},
      {"PlayShow", "0", [](const GameTovi& e) { return e.bPlayShow; }},
      {"ExitShow", "true", [](const GameTovi& e) { return e.bExitShow; }},
      {"adtype", "1", [](const GameTovi& e) { return e.adtype == 1; }},
      {"adtype", "full", [](const GameTovi& e) { return e.adtype == 0; }},
      {"showinterval", " 30 ", [](const GameTovi& e) { return e.showinterval == 30; }},
      {"showinterval", "1.5", [](const GameTovi& e) { return e.showinterval == 180; }},
      {"showcount", "5", [](const GameTovi& e) { return e.showcount == 5; }},
      {"showcount", "", [](const GameTovi& e) { return e.showcount == 2; }},
      {"SHOWCOUNT", "5", [](const GameTovi& e) { return e.showcount == 2; }},
      {"name", " Lu Rally ", [](const GameTovi& e) { return e.name == " Lu Rally "; }},
      {"name", "Lu <b>Rally</b>", [](const GameTovi& e) { return e.name == "Lu Rally"; }},
      {"img", "http://x/a.png?b=1&amp;c=2", [](const GameTovi& e) { return e.img == "http://x/a.png?b=1&c=2"; }},
      {"filename", "<![CDATA[a&b.png]]>", [](const GameTovi& e) { return e.filename == "a&b.png"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.element) + "=" + c.text);
    AdsTovi::gameToviManager = {};
    ASSERT_TRUE(Parse(List("<ads>" + Ad({{c.element, c.text}}) + "</ads>")));
    ASSERT_EQ(AdsTovi::gameToviManager.gameToviS.size(), 1u);
    EXPECT_TRUE(c.holds(AdsTovi::gameToviManager.gameToviS[0]));
  }
  // Without them, an entry is a strip button shown in the menu and the run, twice a run at most
  // and 180 s apart when full-screen.
  AdsTovi::gameToviManager = {};
  ASSERT_TRUE(Parse(List("<ads><ad/><other/></ads>")));
  // An ad element without any content still makes an entry, while an element of another name
  // beside it makes none.
  ASSERT_EQ(AdsTovi::gameToviManager.gameToviS.size(), 1u);
  const GameTovi& plain = AdsTovi::gameToviManager.gameToviS[0];
  EXPECT_EQ(plain.adtype, 0);
  EXPECT_TRUE(plain.bMenuShow && plain.bPlayShow && !plain.bStoreShow && !plain.bExitShow);
  EXPECT_EQ(plain.showinterval, 180);
  EXPECT_EQ(plain.showcount, 2);
}

TEST_F(AdsToviTest, ANonNumericIdStopsTheParseThereWithNoCacheWrittenAndNoDownload) {
  WriteSdkFile("Tovi.wat", List("<ads>" + Ad({{"package", "com.cached"}}) + "</ads>"));
  // The picture is really there to be had, so a missing request below means that the download was
  // never started, not that it failed.
  ServePicture("b.png", Png(8, 8));
  // The order of the elements matters here: one position stands before the bad id, and the other
  // position and the ads stand after it.
  Serve(Answer(List("<MenuShowPos>40,300</MenuShowPos><id>v2</id><PlayShowPos>1,2</PlayShowPos><ads>" +
                    Ad({{"package", "com.b"}, {"img", server.Url("/pictures/b.png")}, {"filename", "b.png"}}) + "</ads>")));
  CreateOverlay();
  AwaitAnswer();
  Settle();
  // The answer's own code is taken before its list is parsed, so ret says success although the
  // list was given up.
  EXPECT_EQ(AdsTovi::ret, 0);
  const GameToviManager& list = AdsTovi::gameToviManager;
  EXPECT_EQ(list.menuShowPos, (engine::Vector2{40, 300})) << "what came before the id stays";
  EXPECT_EQ(list.playShowPos, (engine::Vector2{0, 410})) << "what came after it is ignored";
  EXPECT_EQ(Packages(), std::vector<std::string>{"com.cached"});
  EXPECT_EQ(list.id, -1);
  // The cache must not take a list that stops halfway, or the next start would read the same
  // broken list again.
  EXPECT_EQ(ReadSdkFile("Tovi.wat"), List("<ads>" + Ad({{"package", "com.cached"}}) + "</ads>"));
  EXPECT_TRUE(PictureRequests().empty());
  EXPECT_FALSE(SdkFileExists("b.png"));
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "the list's id \"v2\" is not a number"));
}

TEST_F(AdsToviTest, AnAnswerThatIsNoSuccessOrCannotBeReadChangesNothing) {
  const std::string cached = List("<id>1</id><ads>" + Ad({{"package", "com.a"}}) + "</ads>");
  // A complete list with a picture that can be fetched, put into several of the bad answers: had
  // one of them been taken, the id, the packages, the file and the picture requests would all show
  // it.
  const std::string good =
      List("<id>2</id><ads>" + Ad({{"package", "com.b"}, {"img", server.Url("/pictures/b.png")}, {"filename", "b.png"}}) + "</ads>");
  ServePicture("b.png", Png(8, 8));
  // An overlay would download the pictures of a list taken; its own request is refused.
  Serve(json{{"rc", 1}, {"msg", "later"}}.dump());
  CreateOverlay();
  AwaitAnswer();
  const struct {
    const char* what;
    std::string answer;
    // The answer's rc if it is a whole number, also when written as text, and -1 if it cannot be
    // read; 0.5 is not rounded. The later cases give 0 with no list taken, so a ret of 0 alone
    // does not mean that the list changed.
    int32_t ret;
  } cases[] = {
      {"rc 3", json{{"rc", 3}, {"msg", "busy"}, {"data", good}}.dump(), 3},
      {"rc as text", json{{"rc", "4"}, {"msg", "busy"}, {"data", good}}.dump(), 4},
      {"not JSON", "<html>502 Bad Gateway</html>", -1},
      {"no object", "[0]", -1},
      {"no rc", json{{"msg", "ok"}, {"data", good}}.dump(), -1},
      {"rc no number", json{{"rc", "zero"}, {"msg", "ok"}, {"data", good}}.dump(), -1},
      {"rc a fraction", json{{"rc", 0.5}, {"msg", "ok"}, {"data", good}}.dump(), -1},
      {"no msg", json{{"rc", 0}, {"data", good}}.dump(), 0},
      {"no data", json{{"rc", 0}, {"msg", "ok"}}.dump(), 0},
      {"data no text", json{{"rc", 0}, {"msg", "ok"}, {"data", {{"id", 2}}}}.dump(), 0},
      {"data no XML", Answer("<game><id>2</id>"), 0},
      {"data without <game>", Answer("<list><id>2</id></list>"), 0},
      {"empty", "", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // List and file start afresh in each case, but ret does not: "not JSON" follows a case that
    // left 4 and has to bring it back to -1.
    AdsTovi::gameToviManager = {};
    ASSERT_TRUE(Parse(cached));
    WriteSdkFile("Tovi.wat", cached);
    Serve(c.answer);
    const size_t posts = Posts().size();
    engine::GameObject::Create("host")->AddComponent<Host>()->StartRoutine(AdsTovi::getAds());
    // Both conditions are needed. Nothing is pending before the request goes out, and the server
    // has counted the post before the client has dealt with the answer.
    ASSERT_TRUE(RunFramesUntil([&] { return Posts().size() > posts && engine::NetSystem::Current()->http().pendingCount() == 0; }));
    Settle();
    EXPECT_EQ(AdsTovi::ret, c.ret);
    EXPECT_EQ(AdsTovi::gameToviManager.id, 1);
    EXPECT_EQ(Packages(), std::vector<std::string>{"com.a"});
    EXPECT_EQ(ReadSdkFile("Tovi.wat"), cached);
  }
  EXPECT_TRUE(PictureRequests().empty());
}

TEST_F(AdsToviTest, AnHttpErrorIsANetworkErrorThatChangesNothing) {
  // The service path is added to this address, and the server has nothing there, so it answers
  // 404.
  engine::Settings::Set("promo.serverUrl", server.Url("/missing"));
  ASSERT_TRUE(Parse(List("<id>1</id>")));
  engine::GameObject::Create("host")->AddComponent<Host>()->StartRoutine(AdsTovi::getAds());
  Settle();
  EXPECT_EQ(AdsTovi::ret, -1);
  EXPECT_EQ(AdsTovi::gameToviManager.id, 1);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "no promotion list: HTTP/1.1 404 Not Found; the cached list stays in use"));
}

TEST_F(AdsToviTest, AServerThatIsDownNeverAnswersOrFloodsHoldsUpNoFrameAndChangesNothing) {
  // Long enough that the silent server stays silent for the whole test.
  engine::Settings::Set("net.timeoutSeconds", "120");
  const SilentServer silent;
  const FloodServer flood;
  const std::string cached = List("<id>1</id><ads>" + Ad({{"package", "com.a"}}) + "</ads>");
  WriteSdkFile("Tovi.wat", cached);
  const struct {
    const char* what;
    std::string url;
    // The first letter is left out, so that the text matches whether or not the message starts
    // with a capital.
    const char* error;  // in the warning; none while the request is out
  } cases[] = {{"down", RefusedUrl(""), "onnect"},
               {"never answering", silent.Url(""), nullptr},
               {"answering 200 MiB", flood.Url(""), "larger than 1 MiB"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AdsTovi::gameToviManager = {};
    // The address has to be set before the overlay is created, as the overlay sends its request by
    // itself.
    PointAt(c.url);
    MaroAds& overlay = CreateOverlay();
    engine::HttpClient& http = engine::NetSystem::Current()->http();
    int passes = 0;
    // Counts the drawing passes, to be compared with the frames run: a frame that went by without
    // drawing would make the two differ. The callback refers to a variable of this loop pass, so
    // it has to be removed before the pass ends.
    const int counter = engine::UISystem::Active()->renderer().AddImmediate([&] { ++passes; });
    // Frames go on at the simulated clock's pace, the cached list drawn in each, while the
    // request is out.
    const int64_t first = engine::Time::FrameCount();
    const auto drawn = [&] { return overlay.stripDrawn.size() == 1; };
    Frames(1);  // the request goes out
    if (c.error) {
      ASSERT_TRUE(RunFramesUntil([&] {
        EXPECT_TRUE(drawn());
        return http.pendingCount() == 0;
      }));
    } else {
      // This request never ends, so the wait is a fixed number of frames instead of one for the
      // pending count to fall to zero.
      for (int i = 0; i < 120; ++i) {
        Frames(1);
        EXPECT_TRUE(drawn());
      }
      EXPECT_EQ(http.pendingCount(), 1u) << "still waiting";
    }
    const int64_t frames = engine::Time::FrameCount() - first;
    // One pass for each frame, which shows that the request held up no drawing.
    EXPECT_EQ(passes, frames);
    EXPECT_EQ(AdsTovi::ret, -1);
    EXPECT_EQ(Packages(), std::vector<std::string>{"com.a"});
    EXPECT_EQ(ReadSdkFile("Tovi.wat"), cached);
    if (c.error) {
      EXPECT_EQ(log.Count(engine::LogLevel::Warning, c.error), 1);
    }
    engine::UISystem::Active()->renderer().RemoveImmediate(counter);
    // The next case creates an overlay of its own; this one must be gone by then, so a frame is
    // run after it is destroyed.
    engine::Object::Destroy(overlay.gameObject());
    Frames(1);
  }
  // The limit of 1 MiB has to end the transfer while it runs. Checking the size only after
  // receiving everything would let the server send all its bytes.
  EXPECT_LT(flood.sent(), FloodServer::kBytes) << "the client hung up early";
}

TEST_F(AdsToviTest, TheCachedListAndItsPicturesAreInUseFromTheStart) {
  WriteSdkFile("Tovi.wat", List("<id>4</id><MenuShowPos>30,40</MenuShowPos><ads>" +
                                Ad({{"package", "com.a"}, {"filename", "a.png"}}) + Ad({{"package", "com.b"}, {"filename", "b.png"}}) +
                                "</ads>"));
  // Only the first of the two pictures is in the folder, so the second entry shows what happens
  // without one.
  WriteSdkFile("a.png", Png(50, 20));
  PointAt("");
  MaroAds& overlay = CreateOverlay();
  // No frame has run yet: creating the overlay is enough to read the list and load its pictures.
  EXPECT_EQ(AdsTovi::gameToviManager.id, 4);
  ASSERT_EQ(Packages(), (std::vector<std::string>{"com.a", "com.b"}));
  ASSERT_NE(AdsTovi::gameToviManager.gameToviS[0].texture, nullptr);
  EXPECT_EQ(AdsTovi::gameToviManager.gameToviS[0].texture->width(), 50);
  EXPECT_EQ(AdsTovi::gameToviManager.gameToviS[1].texture, nullptr) << "not downloaded yet";
  Frames(1);
  ASSERT_EQ(overlay.stripDrawn.size(), 2u);
  // The place comes from MenuShowPos and the size from the 50 by 20 picture, while the second
  // entry is drawn too, although its own picture is missing.
  EXPECT_EQ(overlay.stripDrawn[0].rect, (MaroAds::GuiRect{30, 40, 50, 20}));
}

TEST_F(AdsToviTest, AnEntryTheAnswerReplacesShowsItsPictureAlreadyHereWhileTheDownloadIsOut) {
  engine::Settings::Set("net.timeoutSeconds", "120");
  const SilentServer silent;
  WriteSdkFile("a.png", Png(30, 20));
  WriteSdkFile("Tovi.wat", List("<ads>" + Ad({{"package", "com.a"}, {"filename", "a.png"}}) + "</ads>"));
  // The new entry names the file that is already in the folder, but its address leads to a server
  // that never answers.
  Serve(Answer(List("<ads>" + Ad({{"package", "com.a"}, {"name", "new"}, {"filename", "a.png"}, {"img", silent.Url("/a.png")}}) +
                    "</ads>")));
  MaroAds& overlay = CreateOverlay();
  // Waits for the answer to be taken and not for the downloads to end, since this one never does.
  ASSERT_TRUE(RunFramesUntil([&] { return AdsTovi::ret == 0; }));
  Frames(1);
  ASSERT_EQ(AdsTovi::gameToviManager.gameToviS.size(), 1u);
  EXPECT_EQ(AdsTovi::gameToviManager.gameToviS[0].name, "new");
  EXPECT_EQ(engine::NetSystem::Current()->http().pendingCount(), 1u) << "its download is still out";
  ASSERT_EQ(overlay.stripDrawn.size(), 1u);
  // The file a.png is 30 wide and the default picture 60, so the width tells which of them was
  // drawn.
  EXPECT_EQ(overlay.stripDrawn[0].rect.width, 30.0f) << "its own picture, not the default one";
}

TEST_F(AdsToviTest, ACacheThatCannotBeReplacedStaysWholeAsItWas) {
  const std::string cached = List("<id>1</id>");
  WriteSdkFile("Tovi.wat", cached);
  // Where the new list would be written first.
  std::filesystem::create_directory(ZentuSDK::Tools::SdkTools::PathForFile("Tovi.wat.tmp"));
  Serve(Answer(List("<id>2</id>")));
  Request();
  EXPECT_EQ(AdsTovi::gameToviManager.id, 2) << "the answer is in use";
  // The folder with the temporary name makes the write fail before Tovi.wat is touched. Version 2
  // is in use for this run, while the file still holds version 1 for the next start.
  EXPECT_EQ(ReadSdkFile("Tovi.wat"), cached);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Tovi.wat was not saved"));
}

}  // namespace
}  // namespace promotest
