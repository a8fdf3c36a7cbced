/*
 * Runs ad objects against the simulated network inside a real engine, one fixed-length frame at a
 * time, and compares what their listeners heard with the expected callbacks, their order and often
 * their times. Callbacks fire on the network's own thread; RecordedAd turns them into strings
 * there and passes them through the network's executor, so that the tests read the results on the
 * main thread. Nothing advances unless a test runs frames, so waiting means calling Frame, Seconds
 * or RunUntil. Behaviour is steered by string settings under "adnet.", which outlive an engine
 * restart and are cleared when a test's fixture is destroyed. The last test stands apart: it
 * starts a headless run and reads the report that comes back.
 */
#include "engine/services/SimulatedAdNetwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StateReport.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevices.h"
#include "engine/input/Key.h"
#include "engine/input/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ControlDirectory.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/support/LuProcess.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// The step of every simulated frame. Durations in the tests are turned into a whole number of
// these, so 0.5 s is 30 frames and 7 s is 420.
constexpr double kFrame = 1.0 / 60.0;

enum class AdKind { Banner, Interstitial, Rewarded };

// A callback as the main thread saw it: what it said, and when.
struct Seen {
  std::string what;
  // Frame and time are taken when the executor's action runs on the main thread, not when the
  // listener fires; deliveredInFrame holds the latter.
  int64_t frame = 0;
  double time = 0.0;
  bool operator==(const Seen&) const = default;
};

// An engine with the input layer, the UI and the simulated network on a 1280×720 screen.
struct AdWorld {
  // Members are built in the order they are declared, not in the order of this list: the engine
  // first, then the input devices, the UI and last the network. AddSystem needs the engine to
  // exist already, so engine must stay the first member.
  explicit AdWorld(bool headless) : network(engine.AddSystem<SimulatedAdNetwork>(SimulatedAdNetwork::Options{.headless = headless})) {}

  Engine engine;
  InputDevices& devices = engine.AddSystem<InputDevices>(InputDevices::Options{.platformEvents = false});
  UISystem& ui = engine.AddSystem<UISystem>();
  SimulatedAdNetwork& network;
};

// One ad object of any kind, with every callback recorded: each listener notes the thread it runs
// on and hands what it heard to the main thread through the network's executor.
class RecordedAd {
 public:
  // The listeners registered here capture this, so the object has to stay at one address for as
  // long as callbacks can arrive. Collections therefore hold it through unique_ptr, as Session
  // does.
  RecordedAd(SimulatedAdNetwork& network, AdKind kind, const std::string& unitId,
             AdPosition position = AdPosition::Bottom)
      : network_(network) {
    switch (kind) {
      case AdKind::Banner: banner_ = network.CreateBannerView(unitId, AdSize::Banner(), position); break;
      case AdKind::Interstitial: fullScreen_ = network.CreateInterstitialAd(unitId); break;
      case AdKind::Rewarded: fullScreen_ = network.CreateRewardedAd(unitId); break;
    }
    AdEvents& e = object().events();
    Hear(e.loaded, [] { return std::string("loaded"); });
    Hear(e.failedToLoad, [](const AdError& error) { return "failedToLoad " + std::to_string(error.code) + " " + error.message; });
    Hear(e.opening, [] { return std::string("opening"); });
    Hear(e.closed, [] { return std::string("closed"); });
    Hear(e.failedToShow, [](const AdError& error) { return "failedToShow " + std::to_string(error.code) + " " + error.message; });
    Hear(e.impressionRecorded, [] { return std::string("impression"); });
    Hear(e.paid, [](const AdValue& v) { return "paid " + std::to_string(v.valueMicros) + " " + v.currencyCode; });
    Hear(e.userEarnedReward, [](const AdReward& r) { return "reward " + r.type + " " + std::to_string(static_cast<int>(r.amount)); });
  }

  // The constructor fills exactly one of banner_ and fullScreen_, and the other stays null. This
  // picks whichever exists, while banner() and fullScreen() dereference theirs unchecked and are
  // for callers that know the kind.
  AdObject& object() const { return banner_ ? static_cast<AdObject&>(*banner_) : *fullScreen_; }
  BannerView& banner() const { return *banner_; }
  FullScreenAd& fullScreen() const { return *fullScreen_; }
  void Load(const AdRequest& request = {}) {
    if (banner_) banner_->LoadAd(request);
    else fullScreen_->Load(request);
  }
  void Show() {
    if (banner_) banner_->Show();
    else fullScreen_->Show();
  }
  // False for a banner whatever its state, since it has no full-screen ad. Tests that write "if
  // loaded, show" thereby leave banners to appear by themselves.
  bool IsLoaded() const { return fullScreen_ && fullScreen_->IsLoaded(); }

  std::vector<std::string> Heard() const {
    std::vector<std::string> names;
    for (const Seen& s : seen) names.push_back(s.what);
    return names;
  }
  bool Heard(const std::string& what) const {
    for (const Seen& s : seen) {
      if (s.what == what) return true;
    }
    return false;
  }

  // Filled by actions the executor runs, so an entry turns up once a frame has passed the callback
  // on, not at the moment of a Load or Show call.
  std::vector<Seen> seen;
  // Callbacks that ran on a thread other than the network's, and executor actions that ran off
  // the main thread: both must stay 0.
  std::atomic<int> callbacksOffTheNetworkThread{0};
  int actionsOffTheMainThread = 0;
  // The frame each callback ran in on the network's thread, in order.
  std::vector<int64_t> deliveredInFrame;

