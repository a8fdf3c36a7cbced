/*
 * Turns the live state of the self-promotion ads into JSON for the engine's state report. Install
 * registers one callback, which looks up the manager and has List, Panels and Widgets read the
 * catalogue, the visible panels and the visible widgets at that moment. Nothing is kept between
 * reports. They all name a game through Package, which gives null when there is no ad or the ad
 * has no package name.
 */
#include "sdk/selfads/SelfAdsReport.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/StateReport.h"
#include "sdk/selfads/FullCenterSelfAdsPanel.h"
#include "sdk/selfads/FullSelfAdsPanel.h"
#include "sdk/selfads/MoreSelfAdsPanel.h"
#include "sdk/selfads/SdkSelfAds.h"
#include "sdk/selfads/SelfAdsMgr.h"

namespace ZentuSDK::SelfAds {
namespace {

using nlohmann::json;

json Package(const SelfAdRef& ad) { return ad && ad->Pacakge ? json(*ad->Pacakge) : json(nullptr); }

// The entries must not be null: the weights are read straight from each ad, although Package would
// accept a null one.
json List(const std::vector<SelfAdRef>& ads) {
  json list = json::array();
  for (const SelfAdRef& ad : ads) {
    // The JSON library turns a braced list into an object when every item is a pair that starts
    // with a string; otherwise it becomes an array.
    list.push_back({{"Pacakge", Package(ad)}, {"WeightStart", ad->WeightStart}, {"WeightEnd", ad->WeightEnd}});
  }
  return list;
}

json Tiles(const SelfAdsTilesPanel& panel) {
  return {{"panel", panel.gameObject()->name()},
          {"BtnSelfAd", Package(panel.icon())},
          {"BtnGame1", Package(panel.game1())},
          {"BtnGame2", Package(panel.game2())}};
}

json Panels(const SelfAdsMgr& manager) {
  json panels = json::object();
  // Both orientations write under the same key, so if both panels were shown, the portrait one,
  // visited second, would replace the other.
  for (const bool portrait : {false, true}) {
    if (const MoreSelfAdsPanel* more = manager.moreSelfAdsPanel(portrait); more && more->shown()) {
      panels["MoreSelfAdsPanel"] = Tiles(*more);
    }
    if (const FullSelfAdsPanel* full = manager.fullSelfAdsPanel(portrait); full && full->shown()) {
      json section = Tiles(*full);
      section["rewarded"] = full->rewarded();
      section["countDown"] = full->countDown();
      section["confirming"] = full->confirming();
      panels["FullSelfAdsPanel"] = std::move(section);
    }
    if (const FullCenterSelfAdsPanel* center = manager.fullCenterSelfAdsPanel(portrait); center && center->shown()) {
      panels["FullCenterSelfAdsPanel"] = {{"panel", center->gameObject()->name()}, {"BtnGame1", Package(center->game())}};
    }
  }
  return panels;
}

json Widgets() {
  json widgets = json::array();
  for (const SdkSelfAds* widget : SdkSelfAds::Shown()) {
    const bool icon = widget->kind() == SdkSelfAds::Kind::Icon;
    const engine::GameObject* parent = widget->gameObject()->ParentObject();
    widgets.push_back({{"kind", icon ? "icon" : "banner"},
                       {"BannerSize", Name(widget->bannerSize)},
                       {"parent", parent ? json(parent->name()) : json(nullptr)},
                       {"Pacakge", Package(widget->selfAd())}});
  }
  return widgets;
}

}  // namespace

void SelfAdsReport::Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  engine::StateReport::Add([](json& report) {
    const SelfAdsMgr* manager = SelfAdsMgr::Existing();
    // Without a manager the section is left out altogether rather than written empty.
    if (!manager) return;
    report["selfAds"] = {{"TotalWeight", manager->TotalWeight()},
                         {"SelfAdsList", List(manager->SelfAdsList())},
                         {"RemoteSelfAdsList", List(manager->RemoteSelfAdsList())},
                         {"panels", Panels(*manager)},
                         {"widgets", Widgets()}};
  });
}

}  // namespace ZentuSDK::SelfAds
