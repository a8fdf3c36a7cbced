/*
 * Adds the "promo" section to the engine's state report. Install registers a callback that reads
 * the shared state of AdsTovi, GameR, AdsIds and MaroAds when it runs, so nothing is stored here
 * and the values are those of that moment. Entry and Overlay turn a list entry and the overlay's
 * last pass into JSON.
 */
#include "promo/PromoReport.h"

#include <nlohmann/json.hpp>

#include "engine/core/StateReport.h"
#include "engine/core/Text.h"
#include "engine/render/Texture.h"
#include "promo/AdsIds.h"
#include "promo/AdsTovi.h"
#include "promo/GameR.h"
#include "promo/MaroAds.h"

using nlohmann::json;

namespace {

json Point(engine::Vector2 p) { return json::array({p.x, p.y}); }

json Box(const MaroAds::GuiRect& r) { return json::array({r.x, r.y, r.width, r.height}); }

json Entry(const GameTovi& e) {
  json entry = {{"package", e.package},
                {"name", e.name},
                {"adtype", e.adtype},
                {"img", e.img},
                {"filename", e.filename},
                {"menuShow", e.bMenuShow},
                {"storeShow", e.bStoreShow},
                {"playShow", e.bPlayShow},
                {"exitShow", e.bExitShow},
                {"showinterval", e.showinterval},
                {"showcount", e.showcount},
                {"hasShowCount", e.hasShowCount},
                {"picture", e.texture != nullptr}};
  // The size and the error are keys only when there is something to tell, so a reader must expect
  // either to be absent.
  if (e.texture) entry["pictureSize"] = json::array({e.texture->width(), e.texture->height()});
  if (!e.pictureError.empty()) entry["pictureError"] = e.pictureError;
  return entry;
}

json Overlay(const MaroAds& overlay) {
  json strip = json::array(), full = json::array();
  for (const MaroAds::Drawn& d : overlay.stripDrawn) strip.push_back({{"package", d.package}, {"rect", Box(d.rect)}});
  for (const MaroAds::Drawn& d : overlay.fullDrawn) {
    full.push_back({{"package", d.package}, {"rect", Box(d.rect)}, {"close", Box(d.close)}});
  }
  // One scale is enough, since FitToScreen gives both axes the same.
  return {{"scale", MaroAds::xScale},
          {"strip", strip},
          {"fullScreen", full},
          {"fullScreenOpen", overlay.bShowFullAds},
          {"preShowTime", overlay.preShowTime}};
}

}  // namespace

void PromoReport::Install() {
  static bool installed = false;
  // A second call must not register the callback again, or the section would be built twice for
  // one report.
  if (installed) return;
  installed = true;
  engine::StateReport::Add([](json& report) {
    const GameToviManager& list = AdsTovi::gameToviManager;
    json entries = json::array();
    for (const GameTovi& e : list.gameToviS) entries.push_back(Entry(e));
    // A braced list becomes a JSON object only if each element is a pair that starts with a
    // string; one element of another shape would turn the whole into an array.
    json promo = {{"ret", AdsTovi::ret},
                  {"id", list.id},
                  {"phase", GameStateMaroName(GameR::gameState)},
                  {"package", GameR::packageName},
                  {"positions",
                   {{"menu", Point(list.menuShowPos)},
                    {"store", Point(list.storeShowPos)},
                    {"play", Point(list.playShowPos)},
                    {"exit", Point(list.exitShowPos)}}},
                  {"entries", entries},
                  {"adsIds",
                   {{"admobBannerId", AdsIds::admobBannerId},
                    {"admobFullId", AdsIds::admobFullId},
                    {"secondNetworkId", AdsIds::secondNetworkId},
                    {"chartboostAppId", AdsIds::chartboostAppId},
                    {"chartboostAppSign", engine::Redacted(AdsIds::chartboostAppSign)}}}};
    // With no overlay alive the key is left out rather than set to null.
    if (const MaroAds* overlay = MaroAds::maroAds()) promo["overlay"] = Overlay(*overlay);
    report["promo"] = promo;
  });
}