 private:
  // Args comes from the signal's own type, so one template serves listeners with and without a
  // payload. The describe function must accept those same arguments and return a string.
  template <class... Args, class Describe>
  void Hear(Signal<Args...>& signal, Describe describe) {
    signal.AddListener([this, describe](Args... args) {
      if (std::this_thread::get_id() != network_.callbackThread()) ++callbacksOffTheNetworkThread;
      deliveredInFrame.push_back(Time::FrameCount());
      // The payload is turned into a string here, on the network's thread, so the action queued
      // below carries its own copy and holds no reference to an argument that ends with the
      // callback.
      const std::string what = describe(args...);
      const std::thread::id main = mainThread_;
      // The action also captures this, so the recorder must still exist when the executor gets
      // round to it.
      network_.RunOnMainThread([this, what, main] {
        if (std::this_thread::get_id() != main) ++actionsOffTheMainThread;
        seen.push_back({what, Time::FrameCount(), Time::RealtimeSinceStartup()});
      });
    });
  }

  SimulatedAdNetwork& network_;
  // Taken when the object is built, which makes the constructing thread the one that counts as
  // main. Build a RecordedAd on the test's thread, or actionsOffTheMainThread will count correct
  // actions as wrong.
  const std::thread::id mainThread_ = std::this_thread::get_id();
  std::unique_ptr<BannerView> banner_;
  std::unique_ptr<FullScreenAd> fullScreen_;
};

class AdNetworkTest : public testing::Test {
 protected:
  AdNetworkTest() { Screen::SetSize(1280, 720); }
  // Settings are shared by the whole process, so without this the values one test sets would reach
  // the next. Restart does not clear them: in a loop over cases a value stays until it is set
  // again.
  ~AdNetworkTest() override { Settings::Clear(); }

  // A fresh engine and network, as a new session would have.
  void Restart(bool headless = true) {
    // The old world goes first. The assignment alone would build the new engine while the old one
    // was still alive, and lookups such as Engine::Current() and AdNetwork::Current() expect a
    // single current one.
    world_.reset();
    world_ = std::make_unique<AdWorld>(headless);
  }
  SimulatedAdNetwork& network() { return world_->network; }

  void Frame() { world_->engine.Frame(kFrame); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Seconds(double seconds) {
    // Rounding matters because a quotient such as 2.0 / kFrame may land a hair below 120, and
    // plain truncation would then lose a frame.
    for (int i = static_cast<int>(std::lround(seconds / kFrame)); i > 0; --i) Frame();
  }
  // Tests the condition before each frame, so it runs no frame at all if the condition already
  // holds and stops right after the frame that makes it true. When the time runs out it returns
  // the result of one last check.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int i = static_cast<int>(std::lround(seconds / kFrame)); i > 0 && !done(); --i) Frame();
    return done();
  }
  static bool Visible(const std::string& control) { return ControlDirectory::FindVisible(control) != nullptr; }
  // A finger on the control, acting in the next frame.
  void Tap(const std::string& control) {
    const ControlActions* actions = ControlDirectory::FindVisible(control);
    // A failed ASSERT leaves this helper but not the test that called it. The test carries on
    // without the tap or its frame, so later failures may only be consequences of this one.
    ASSERT_NE(actions, nullptr) << control;
    actions->tap();
    Frame();
  }
  void PressEscape() {
    // Press and release get a frame each, so the key is seen held in the first and is up again
    // before the test goes on. A call therefore advances time by two frames.
    Input::InjectKey(Key::Escape, true);
    Frame();
    Input::InjectKey(Key::Escape, false);
    Frame();
  }
  static GameObject* Find(const std::string& name) {
    for (GameObject* o : Engine::Current().Objects()) {
      // Inactive objects are passed over, so null means "not on screen" as well as "does not
      // exist". If several active objects share the name, the first in the engine's list wins.
      if (o->name() == name && o->activeInHierarchy()) return o;
    }
    return nullptr;
  }
  static std::string TextOf(const std::string& name) {
    GameObject* o = Find(name);
    // The placeholder covers both a missing object and one without a Text, so a comparison fails
    // with a readable value instead of dereferencing null.
    return o && o->GetComponent<Text>() ? o->GetComponent<Text>()->text : "<none>";
  }
  nlohmann::json Unit(const std::string& unitId) { return network().Report()["units"][unitId]; }

