#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/screens/ViewMono.h"
#include "game/screens/ViewPresenterMono.h"

namespace engine {
class Dropdown;
}

// The pause screen: the run so far, the restart and quit confirmations and the settings sub-panel
// (sound, mirrors, camera position, control scheme), whose changes take effect at once.
class PauseView final : public ViewMono {
 public:
  // Camera positions 0 to 3 and control schemes 0 to 2.
  engine::Handle<engine::Dropdown> dropCamera;
  engine::Handle<engine::Dropdown> dropControl;

  const char* ViewName() const override { return "PauseView"; }
  // A change of either drop-down raises its event with the new index.
  void InitPanel() override;
  bool HandButton(engine::GameObject* btn) override;

  void UpdatePauseInfo(int score, float dis, int miss, float high);
  void UpdateSound(const std::string& text) { SetText("txtSound", text); }
  void UpdateMirrors(const std::string& text) { SetText("txtMirrors", text); }

 protected:
  void Awake() override;
};

class PauseViewPresenter final : public ViewPresenterMono<PauseViewPresenter, PauseView> {
 public:
  bool bShowedSelfAdIcon = false;

  void Execute(ViewEvent ve, const ViewPayload& o) override;
  // Stops the game (state PAUSE, time scale 0) and shows the run so far and the settings.
  void ShowPanel() override;

  // Applies the stored scheme: 0 tilt, 1 buttons, 2 wheel; other values change nothing.
  void SetDefController();
  void SetTiltController();
  void SetButtonController();
  void SetWheelController();
  // Moves the camera to position 0 to 3.
  void SetDefCamera(int ty);
};
