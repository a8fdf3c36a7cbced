#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/ads/AdsTemplates.h"
#include "content/selfads/SelfAds.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputDevices.h"
#include "engine/input/Screen.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Resources.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/ui/ControlDirectory.h"
#include "engine/ui/UISystem.h"
#include "sdk/ads/ConsentRegion.h"
#include "sdk/ads/SdkGDPRConsentDialog.h"
#include "sdk/core/SDKConfig.h"
#include "sdk/selfads/FullCenterSelfAdsPanel.h"
#include "sdk/selfads/FullSelfAdsPanel.h"
#include "sdk/selfads/SelfAdsMgr.h"
#include "tests/sdk/core/SdkTestSupport.h"

namespace ZentuSDK::Ad::test {

// The ad network's test units, which the app's configuration uses for its interstitial and
// rewarded units.
inline constexpr const char* kInterstitialUnit = engine::AdTestUnit::kInterstitial;
inline constexpr const char* kRewardedUnit = engine::AdTestUnit::kRewarded;
inline constexpr const char* kBannerUnit = engine::AdTestUnit::kBanner;

// The SDK test set-up with what ads need around them: the simulated ad network (headless: its
// full-screen ads close by themselves after 6 s unless told otherwise), the UI on a 1280×720 screen
// with fingers injected as the input layer takes them, a preference store of its own, the content's
// templates and pictures, and a fresh SDK configuration. Web addresses are logged, not opened.
// Analytics never becomes ready here, so every event sent stays in Events(), in order.
class AdsTest : public ZentuSDK::test::SdkTest {
 protected:
  AdsTest() {
    engine::Screen::SetSize(1280, 720);
    engine::Application::SetHeadless(true);
    engine::PlayerPrefs::Open(folder.File("prefs.db"));
    engine::Random::Seed(1);
    Config::SDKConfig::Reset();
    // The region is asked once a run; every test is a run of its own.
    SdkGDPRConsentDialog::Region() = ConsentRegion();
    content::RegisterSelfAds();
    content::ads::RegisterAdsTemplates();
  }
  ~AdsTest() override {
    engine::PlayerPrefs::Close();
    engine::Resources::Clear();
    engine::Application::SetHeadless(false);
    Config::SDKConfig::Reset();
  }

  // Frames of 1/60 s for `seconds` of real time.
  void Advance(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
  // Frames until the condition holds; false after `seconds` without it.
  bool AdvanceUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  // A finger at the centre of the named control, as a player taps it, and the frames that carry
  // it out; the test fails when no finger could reach it.
  void Tap(const std::string& control) {
    const engine::ControlActions* actions = engine::ControlDirectory::FindVisible(control);
    ASSERT_NE(actions, nullptr) << control << " is not on the screen";
    const std::string blocked = actions->blockedBy ? actions->blockedBy() : std::string();
    ASSERT_EQ(blocked, "") << control;
    actions->tap();
    Frames(2);
  }
  static bool Visible(const std::string& control) { return engine::ControlDirectory::FindVisible(control) != nullptr; }

  // Where the events go once the services are ready (the SDK's start makes them so): the analytics
  // client's events file, read back by SentEvents once the frame's queue has passed them on.
  void RecordSentEvents() { engine::AnalyticsClient::DefaultInstance().SetEventsFile(folder.File("events.txt")); }
  std::vector<std::string> SentEvents() {
    Frames(2);
    std::ifstream in(folder.File("events.txt"));
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) names.push_back(line);
    return names;
  }

  // The events sent since the mark, in order.
  size_t Mark() const { return Events().size(); }
  std::vector<std::string> EventsSince(size_t mark) const {
    return {Events().begin() + static_cast<std::ptrdiff_t>(mark), Events().end()};
  }
  bool Sent(const std::string& name) const { return std::find(Events().begin(), Events().end(), name) != Events().end(); }
  int Count(const std::string& name) const { return static_cast<int>(std::count(Events().begin(), Events().end(), name)); }
  // The log lines of that level and prefix, in order.
  std::vector<std::string> Lines(const std::string& prefix, engine::LogLevel level = engine::LogLevel::Info) const {
    std::vector<std::string> lines;
    for (const auto& line : log.Lines()) {
      if (line.level == level && line.text.starts_with(prefix)) lines.push_back(line.text);
    }
    return lines;
  }
  bool Logged(const std::string& text) const { return SdkTest::Logged(engine::LogLevel::Info, text); }

  // The studio's full-screen panel and its centred one, as the self-promotion units open them.
  static const ZentuSDK::SelfAds::FullSelfAdsPanel* FullPanel() {
    const ZentuSDK::SelfAds::SelfAdsMgr* manager = ZentuSDK::SelfAds::SelfAdsMgr::Existing();
    return manager ? manager->fullSelfAdsPanel(false) : nullptr;
  }
  static bool FullPanelShown() { return FullPanel() && FullPanel()->shown(); }
  static bool CentrePanelShown() {
    const ZentuSDK::SelfAds::SelfAdsMgr* manager = ZentuSDK::SelfAds::SelfAdsMgr::Existing();
    const ZentuSDK::SelfAds::FullCenterSelfAdsPanel* panel = manager ? manager->fullCenterSelfAdsPanel(false) : nullptr;
    return panel && panel->shown();
  }

  // What the network knows of a unit id: its state, latest extras, loads and shows.
  nlohmann::json Unit(const std::string& unitId) const { return network.Report()["units"].value(unitId, nlohmann::json()); }

  engine::InputDevices& devices =
      engine.AddSystem<engine::InputDevices>(engine::InputDevices::Options{.platformEvents = false});
  engine::UISystem& ui = engine.AddSystem<engine::UISystem>();
  engine::SimulatedAdNetwork& network =
      engine.AddSystem<engine::SimulatedAdNetwork>(engine::SimulatedAdNetwork::Options{.headless = true});
};

}  // namespace ZentuSDK::Ad::test