  // A session that takes every kind of step: initialisation, fills, failures, a unit that never
  // answers, reloads asked for from the network's thread, a refused show, taps on close and on a
  // banner. What it heard, with the frames.
  std::vector<std::string> Session() {
    Settings::Set("adnet.unit.fails.load", "fail:3:No fill.");
    Settings::Set("adnet.unit.silent.load", "never");
    // These settings go by unit id, and the interstitial and the banner below both use "quick", so
    // both get zero latency.
    Settings::Set("adnet.unit.quick.latencySeconds", "0");
    Settings::Set("adnet.unit.slow.latencySeconds", "2.345");
    std::vector<std::string> heard;
    network().Initialize([&](const AdInitStatus&) {
      network().RunOnMainThread([&] { heard.push_back("init @" + std::to_string(Time::FrameCount())); });
    });
    std::vector<std::unique_ptr<RecordedAd>> ads;
    ads.push_back(std::make_unique<RecordedAd>(network(), AdKind::Interstitial, "quick"));
    ads.push_back(std::make_unique<RecordedAd>(network(), AdKind::Rewarded, "slow"));
    ads.push_back(std::make_unique<RecordedAd>(network(), AdKind::Interstitial, "fails"));
    ads.push_back(std::make_unique<RecordedAd>(network(), AdKind::Rewarded, "silent"));
    ads.push_back(std::make_unique<RecordedAd>(network(), AdKind::Banner, "quick", AdPosition::Top));
    FullScreenAd& quick = ads[0]->fullScreen();
    // Runs on the network's thread, straight from the closed callback, so the interstitial is
    // reloaded without the main thread's help. That reload is what makes its second Show below
    // possible.
    quick.events().closed.AddListener([&quick] { quick.Load(AdRequest::Builder().AddExtra("npa", "1").Build()); });
    for (auto& ad : ads) ad->Load();
    Seconds(0.5);
    ads[0]->Show();
    // Long enough for the headless interstitial to close by itself and reload, and for "slow" to
    // fill after its 2.345 s.
    Seconds(7.0);
    ads[0]->Show();
    // Refused, because "quick" was shown just before and holds the screen. The refusal uses up the
    // loaded ad, which is why this unit is loaded again further down.
    ads[1]->Show();
    Seconds(1.0);
    Tap(TestAdScreen::kCloseName);
    Seconds(0.5);
    ads[1]->Load();
    // Just over the 2.345 s latency, so the reloaded rewarded ad is ready to show. The 7 s after
    // that let it pay its reward and close, leaving the banner free to be tapped.
    Seconds(2.5);
    ads[1]->Show();
    Seconds(7.0);
    Tap("btnTestAdBannerTop");
    Seconds(1.0);
    Tap(TestAdScreen::kCloseName);
    Seconds(1.0);
    for (size_t i = 0; i < ads.size(); ++i) {
      // Lines are grouped by ad index, not by time; within one ad they keep the order heard. A
      // line reads like "1 reward coins 10 @900", where the number after the @ is the frame.
      for (const Seen& seen : ads[i]->seen) heard.push_back(std::to_string(i) + " " + seen.what + " @" + std::to_string(seen.frame));
    }
    return heard;
  }

  std::unique_ptr<AdWorld> world_ = std::make_unique<AdWorld>(true);
};

