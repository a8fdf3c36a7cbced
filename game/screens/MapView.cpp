/*
 * Lets the player choose or buy a map, choose a mode and start the run. MapView turns button names
 * into events with an index, and MapViewPresenter answers them by changing MapManager's currentMap
 * and that map's type, then updating the view. These two values are the shared state: LoadRun
 * reads them back when the run is loaded, so a choice has to be stored there to count. Play leads
 * either straight to the load or through an interstitial and the loading overlay.
 */
#include "game/screens/MapView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/Ads.h"
#include "game/progress/Map.h"
#include "game/progress/Player.h"
#include "game/progress/PrefStore.h"
#include "game/run/GameMgr.h"
#include "game/run/RunStarter.h"
#include "game/screens/CarsView.h"
#include "game/screens/LoadingView.h"
#include "game/screens/MenuActions.h"
#include "game/screens/TipView.h"

namespace {

constexpr int kMaps = 2;
// Mode indexes run from 0 to 3, but only 0 to 2 have a best score to show, hence the separate
// count below.
constexpr int kModes = 4;
constexpr int kScoredModes = 3;

// Gives null for an index outside the list, including the -1 that stands for a missing payload.
// The result points into mapList itself, so changes made through it stay with the map.
Map* MapAt(int i) {
  MapManager* maps = MapManager::Instance();
  if (!maps || i < 0 || i >= static_cast<int>(maps->mapList.size())) return nullptr;
  return &maps->mapList[static_cast<size_t>(i)];
}

Map* CurrentMap() {
  MapManager* maps = MapManager::Instance();
  return maps ? maps->currentMap : nullptr;
}

}  // namespace

// ---- MapView ----

void MapView::Awake() {
  ViewMono::Awake();
  gameObject()->AddComponent<MapViewPresenter>();
}

void MapView::ShowPanel() {
  ViewMono::ShowPanel();
  if (carContatiner) carContatiner->SetActive(false);
  // Stays below the steps that every showing needs: only the promotion icon is limited to the
  // first time.
  if (bShowedSelfAdIcon) return;
  bShowedSelfAdIcon = true;
  Ads::ShowSelfAdIcon(ZentuSDK::SelfAds::AnchorPresets::BottomLeft, {45.0f, 50.0f},
                      ViewObject ? ViewObject->transform() : nullptr, {0.9f, 0.9f, 0.9f}, 10.0f);
}

void MapView::HidePanel() {
  ViewMono::HidePanel();
  if (carContatiner) carContatiner->SetActive(true);
}

void MapView::ShowImgScene() {
  SetImageState("imgScene", true);
  SetImageState("imgType", false);
}

void MapView::ShowImgType() {
  SetImageState("imgType", true);
  SetImageState("imgScene", false);
}

// Works in canvas positions, so the highlight lands on the button even when the two have different
// parents. A missing image or button leaves the highlight where it was.
void MapView::MoveHighlight(const char* highlight, const std::string& button) {
  engine::Image* mark = GetImage(highlight);
  const engine::Button* target = GetButton(button);
  if (!mark || !target || !target->rectTransform()) return;
  mark->rectTransform()->SetCanvasPosition(target->rectTransform()->canvasPosition());
}

void MapView::SetMapBgPos(int i) { MoveHighlight("imgMapbg", Indexed("btnMap", i)); }
void MapView::SetMapBg2Pos(int i) { MoveHighlight("imgMapbg2", Indexed("btnType", i)); }
void MapView::UpdatePlayCoins(int coins) { SetText("txtPlayerCoin", std::to_string(coins)); }
void MapView::UpdateImgLocked(int id, bool b) { SetButtonActive(Indexed("btnLocked", id), b); }
void MapView::UpdateTextPrice(int id, int price) { SetText(Indexed("txtMapPrice", id), std::to_string(price)); }
void MapView::UpdateTextScore(int id, int score) { SetText(Indexed("txtTypeScore", id), std::to_string(score)); }

bool MapView::HandButton(engine::GameObject* btn) {
  if (ViewMono::HandButton(btn)) return true;
  const std::string& name = btn->name();
  // The index travels as the payload: the lock button built for i = 1 sends Locked with 1, which
  // becomes the map index in UnLockedMap.
  for (int i = 0; i < kMaps; ++i) {
    if (name == Indexed("btnMap", i)) Send(ViewEvent::SelectedMap, i);
    if (name == Indexed("btnLocked", i)) Send(ViewEvent::Locked, i);
  }
  for (int i = 0; i < kModes; ++i) {
    if (name == Indexed("btnType", i)) Send(ViewEvent::SelectedType, i);
  }
  if (name == "btnNext") {
    Send(ViewEvent::Next);
  } else if (name == "btnBack1") {
    // Going back to the map page changes nothing but the two images, so it is done here without
    // the presenter.
    ShowImgScene();
  } else if (name == "btnPlay") {
    Send(ViewEvent::LoadScene);
  } else if (name == "btnBack") {
    Send(ViewEvent::Back);
  } else if (name == "btnGetFree") {
    Send(ViewEvent::FreeCoins);
  }
  return true;
}

// ---- MapViewPresenter ----

bool MapViewPresenter::IsPlayedGame() { return engine::PlayerPrefs::GetInt(isPlayedGameStr, 0) == 1; }

void MapViewPresenter::IsPlayedGame(bool played) {
  engine::PlayerPrefs::SetInt(isPlayedGameStr, played ? 1 : 0);
  // Flushed at once because a scene load follows directly in LoadScene.
  PrefStore::Flush();
}

