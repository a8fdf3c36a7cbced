#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/selfads/SelfAds.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevices.h"
#include "engine/input/Screen.h"
#include "engine/platform/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "sdk/core/ADType.h"
#include "sdk/selfads/SelfAdsMgr.h"
#include "sdk/tools/FileMgr.h"
#include "sdk/tools/SdkTools.h"
#include "tests/sdk/core/SdkTestSupport.h"

namespace ZentuSDK::SelfAds::test {

// One game of a catalogue document.
struct Game {
  std::string name;
  std::string package;
  std::string weight;
  std::string icon = {};
  std::string iconUrl = {};
  std::string image = {};
  std::string imageUrl = {};
};

// A catalogue document of these games; `version` empty leaves the Version element out.
inline std::string Catalogue(const std::vector<Game>& games, const std::string& version = "1") {
  std::string xml = "<GamesConfig>";
  if (!version.empty()) xml += "<Version>" + version + "</Version>";
  xml += "<Games>";
  for (const Game& g : games) {
    xml += "<Game><Name>" + g.name + "</Name><Pacakge>" + g.package + "</Pacakge><Weight>" + g.weight + "</Weight>";
    if (!g.icon.empty()) xml += "<Icon>" + g.icon + "</Icon>";
    if (!g.iconUrl.empty()) xml += "<IconURL>" + g.iconUrl + "</IconURL>";
    if (!g.image.empty()) xml += "<Image>" + g.image + "</Image>";
    if (!g.imageUrl.empty()) xml += "<ImageURL>" + g.imageUrl + "</ImageURL>";
    xml += "</Game>";
  }
  return xml + "</Games></GamesConfig>";
}

// The SDK test set-up with the UI running on a 1280×720 screen (fingers injected as the input
// layer takes them), the self-promotion templates and pictures of the content, and a local
// catalogue of the test's choosing. Own package: "com.torvane.lu".
class SelfAdsTest : public ZentuSDK::test::SdkTest {
 protected:
  static constexpr const char* kOwnPackage = "com.torvane.lu";

  SelfAdsTest() {
    engine::Screen::SetSize(1280, 720);
    content::RegisterSelfAds();
  }
  ~SelfAdsTest() override { engine::Resources::Clear(); }

  void SetLocalCatalogue(const std::string& xml) {
    engine::Resources::Register(std::string(SelfAdsMgr::GameAdsXmlPath),
                                [xml] { return std::make_shared<engine::TextAsset>(xml); });
  }
  static void WriteSdkFile(const std::string& name, const std::string& text) {
    Tools::FileMgr().SaveFile({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, Tools::SdkTools::PathForFile(name));
  }
  static std::string ReadSdkFile(const std::string& name) {
    const auto bytes = Tools::FileMgr().ReadFile(Tools::SdkTools::PathForFile(name));
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
  }

  // The manager, made now; its draws come from `draws` in turn (the last one repeated) when given.
  SelfAdsMgr& Manager(std::vector<int> draws = {}) {
    SelfAdsMgr& manager = SelfAdsMgr::Instance();
    if (!draws.empty()) {
      manager.SetWeightDraw([this, draws = std::move(draws)](int bound) {
        bounds.push_back(bound);
        const int draw = draws[std::min(drawsMade++, draws.size() - 1)];
        return draw;
      });
    }
    return manager;
  }
  static std::vector<std::string> Packages(const std::vector<SelfAdRef>& ads) {
    std::vector<std::string> packages;
    for (const SelfAdRef& ad : ads) packages.push_back(ad->Pacakge.value_or("<none>"));
    return packages;
  }
  static std::string Package(const SelfAdRef& ad) { return ad ? ad->Pacakge.value_or("<none>") : "<no ad>"; }

  // Runs frames of 1/60 s for `seconds` of real time.
  void Advance(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
  // A finger put down and lifted at the centre of the node, as a player taps it.
  void Tap(engine::GameObject* node) {
    ASSERT_NE(node, nullptr);
    const engine::Vector2 at = node->GetComponent<engine::RectTransform>()->screenCenter();
    engine::Input::InjectPointer(engine::TouchPhase::Began, at, 7);
    engine::Input::InjectPointer(engine::TouchPhase::Ended, at, 7);
    Frames(2);
  }
  static engine::GameObject* Find(engine::Component* from, std::string_view path) {
    engine::Transform* found = from ? from->transform()->Find(path) : nullptr;
    return found ? found->gameObject() : nullptr;
  }
  // A state callback that writes down what it hears.
  ActionAdState Recorder() {
    return [this](Ad::AdState state) { states.push_back(std::string(Ad::Name(state))); };
  }

  engine::InputDevices& devices =
      engine.AddSystem<engine::InputDevices>(engine::InputDevices::Options{.platformEvents = false});
  engine::UISystem& ui = engine.AddSystem<engine::UISystem>();
  std::vector<int> bounds;
  size_t drawsMade = 0;
  std::vector<std::string> states;
};

}  // namespace ZentuSDK::SelfAds::test
