#pragma once

#include <string_view>

#include "game/screens/ViewMono.h"
#include "game/screens/ViewPresenterMono.h"

// The map and mode selection after the garage: the map page "imgScene" (pick one of the two
// maps, or buy a locked one) and the mode page "imgType" (pick the mode, see each mode's best
// score), and the play button that starts the run.
class MapView final : public ViewMono {
 public:
  // The garage's car display, hidden while this screen is up.
  engine::Handle<engine::GameObject> carContatiner;
  bool bShowedSelfAdIcon = false;

  const char* ViewName() const override { return "MapView"; }
  void ShowPanel() override;
  void HidePanel() override;
  bool HandButton(engine::GameObject* btn) override;

  void ShowImgScene();
  void ShowImgType();
  // Moves the map (mode) highlight to the map (mode) button i.
  void SetMapBgPos(int i);
  void SetMapBg2Pos(int i);
  void UpdatePlayCoins(int coins);
  void UpdateImgLocked(int id, bool b);
  void UpdateTextPrice(int id, int price);
  void UpdateTextScore(int id, int score);

 protected:
  void Awake() override;

 private:
  void MoveHighlight(const char* highlight, const std::string& button);
};

class MapViewPresenter final : public ViewPresenterMono<MapViewPresenter, MapView> {
 public:
  static constexpr std::string_view isPlayedGameStr = "isPlayedGameStr";
  // True once the player has started a run on this installation.
  static bool IsPlayedGame();
  // Stores the flag and writes it to disk at once.
  static void IsPlayedGame(bool played);

  void ShowPanel() override;
  // The map page, with each map's buy button shown exactly when the map is locked.
  void ShowScene();
  void UpdateCoins();
  void Execute(ViewEvent ve, const ViewPayload& o) override;

 private:
  void ShowType();
  void SelectedMap(int i);
  void SelectedType(int i);
  void UnLockedMap(int i);
  void LoadScene();
  static void LoadRun();

  // A run is on its way; a second press of play changes nothing.
  bool loading_ = false;
};
