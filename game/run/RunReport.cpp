/*
 * Adds a callback to the engine's state report that reads the live run and writes it out as JSON
 * sections. The helpers before Install each turn one object, or one detail of it, into JSON and
 * only read the game's state. The run manager is the gate: without it the callback writes nothing.
 * With it, the player, input, police and traffic sections each appear only when their object
 * exists, so a reader of the report must allow for absent keys as well as null values.
 */
#include "game/run/RunReport.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/StateReport.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/run/GameMgr.h"
#include "game/run/GamePlay.h"
#include "game/run/InputSystem.h"
#include "game/run/LineCarControl.h"
#include "game/run/SteeringWheel.h"
#include "game/screens/GameInfoView.h"
#include "game/screens/GameView.h"
#include "game/screens/OverView.h"
#include "game/traffic/CarAI.h"
#include "game/traffic/PoliceCar.h"
#include "game/traffic/PoolW.h"
#include "game/traffic/SpawnParent.h"

using nlohmann::json;

namespace {

json Vector(engine::Vector3 v) { return json::array({v.x, v.y, v.z}); }

// An object by its path from the root of its hierarchy ("Car0Hatch/CockpitEye/CameraFollow1").
std::string PathOf(const engine::GameObject& object) {
  // Recurses up to the root, which has no parent and gives its bare name; each level below it then
  // appends "/" and its own name.
  const engine::GameObject* parent = object.ParentObject();
  return parent ? PathOf(*parent) + "/" + object.name() : object.name();
}

// Null for an empty handle. A component is named by the path of the object it sits on, a game
// object by its own path; the choice is made at compile time, so just the branch that fits T has
// to compile.
template <class T>
json NameOf(const engine::Handle<T>& handle) {
  if (!handle) return nullptr;
  if constexpr (std::is_base_of_v<engine::Component, T>) {
    return PathOf(*handle->gameObject());
  } else {
    return PathOf(*handle);
  }
}

const char* GameStateName(GameState state) {
  switch (state) {
    case GameState::HOME: return "HOME";
    case GameState::CARSSELECT: return "CARSSELECT";
    case GameState::PAUSE: return "PAUSE";
    case GameState::OVER: return "OVER";
    case GameState::PLAY: return "PLAY";
    case GameState::LEVEL: return "LEVEL";
  }
  // Reached when the value matches none of the cases above; without it the function would end
  // without returning a value.
  return "";
}

json RunSection(const GameMgr& m) {
  json cameras = json::array();
  // An empty anchor adds a null instead of being skipped, which keeps each entry at the same
  // position as in cameraParent.
  for (const auto& anchor : m.cameraParent) cameras.push_back(NameOf(anchor));
  // The JSON library turns a braced list into an object when every element is a pair that begins
  // with a string. Each entry here must keep that shape, since a single one that broke it would
  // turn the whole section into an array.
  return {
      {"GameState", GameStateName(m.GameState())},
      {"spawnParent", NameOf(m.spawnParent)},
      {"menuBack", m.menuBack},
      {"start", m.start},
      {"police", m.police},
      {"garageName", m.garageName},
      {"currentSpeed", m.currentSpeed},
      {"score", m.score},
      {"distance", m.distance},
      {"miss", m.miss},
      {"highSpeedAll", m.highSpeedAll},
      {"highSpeedOnce", m.highSpeedOnce},
      {"coins", m.coins},
      {"aiSpeed", m.aiSpeed},
      {"aiNum", m.aiNum},
      {"lineCarControl", NameOf(m.lineCarControl)},
      {"triggerScoreCar", NameOf(m.triggerScoreCar)},
      {"tran", NameOf(m.tran)},
      {"cameraParent", cameras},
      {"currentCameraParentIndex", m.currentCameraParentIndex},
      {"follow3", Vector(m.follow3)},
      {"spawnParentTemp", Vector(m.spawnParentTemp)},
      {"useFull", m.useFull},
      {"startPlayTime", m.startPlayTime},
      {"over", m.over},
      {"isShowSign", m.isShowSign},
      {"time", m.time},
      {"addTime", m.addTime},
      {"timer", m.timer},
  };
}

json PlayerSection(const LineCarControl& car) {
  return {
      {"name", car.gameObject()->name()},
      {"speed", car.speed},
      {"CurrentSpeed", car.CurrentSpeed()},
      {"position", Vector(car.transform()->position())},
      {"MaxSpeed", car.MaxSpeed},
      {"Brake", car.Brake},
      {"Acc", car.Acc},
      {"Fuel", car.Fuel},
      {"m_GearNum", car.m_GearNum},
      {"Revs", car.Revs},
      {"useFull", car.useFull},
      {"isMoto", car.isMoto},
  };
}

json InputSection(const InputSystem& input) {
  // The first flag that is set wins, in the order tilt, buttons, wheel, so two flags set together
  // still give one name. With none set the scheme stays null.
  const char* scheme = input.accelInput ? "tilt" : input.arrowInput ? "buttons" : input.sWheelControl ? "wheel" : nullptr;
  // The pointer is tested before the conversion because a JSON string cannot be built from a null
  // character pointer. The wheel is tested the same way before its angle is read.
  return {{"scheme", scheme ? json(scheme) : json(nullptr)},
          {"motorInput", input.motorInput},
          {"steerInput", input.steerInput},
          {"handBrake", input.handBrake},
          {"wheelAngle", input.steeringWheel ? json(input.steeringWheel->wheelAngle) : json(nullptr)}};
}

// Every car of the pool is in exactly one list: on the road and active, or waiting and inactive.
bool PoolIntact(const PoolW& pool) {
  std::vector<const CarAI*> seen;
  auto check = [&](const std::vector<engine::Handle<CarAI>>& list, bool active) {
    for (const auto& car : list) {
      if (!car || car->gameObject()->activeSelf() != active) return false;
      // The seen list spans both calls of check, so a car listed twice is caught whether the
      // copies sit in one list or are split between the two.
      if (std::find(seen.begin(), seen.end(), car.get()) != seen.end()) return false;
      seen.push_back(car.get());
    }
    return true;
  };
  // The cars found must number two for each entry of pool.carai: 3 entries need 6 cars over both
  // lists. A pool with no cars in either list passes whatever the size of carai. The count is
  // compared only after both lists have passed, when seen is complete.
  return check(pool.caraiActive, true) && check(pool.caraiNoActive, false) &&
         (seen.empty() || seen.size() == 2 * pool.carai.size());
}

json TrafficSection(const PoolW& pool) {
  json cars = json::array();
  for (const auto& car : pool.caraiActive) {
    // An empty handle gets no entry in "cars" but is still counted in "active", so the two can
    // differ; "poolIntact" is false in that case.
    if (!car) continue;
    const engine::Vector3 p = car->transform()->position();
    // The two enums go out as their integer values, so renumbering them changes what the report
    // says.
    cars.push_back({{"name", car->gameObject()->name()},
                    {"way", static_cast<int>(car->way)},
                    {"type", static_cast<int>(car->type)},
                    {"speed", car->speed},
                    {"yaw", car->transform()->eulerAngles().y},
                    {"x", p.x},
                    {"z", p.z}});
  }
  return {{"active", pool.caraiActive.size()},
          {"waiting", pool.caraiNoActive.size()},
          {"poolIntact", PoolIntact(pool)},
          {"cars", cars}};
}

// A named text's string, or null when the view has none of that name.
json TextOf(const ViewMono& view, const std::string& name) {
  const engine::Text* text = view.GetText(name);
  return text ? json(text->text) : json(nullptr);
}

// Whether a named image is switched on (whatever its panel shows).
bool ImageOn(const ViewMono& view, const std::string& name) {
  const engine::Image* image = view.GetImage(name);
  return image && image->gameObject()->activeSelf();
}

bool PassScoreShown(const GameInfoView& view) {
  // Reads the pop-up's own switch, not that of its parents; a view without this text counts as not
  // shown.
  const engine::Text* popUp = view.GetText("txtPassScore");
  return popUp && popUp->gameObject()->activeSelf();
}

json ScreensSection() {
  json screens = json::object();
  // The presenter and its view are tested separately because a presenter can be there without a
  // view. When either is missing, the "hud" key is left out altogether.
  if (const GameInfoViewPresenter* presenter = GameInfoViewPresenter::Instance(); presenter && presenter->view()) {
    const GameInfoView& v = *presenter->view();
    screens["hud"] = {{"txtCurrentSpeed", TextOf(v, "txtCurrentSpeed")},
                      {"txtCurrentGear", TextOf(v, "txtCurrentGear")},
                      {"txtScore", TextOf(v, "txtScore")},
                      {"txtTime", TextOf(v, "txtTime")},
                      {"txtHighSpeed", TextOf(v, "txtHighSpeed")},
                      {"imgHighSpeed", ImageOn(v, "imgHighSpeed")},
                      {"imgTime", ImageOn(v, "imgTime")},
                      {"passScoreShown", PassScoreShown(v)}};
  }
  // Three links are tested in turn, presenter, view and gauge image, before the fill amount is
  // read; a gap in the chain leaves the key out.
  if (const GameViewPresenter* hud = GameViewPresenter::Instance(); hud && hud->view() && hud->view()->imgFull) {
    screens["imgFull"] = hud->view()->imgFull->fillAmount;
  }
  if (const OverViewPresenter* presenter = OverViewPresenter::Instance(); presenter && presenter->view()) {
    const OverView& v = *presenter->view();
    json panel = nullptr;
    // The time-out test runs only while the panel is shown, and a shown panel that is not a
    // time-out is reported as "crash". A hidden panel leaves the null set above, so the key is
    // present but empty.
    if (v.PanelShown()) panel = v.TimeOutShown() ? "timeout" : "crash";
    screens["overPanel"] = panel;
    json over = {{"imgCrashed", ImageOn(v, "imgCrashed")}, {"imgOver", ImageOn(v, "imgOver")}, {"imgBroken", ImageOn(v, "imgBroken")}};
    // The name of each text in the view doubles as its key in the report, so adding a name to this
    // list is enough to report another text.
    for (const char* name : {"txtScore", "txtCoins", "txtHightScore", "txtDistance", "txtMiss", "txtHighSpeed"}) {
      over[name] = TextOf(v, name);
    }
    screens["over"] = over;
  }
  return screens;
}

}  // namespace

void RunReport::Install() {
  // The flag lasts for the whole process, so a repeated call returns before it can register the
  // callback again.
  static bool installed = false;
  if (installed) return;
  installed = true;
  // The lambda captures nothing and looks up each object when it runs, so it holds no pointer to a
  // run, car or view that a scene change may have destroyed.
  engine::StateReport::Add([](json& report) {
    const GameMgr* run = GameMgr::Instance();
    if (!run) return;
    report["run"] = RunSection(*run);
    if (const LineCarControl* car = run->lineCarControl.get()) report["player"] = PlayerSection(*car);
    if (const InputSystem* input = InputSystem::inputSystem.get()) report["input"] = InputSection(*input);
    if (const GamePlay* play = GamePlay::Instance(); play && play->policeCar) {
      const PoliceCar& police = *play->policeCar;
      report["police"] = {{"active", police.gameObject()->activeSelf()},
                          {"position", Vector(police.transform()->position())},
                          {"speed", police.speed}};
    }
    if (const PoolW* pool = PoolW::Instance()) report["traffic"] = TrafficSection(*pool);
    // Written whenever there is a run manager, as an empty object if no presenter has a view.
    report["screens"] = ScreensSection();
  });
}