void MapViewPresenter::ShowPanel() {
  ViewPresenterMono::ShowPanel();
  UpdateCoins();
  if (GameMgr* run = GameMgr::Instance()) run->police = false;
}

void MapViewPresenter::UpdateCoins() {
  if (const PlayerManager* profiles = PlayerManager::Instance(); profiles && view())
    view()->UpdatePlayCoins(profiles->player.Coins());
}

// Locks and prices go by the position in the list, the highlight by the map's Id, so an Id has to
// equal the index of its button.
void MapViewPresenter::ShowScene() {
  MapView* v = view();
  if (!v) return;
  UpdateCoins();
  for (int i = 0; i < kMaps; ++i) {
    if (const Map* map = MapAt(i)) {
      v->UpdateImgLocked(i, map->Locked());
      v->UpdateTextPrice(i, map->Price());
    }
  }
  // The highlight starts on the map the next run is on.
  if (const Map* current = CurrentMap()) v->SetMapBgPos(current->Id());
  v->ShowImgScene();
}

void MapViewPresenter::ShowType() {
  MapView* v = view();
  const PlayerManager* profiles = PlayerManager::Instance();
  if (!v || !profiles) return;
  const Player& p = profiles->player;
  // The order ties each score to its text: index 0 shows Score0, 1 shows Score1, 2 shows Score2.
  const int scores[kScoredModes] = {p.Score0(), p.Score1(), p.Score2()};
  for (int i = 0; i < kScoredModes; ++i) v->UpdateTextScore(i, scores[i]);
  if (const Map* current = CurrentMap()) v->SetMapBg2Pos(static_cast<int>(current->type));
  v->ShowImgType();
}

void MapViewPresenter::SelectedMap(int i) {
  Map* map = MapAt(i);
  if (!map) return;
  // A locked map is never made current here; the tip is shown and the highlight stays on the
  // earlier choice.
  if (map->Locked()) {
    TipViewPresenter::Show("UnLocked");
    return;
  }
  MapManager::Instance()->currentMap = map;
  if (MapView* v = view()) v->SetMapBgPos(i);
}

void MapViewPresenter::SelectedType(int i) {
  if (MapView* v = view()) v->SetMapBg2Pos(i);
  Map* current = CurrentMap();
  // The range is checked before the cast below, so that -1 or 4 cannot become a mode; without a
  // current map there is nowhere to store the choice.
  if (!current || i < 0 || i >= kModes) return;
  current->type = static_cast<Map::Type>(i);
  if (current->type == Map::Type::One) {
    if (GameMgr* run = GameMgr::Instance()) run->police = true;
  }
}

void MapViewPresenter::UnLockedMap(int i) {
  Map* map = MapAt(i);
  PlayerManager* profiles = PlayerManager::Instance();
  if (!map || !profiles) return;
  // The payment decides: when it fails, the map stays locked and the current map is unchanged.
  // Everything below counts on its success.
  if (!profiles->GetCoins(map->Price())) {
    TipViewPresenter::Show("NOT Enough Coins");
    return;
  }
  // A bought map is selected as well, so the player can go on without pressing its map button.
  MapManager::Instance()->currentMap = map;
  map->Locked(false);
  if (MapView* v = view()) {
    v->UpdateImgLocked(i, false);
    v->SetMapBgPos(i);
  }
  // Comes after the payment, so the text shows the new balance.
  UpdateCoins();
}

void MapViewPresenter::Execute(ViewEvent ve, const ViewPayload& o) {
  switch (ve) {
    case ViewEvent::Back:
      HidePanel();
      if (CarsViewPresenter* garage = CarsViewPresenter::Instance()) garage->ShowPanel();
      break;
    case ViewEvent::Next: ShowType(); break;
    // A missing payload reads as -1, which MapAt rejects, so the event then has no effect on the
    // maps.
    case ViewEvent::SelectedMap: SelectedMap(PayloadAs<int>(o, -1)); break;
    case ViewEvent::SelectedType: SelectedType(PayloadAs<int>(o, -1)); break;
    case ViewEvent::Locked: UnLockedMap(PayloadAs<int>(o, -1)); break;
    case ViewEvent::FreeCoins: MenuActions::Execute(ve); break;
    case ViewEvent::LoadScene: LoadScene(); break;
    default: break;
  }
  MenuActions::Click();
}

void MapViewPresenter::LoadScene() {
  Map* current = CurrentMap();
  if (loading_ || !current) return;
  // Set before the interstitial is requested, because the load happens only later in its callback
  // and play could be pressed again until then.
  loading_ = true;
  if (current->type == Map::Type::One) {
    if (GameMgr* run = GameMgr::Instance()) run->police = true;
  }
  if (IsPlayedGame()) {
    // The callback may run after this presenter is gone; the handle is tested first, since the
    // routine needs a living component to run on.
    const engine::Handle<MapViewPresenter> self(this);
    Ads::showAdMobInterstitial([self] {
      // From the second run of the installation on, the loading screen waits after the interstitial.
      if (self) self->StartRoutine(LoadingView::ShowThenLoad(&LoadRun));
    });
    return;
  }
  // Stored before the load, so the very first run skips the interstitial and the delay and later
  // ones take the branch above.
  IsPlayedGame(true);
  if (LoadingView* loading = LoadingView::Instance()) loading->Show();
  LoadRun();
}

void MapViewPresenter::LoadRun() {
  // Looked up again rather than passed in, as an interstitial and a delay may lie between the
  // press and this call.
  const Map* current = CurrentMap();
  if (!current) return;
  std::string error;
  if (!RunStarter::LoadRun(current->Id(), current->type, error)) engine::Log::Error("Map screen: " + error);
}