TEST_F(AdNetworkTest, EveryCallbackArrivesInItsOrderForUnitsThatFillFailOrNeverAnswer) {
  // In a "fail" setting the first two colons separate the code and the message, and later ones
  // belong to the message: "fail:0:Internal error: try later" gives code 0 and "Internal error:
  // try later". With "fail:2" the message is empty, so the recorded line ends in a space.
  const struct {
    const char* name;
    AdKind kind;
    const char* load;
    std::vector<std::string> heard;
  } cases[] = {
      {"an interstitial that fills", AdKind::Interstitial, "fill",
       {"loaded", "opening", "impression", "paid 1000 USD", "closed"}},
      {"a rewarded ad that fills", AdKind::Rewarded, "fill",
       {"loaded", "opening", "impression", "paid 1000 USD", "reward coins 10", "closed"}},
      {"a banner that fills", AdKind::Banner, "fill", {"loaded", "impression", "paid 1000 USD"}},
      {"an interstitial without a fill", AdKind::Interstitial, "fail:3:No fill.", {"failedToLoad 3 No fill."}},
      {"a rewarded ad whose message holds colons", AdKind::Rewarded, "fail:0:Internal error: try later",
       {"failedToLoad 0 Internal error: try later"}},
      {"a banner without a message", AdKind::Banner, "fail:2", {"failedToLoad 2 "}},
      {"an interstitial that never answers", AdKind::Interstitial, "never", {}},
      {"a rewarded ad that never answers", AdKind::Rewarded, "never", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Settings::Set("adnet.unit.unit-a.load", c.load);
    RecordedAd ad(network(), c.kind, "unit-a");
    ad.Load();
    Seconds(3.0);
    if (ad.IsLoaded()) ad.Show();
    // Outlasts the headless ad's own closing, and gives a unit that should stay silent time to
    // break its silence.
    Seconds(10.0);
    EXPECT_EQ(ad.Heard(), c.heard);
  }
}

TEST_F(AdNetworkTest, CallbacksRunOnTheNetworksThreadAndTheMainThreadSeesThemInTheSameFrame) {
  std::atomic<int> initOffTheNetworkThread{0};
  std::optional<AdInitStatus> status;
  network().Initialize([&](const AdInitStatus& s) {
    if (std::this_thread::get_id() != network().callbackThread()) ++initOffTheNetworkThread;
    // The status is copied into the action because the reference handed to the callback need not
    // outlive it.
    network().RunOnMainThread([&status, s] { status = s; });
  });
  RecordedAd rewarded(network(), AdKind::Rewarded, "unit-r");
  RecordedAd banner(network(), AdKind::Banner, "unit-b");
  rewarded.Load();
  banner.Load();
  ASSERT_TRUE(RunUntil([&] { return rewarded.IsLoaded(); }, 3.0));
  rewarded.Show();
  Seconds(8.0);

  EXPECT_NE(network().callbackThread(), std::this_thread::get_id());
  EXPECT_EQ(initOffTheNetworkThread, 0);
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(status->adapters.begin()->second.ready);
  for (const RecordedAd* ad : {&rewarded, &banner}) {
    EXPECT_EQ(ad->callbacksOffTheNetworkThread, 0);
    EXPECT_EQ(ad->actionsOffTheMainThread, 0);
    ASSERT_FALSE(ad->seen.empty());
    // Both lists grow by one per callback in the same order, so equal sizes let the loop compare
    // them by index. An action still waiting in the executor would show up here as a shorter seen.
    ASSERT_EQ(ad->seen.size(), ad->deliveredInFrame.size());
    for (size_t i = 0; i < ad->seen.size(); ++i) {
      SCOPED_TRACE(ad->seen[i].what);
      // The executor has to run its actions after the callbacks of a frame and before that frame
      // ends; one frame's delay would make these numbers differ by 1.
      EXPECT_EQ(ad->seen[i].frame, ad->deliveredInFrame[i]);
    }
  }
}

TEST_F(AdNetworkTest, ARequestsExtrasReachTheNetworkAndTheReportKeepsTheLatest) {
  RecordedAd ad(network(), AdKind::Interstitial, AdTestUnit::kInterstitial);
  // The same key is given twice on purpose: the later value replaces the earlier, so the report
  // holds a single "npa" with "1".
  ad.Load(AdRequest::Builder().AddExtra("npa", "0").AddExtra("npa", "1").Build());
  Frame();
  nlohmann::json unit = Unit(AdTestUnit::kInterstitial);
  EXPECT_EQ(unit["extras"], nlohmann::json({{"npa", "1"}}));
  EXPECT_EQ(unit["kind"], "interstitial");
  EXPECT_EQ(unit["loads"], 1);

  ad.Load(AdRequest::Builder().Build());
  Frame();
  unit = Unit(AdTestUnit::kInterstitial);
  // A request without extras empties the recorded ones instead of leaving those of the request
  // before, while the load count carries on.
  EXPECT_EQ(unit["extras"], nlohmann::json::object());
  EXPECT_EQ(unit["loads"], 2);
  // Through the engine's report, as --report writes it.
  EXPECT_EQ(StateReport::Build()["adNetwork"]["units"][AdTestUnit::kInterstitial]["loads"], 2);
}

TEST_F(AdNetworkTest, ItsDelaysRunOnTheEnginesRealTimeEvenWhileTheGameIsPaused) {
  for (const float timeScale : {1.0f, 0.0f}) {
    SCOPED_TRACE(timeScale);
    // Real time starts from zero again with the new engine, so the times expected below are
    // absolute in both passes.
    Restart();
    Time::SetTimeScale(timeScale);
    Settings::Set("adnet.initSeconds", "1.5");
    Settings::Set("adnet.default.latencySeconds", "2");
    Settings::Set("adnet.default.impressionSeconds", "0.5");
    Settings::Set("adnet.default.rewardSeconds", "3");
    Settings::Set("adnet.default.closeSeconds", "4");
    std::optional<double> readyAt;
    network().Initialize([&](const AdInitStatus&) {
      network().RunOnMainThread([&] { readyAt = Time::RealtimeSinceStartup(); });
    });
    RecordedAd ad(network(), AdKind::Rewarded, "unit-r");
    ad.Load();
    ASSERT_TRUE(RunUntil([&] { return ad.IsLoaded(); }, 5.0));
    ad.Show();
    Seconds(6.0);

    // Each step comes at the start of the first frame at or after its time.
    ASSERT_TRUE(readyAt.has_value());
    EXPECT_NEAR(*readyAt, 1.5, 1e-9);
    const double openedAt = 2.0 + kFrame;  // shown after the loaded frame: it opens in the next one
    // With these settings the ad loads at 2 s (frame 120) and opens in frame 121. Impression,
    // reward and close are counted from the opening, not from the load, so the close is due at 4 s
    // plus 2 s plus one frame.
    const std::vector<std::pair<std::string, double>> expected = {
        {"loaded", 2.0},           {"opening", openedAt},        {"impression", openedAt + 0.5},
        {"paid 1000 USD", openedAt + 0.5}, {"reward coins 10", openedAt + 3.0}, {"closed", openedAt + 4.0}};
    ASSERT_EQ(ad.seen.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(expected[i].first);
      EXPECT_EQ(ad.seen[i].what, expected[i].first);
      // Adding up 1/60 s steps drifts slightly, so the lower bound allows a hair less than the due
      // time. The upper bound is tightened by the same amount, so that a callback one whole frame
      // late fails even if drift makes it look early.
      EXPECT_GE(ad.seen[i].time, expected[i].second - 1e-9);
      EXPECT_LT(ad.seen[i].time, expected[i].second + kFrame - 1e-9);
    }
    // Shows that the pause was real: with a time scale of 0 game time never left zero, although
    // the ad ran its full course.
    EXPECT_EQ(Time::ElapsedTime(), timeScale == 0.0f ? 0.0 : Time::RealtimeSinceStartup());
  }
}

TEST_F(AdNetworkTest, TwoIdenticalHeadlessSessionsSeeTheSameCallbacksInTheSameFrames) {
  std::vector<std::vector<std::string>> sessions;
  for (int i = 0; i < 2; ++i) {
    Restart();
    sessions.push_back(Session());
  }
  // The strings include frame numbers, so a callback that slips by a single frame between the runs
  // breaks the equality, not just a changed order.
  EXPECT_EQ(sessions[0], sessions[1]);
  const auto has = [&](const std::string& start) {
    return std::any_of(sessions[0].begin(), sessions[0].end(), [&](const std::string& line) { return line.starts_with(start); });
  };
  // The session did what it meant to.
  for (const char* start : {"init @", "0 closed", "1 failedToShow 2", "1 reward coins 10", "2 failedToLoad 3",
                            "4 opening", "4 closed"}) {
    EXPECT_TRUE(has(start)) << start;
  }
  // Index 3 is the unit set to "never", so no line may begin with it.
  EXPECT_FALSE(has("3 "));
}

TEST_F(AdNetworkTest, ARewardedAdPaysOnlyOnceItsCountdownHasRunOut) {
  // The countdown shows whole seconds rounded up: 0.5 s into a 5 s wait 4.5 s remain and it reads
  // 5, and at 4.9 s the last 0.1 s still reads 1. In the final case the close and the reward fall
  // due together, and the reward must still be paid, ahead of "closed".
  const struct {
    const char* name;
    const char* closeSeconds;
    std::optional<double> tapAt;  // seconds after it opened
    const char* countdownAtTap;
    bool impression;  // counted after 1 s
    bool paid;
  } cases[] = {
      {"closed by the player before its impression", "never", 0.5, "Reward in 5 s", false, false},
      {"closed by the player during the countdown", "never", 2.0, "Reward in 3 s", true, false},
      {"closed by the player just before its end", "never", 4.9, "Reward in 1 s", true, false},
      {"closed by the player after it", "never", 5.5, "Reward earned", true, true},
      {"closing by itself before the countdown ends", "3", std::nullopt, "", true, false},
      {"closing by itself as the countdown ends", "5", std::nullopt, "", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Settings::Set("adnet.default.latencySeconds", "0");
    Settings::Set("adnet.default.rewardSeconds", "5");
    Settings::Set("adnet.default.closeSeconds", c.closeSeconds);
    RecordedAd ad(network(), AdKind::Rewarded, "unit-r");
    ad.Load();
    Frame();
    ad.Show();
    // Opens the ad. The tap times below count from this frame, not from the Show call.
    Frame();
    ASSERT_TRUE(ad.Heard("opening"));
    EXPECT_EQ(TextOf("txtTestAdCountdown"), "Reward in 5 s");
    if (c.tapAt) {
      Seconds(*c.tapAt);
      EXPECT_EQ(TextOf("txtTestAdCountdown"), c.countdownAtTap);
      Tap(TestAdScreen::kCloseName);
    }
    // Covers the cases that close by themselves, and would also catch a reward paid late, after
    // the player had closed the ad.
    Seconds(8.0);
    const std::vector<std::string> heard = ad.Heard();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), "closed");
    EXPECT_EQ(ad.Heard("impression"), c.impression);
    EXPECT_EQ(ad.Heard("reward coins 10"), c.paid);
    EXPECT_FALSE(Visible(TestAdScreen::kCloseName));
  }
}

TEST_F(AdNetworkTest, TheCloseControlIsReachedByNameOrByEscapeAndNothingUnderTheAdCanBePressed) {
  const struct {
    const char* name;
    bool byEscape;
  } cases[] = {{"a tap on btnTestAdClose", false}, {"Escape, the phone's back key", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A windowed network does not close the ad on its own, which the 60 s wait below relies on.
    Restart(/*headless=*/false);
    // A control of the game under the ad.
    GameObject* canvas = GameObject::Create("GameCanvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* play = GameObject::Create("btnPlay", canvas->transform());
    play->AddComponent<RectTransform>()->sizeDelta = {200.0f, 100.0f};
    play->AddComponent<Image>();
    int plays = 0;
    play->AddComponent<Button>()->onClick.AddListener([&] { ++plays; });

    RecordedAd ad(network(), AdKind::Interstitial, "unit-i");
    ad.Load();
    ASSERT_TRUE(RunUntil([&] { return ad.IsLoaded(); }, 3.0));
    EXPECT_FALSE(Visible(TestAdScreen::kCloseName));
    ad.Show();
    Frame();
    EXPECT_EQ(TextOf("txtTestAdBadge"), "Test Ad");
    EXPECT_EQ(TextOf("txtTestAdKind"), "Interstitial");
    // In a window the ad waits for the player.
    Seconds(60.0);
    EXPECT_EQ(ad.Heard(), (std::vector<std::string>{"loaded", "opening", "impression", "paid 1000 USD"}));
    ASSERT_TRUE(Visible(TestAdScreen::kCloseName));
    // The button under the ad is still found as visible; a non-empty blockedBy is what marks it as
    // covered. A test that looked at visibility alone would miss the difference.
    EXPECT_NE(ControlDirectory::FindVisible("btnPlay")->blockedBy(), "");
    ControlDirectory::FindVisible("btnPlay")->tap();
    // Gives a tap that wrongly got through time to reach onClick before the count is checked.
    Frames(2);
    EXPECT_EQ(plays, 0);

    if (c.byEscape) {
      PressEscape();
    } else {
      Tap(TestAdScreen::kCloseName);
      // PressEscape runs two frames and Tap one, so this extra frame gives both ways of closing
      // the same time to deliver "closed".
      Frame();
    }
    EXPECT_EQ(ad.Heard().back(), "closed");
    EXPECT_FALSE(Visible(TestAdScreen::kCloseName));
    EXPECT_EQ(Find("TestAdScreen"), nullptr);
    EXPECT_EQ(ControlDirectory::FindVisible("btnPlay")->blockedBy(), "");
    // The same button now works, so the zero count earlier came from the ad covering it and not
    // from a button that could not be pressed.
    Tap("btnPlay");
    Frame();
    EXPECT_EQ(plays, 1);
  }
}

TEST_F(AdNetworkTest, TheTestAdFitsLandscapeAndPortraitScreens) {
  const struct {
    int width;
    int height;
  } screens[] = {{1280, 720}, {1920, 1080}, {720, 1280}, {1080, 2400}};
  for (const auto& screen : screens) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    Restart();
    Screen::SetSize(screen.width, screen.height);
    Settings::Set("adnet.default.latencySeconds", "0");
    RecordedAd ad(network(), AdKind::Rewarded, "unit-r");
    ad.Load();
    Frame();
    ad.Show();
    Frames(2);
    // The margins are checked in canvas units, not pixels, so the same 24 units apply to every
    // screen size in the table.
    const Vector2 canvas = Find("TestAds")->GetComponent<Canvas>()->size();
    for (const char* part : {"TestAdCard", "txtTestAdBadge", "txtTestAdCountdown", TestAdScreen::kCloseName}) {
      SCOPED_TRACE(part);
      ASSERT_NE(Find(part), nullptr);
      const RectTransform* rect = Find(part)->GetComponent<RectTransform>();
      const Vector2 center = rect->canvasCenter();
      const Vector2 half = rect->size() * 0.5f;
      // Centre minus and plus half the size give the edges of a part. Each must keep 24 units from
      // the canvas border, with 1e-3 allowed for float rounding.
      EXPECT_GE(center.x - half.x, 24.0f - 1e-3f);
      EXPECT_LE(center.x + half.x, canvas.x - 24.0f + 1e-3f);
      EXPECT_GE(center.y - half.y, 24.0f - 1e-3f);
      EXPECT_LE(center.y + half.y, canvas.y - 24.0f + 1e-3f);
    }
  }
  // Screen size is not part of the world that Restart replaces, so the last portrait size would
  // otherwise remain. The fixture's constructor sets it again as well, which covers an early exit
  // through an ASSERT.
  Screen::SetSize(1280, 720);
}

TEST_F(AdNetworkTest, AShowThatCannotOpenFailsToShowWithItsReason) {
  const struct {
    const char* name;
    const char* show;
    bool loadFirst;
    bool anotherShowing;
    std::string heard;
  } cases[] = {
      {"nothing loaded", "open", false, false, "failedToShow 1 The ad is not loaded."},
      {"the unit refuses to show", "fail:7:Ad expired.", true, false, "failedToShow 7 Ad expired."},
      {"another full-screen ad is up", "open", true, true, "failedToShow 2 Another full-screen ad is showing."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Settings::Set("adnet.unit.unit-i.show", c.show);
    RecordedAd other(network(), AdKind::Rewarded, "unit-other");
    RecordedAd ad(network(), AdKind::Interstitial, "unit-i");
    if (c.loadFirst) ad.Load();
    if (c.anotherShowing) other.Load();
    Seconds(2.0);
    if (c.anotherShowing) {
      other.Show();
      Frame();
    }
    ad.Show();
    // Checked before any frame runs: Show gives up the loaded ad at once, even when it is going to
    // fail, and the reason is heard in the next frame.
    EXPECT_FALSE(ad.IsLoaded());
    Frame();
    ASSERT_FALSE(ad.seen.empty());
    EXPECT_EQ(ad.seen.back().what, c.heard);
    EXPECT_FALSE(ad.Heard("opening"));
    EXPECT_EQ(Unit("unit-i")["state"], "idle");
    // A refused show is counted too.
    EXPECT_EQ(Unit("unit-i")["shows"], 1);
    // A failed show used the ad up: the next one loads anew.
    ad.Show();
    Frame();
    EXPECT_EQ(ad.seen.back().what, "failedToShow 1 The ad is not loaded.");
  }
}

TEST_F(AdNetworkTest, InitialisationCompletesAfterItsDelayOrNever) {
  // An unset value and one that is not a number ("soon") both fall back to 0.5 s. With "0" the
  // answer still needs a frame to arrive in, hence the max with kFrame below: 1/60 s, not 0.
  const struct {
    const char* setting;
    std::optional<double> readyAt;
  } cases[] = {{nullptr, 0.5}, {"0", 0.0}, {"2.5", 2.5}, {"never", std::nullopt}, {"soon", 0.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting ? c.setting : "(unset)");
    Restart();
    // Restart keeps settings, so the unset case needs them wiped to be truly unset.
    Settings::Clear();
    if (c.setting) Settings::Set("adnet.initSeconds", c.setting);
    std::vector<double> answered;
    const auto initialize = [&] {
      network().Initialize([&](const AdInitStatus&) {
        network().RunOnMainThread([&] { answered.push_back(Time::RealtimeSinceStartup()); });
      });
    };
    initialize();
    initialize();  // while it is under way: answered with the first
    // Far beyond every delay in the table, so that silence under "never" means more than a slow
    // answer.
    Seconds(40.0);
    EXPECT_EQ(network().Report()["initialised"], c.readyAt.has_value());
    if (!c.readyAt) {
      EXPECT_TRUE(answered.empty());
      continue;
    }
    ASSERT_EQ(answered.size(), 2u);
    EXPECT_NEAR(answered[0], std::max(*c.readyAt, kFrame), 1e-9);
    EXPECT_EQ(answered[1], answered[0]);
    // Once ready, a later call is answered at the start of the next frame.
    const double askedAt = Time::RealtimeSinceStartup();
    initialize();
    Frame();
    ASSERT_EQ(answered.size(), 3u);
    EXPECT_NEAR(answered[2], askedAt + kFrame, 1e-9);
  }
}

TEST_F(AdNetworkTest, ABannerShowsWhereItsPositionSaysOnceLoadedAndCountsOneImpressionALoad) {
  // A 640×100 strip flush with an edge has its centre half its size away: 720 - 50 = 670 at the
  // top, 50 at the bottom, 320 at the left and 1280 - 320 = 960 at the right. Y grows upwards.
  const struct {
    AdPosition position;
    Vector2 center;  // canvas units of the 1280×720 reference; a 320×50 banner is 640×100 of them
  } cases[] = {
      {AdPosition::Top, {640.0f, 670.0f}},       {AdPosition::Bottom, {640.0f, 50.0f}},
      {AdPosition::TopLeft, {320.0f, 670.0f}},   {AdPosition::TopRight, {960.0f, 670.0f}},
      {AdPosition::BottomLeft, {320.0f, 50.0f}}, {AdPosition::BottomRight, {960.0f, 50.0f}},
      {AdPosition::Center, {640.0f, 360.0f}},
  };
  for (const auto& c : cases) {
    const std::string control = TestAdScreen::kBannerPrefix + std::string(Name(c.position));
    SCOPED_TRACE(control);
    Restart();
    RecordedAd ad(network(), AdKind::Banner, AdTestUnit::kBanner, c.position);
    ad.Load();
    // Still inside the default latency, so the banner is loading and nothing may be on screen yet.
    Seconds(0.5);
    EXPECT_FALSE(Visible(control));
    EXPECT_EQ(Unit(AdTestUnit::kBanner)["state"], "loading");
    Seconds(1.0);
    ASSERT_TRUE(Visible(control));
    EXPECT_EQ(Unit(AdTestUnit::kBanner)["state"], "showing");
    const RectTransform* strip = Find(control)->GetComponent<RectTransform>();
    EXPECT_NEAR(strip->canvasCenter().x, c.center.x, 1e-3);
    EXPECT_NEAR(strip->canvasCenter().y, c.center.y, 1e-3);
    EXPECT_EQ(strip->size(), Vector2(640.0f, 100.0f));
    EXPECT_EQ(TextOf("txtTestAd"), "Test Ad  320x50");

    ad.banner().Hide();
    Frame();
    EXPECT_FALSE(Visible(control));
    EXPECT_EQ(Unit(AdTestUnit::kBanner)["state"], "loaded");
    ad.Show();
    Seconds(2.0);
    EXPECT_TRUE(Visible(control));
    // Hiding and showing again brings no second impression for the same load. The new Load that
    // follows does earn one, and a banner may ask for it while it is showing, unlike a full-screen
    // ad.
    EXPECT_EQ(ad.Heard(), (std::vector<std::string>{"loaded", "impression", "paid 1000 USD"}));
    ad.Load();
    Seconds(3.0);
    EXPECT_EQ(ad.Heard(), (std::vector<std::string>{"loaded", "impression", "paid 1000 USD", "loaded", "impression",
                                                     "paid 1000 USD"}));
  }
}

TEST_F(AdNetworkTest, ABannerHiddenBeforeItsImpressionCountsItWhenShownAgain) {
  Settings::Set("adnet.default.latencySeconds", "0");
  RecordedAd ad(network(), AdKind::Banner, "unit-b");
  // Hidden before it has loaded: the load still completes, but the banner does not put itself on
  // screen.
  ad.banner().Hide();
  ad.Load();
  Seconds(5.0);
  EXPECT_EQ(ad.Heard(), std::vector<std::string>{"loaded"});
  EXPECT_FALSE(Visible("btnTestAdBannerBottom"));
  ad.Show();
  // Too short for an impression, and the 5 s hidden afterwards must not count towards one.
  Seconds(0.5);
  ad.banner().Hide();
  Seconds(5.0);
  EXPECT_EQ(ad.Heard(), std::vector<std::string>{"loaded"});
  ad.Show();
  Seconds(1.0);
  EXPECT_EQ(ad.Heard(), (std::vector<std::string>{"loaded", "impression", "paid 1000 USD"}));
}

TEST_F(AdNetworkTest, ATappedBannerOpensItsPageUntilThePlayerClosesIt) {
  RecordedAd ad(network(), AdKind::Banner, "unit-b", AdPosition::Top);
  ad.Load();
  Seconds(2.0);
  Tap("btnTestAdBannerTop");
  Frame();
  EXPECT_EQ(ad.Heard().back(), "opening");
  EXPECT_EQ(TextOf("txtTestAdKind"), "Banner");
  // The page stays, headless too, until closed; the banner cannot be tapped through it.
  Seconds(30.0);
  // The banner stays visible under its own page but is blocked by it, so the tap that follows has
  // to go to the page's close control.
  EXPECT_NE(ControlDirectory::FindVisible("btnTestAdBannerTop")->blockedBy(), "");
  Tap(TestAdScreen::kCloseName);
  Frame();
  EXPECT_EQ(ad.Heard(), (std::vector<std::string>{"loaded", "impression", "paid 1000 USD", "opening", "closed"}));
  EXPECT_TRUE(Visible("btnTestAdBannerTop"));
  EXPECT_FALSE(Visible(TestAdScreen::kCloseName));
}

TEST_F(AdNetworkTest, ADestroyedAdHearsNothingMoreAndLeavesTheScreen) {
  const struct {
    const char* name;
    AdKind kind;
    double destroyAt;
    std::vector<std::string> heard;
  } cases[] = {
      {"an interstitial while it loads", AdKind::Interstitial, 0.5, {}},
      {"an interstitial while it shows", AdKind::Interstitial, 2.0, {"loaded", "opening"}},
      {"a banner on screen", AdKind::Banner, 1.5, {"loaded"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    auto ad = std::make_unique<RecordedAd>(network(), c.kind, "unit-x");
    ad->Load();
    // Splits the wait around the show: for 2.0 s it runs 1.0 s, shows the ad, then runs 1.0 s
    // more. For 0.5 s the second part is zero and the ad is not yet loaded, so it is never shown.
    // The banner needs no Show to be on screen.
    Seconds(std::min(c.destroyAt, 1.0));
    if (ad->IsLoaded()) ad->Show();
    Seconds(c.destroyAt - std::min(c.destroyAt, 1.0));
    ad->object().Destroy();
    // Long enough for any callback still pending at Destroy to have come due.
    Seconds(10.0);
    EXPECT_EQ(ad->Heard(), c.heard);
    EXPECT_EQ(Find("TestAdScreen"), nullptr);
    EXPECT_FALSE(Visible("btnTestAdBannerBottom"));
    EXPECT_EQ(Unit("unit-x")["state"], "destroyed");
    // An object may outlive its network: it asks for nothing then.
    EXPECT_EQ(AdNetwork::Current(), &network());
    // From here on the ad has no network. RecordedAd uses its reference to it only inside
    // listeners, so Load and Show below must neither fire one nor crash; reaching the end of the
    // pass is the check.
    world_.reset();
    EXPECT_EQ(AdNetwork::Current(), nullptr);
    ad->Load();
    ad->Show();
  }
}

TEST_F(AdNetworkTest, AnAdDestroyedByItsOwnCallbackHearsNoMoreOfItsBatch) {
  Settings::Set("adnet.default.latencySeconds", "0");
  // With no delay the impression falls due together with the opening, so both are in one batch
  // when the first listener destroys the ad.
  Settings::Set("adnet.default.impressionSeconds", "0");
  std::unique_ptr<InterstitialAd> ad = network().CreateInterstitialAd("unit-i");
  std::vector<std::string> heard;
  // Uses a bare ad instead of RecordedAd because Destroy has to run inside the callback itself.
  // Sent through the executor, it would come after the batch had been delivered.
  ad->events().opening.AddListener([&] {
    heard.push_back("opening");
    ad->Destroy();
  });
  ad->events().impressionRecorded.AddListener([&] { heard.push_back("impression"); });
  ad->Load(AdRequest());
  Frame();
  ad->Show();
  Seconds(2.0);
  EXPECT_EQ(heard, std::vector<std::string>{"opening"});
  EXPECT_EQ(Find("TestAdScreen"), nullptr);
}

TEST_F(AdNetworkTest, TheReportFollowsTheLatestAdObjectOfEachUnit) {
  Settings::Set("adnet.unit.unit-f.load", "fail:3:No fill.");
  RecordedAd failing(network(), AdKind::Rewarded, "unit-f");
  RecordedAd ad(network(), AdKind::Interstitial, "unit-i");
  const auto states = [&] {
    const nlohmann::json units = network().Report()["units"];
    return std::vector<std::string>{units["unit-f"]["state"], units["unit-i"]["state"]};
  };
  // Creating the objects is enough to list their units, as "idle". The snapshots straight after
  // Load and Show run no frame in between, so these states change within the call.
  std::vector<std::vector<std::string>> seen{states()};
  failing.Load();
  ad.Load();
  seen.push_back(states());
  Seconds(1.0);
  seen.push_back(states());
  ad.Show();
  seen.push_back(states());
  Seconds(7.0);
  seen.push_back(states());
  // A second object of the same unit id takes over its line.
  RecordedAd second(network(), AdKind::Interstitial, "unit-i");
  seen.push_back(states());
  EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{{"idle", "idle"},
                                                          {"loading", "loading"},
                                                          {"failed", "loaded"},
                                                          {"failed", "showing"},
                                                          {"failed", "closed"},
                                                          {"failed", "idle"}}));
  // The state is that of the newest object, but the counters belong to the unit: the second object
  // is idle while the first one's load and show remain counted.
  EXPECT_EQ(network().Report()["units"]["unit-i"]["loads"], 1);
  EXPECT_EQ(network().Report()["units"]["unit-i"]["shows"], 1);
}

TEST_F(AdNetworkTest, ALoadDuringItsOwnShowFailsAndTheShowGoesOn) {
  Settings::Set("adnet.default.latencySeconds", "0");
  RecordedAd ad(network(), AdKind::Interstitial, "unit-i");
  ad.Load();
  Frame();
  ad.Show();
  Frame();
  // Refused with code 2 while the show goes on: impression, payment and close still arrive after
  // the failure.
  ad.Load();
  Seconds(10.0);
  EXPECT_EQ(ad.Heard(), (std::vector<std::string>{"loaded", "opening",
                                                   "failedToLoad 2 The ad is showing; load again once it has closed.",
                                                   "impression", "paid 1000 USD", "closed"}));
}

// Uses no fixture, so no engine or network is created in the test itself; the result is judged by
// the run's exit code and its report. The network has its entry in the report even when no ad was
// asked for, with units as an empty object, not null.
TEST(AdNetworkReport, AHeadlessRunReportsTheNetworkUninitialisedWhileNothingAsksForAds) {
  TempDir dir;
  const LuRun run = RunHeadless(dir.path().string(), {"--seconds", "1"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.report["adNetwork"], nlohmann::json::parse(R"({"initialised": false, "units": {}})"));
}

}  // namespace
}  // namespace engine
