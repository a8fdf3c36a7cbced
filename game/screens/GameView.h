#pragma once

#include <map>
#include <string>

#include "engine/core/Object.h"
#include "game/screens/ViewMono.h"
#include "game/screens/ViewPresenterMono.h"

namespace engine {
class Image;
}

// The HUD's driving controls (steer, throttle, brake, nitro, horn, camera, pause) and the nitro
// gauge. A driving control acts while a finger holds it: its press and its release each raise the
// control's event with true or false.
class GameView final : public ViewMono {
 public:
  // The nitro gauge, a filled image: 0 empty, 1 full.
  engine::Handle<engine::Image> imgFull;

  const char* ViewName() const override { return "GameView"; }
  // Hears the press and release of every button, then keeps the gauge.
  void InitPanel() override;
  // Only the pause button acts on a click.
  bool HandButton(engine::GameObject* btn) override;
  // Lets go of every control still held first: the hidden panel would never hear the fingers lift.
  void HidePanel() override;

  // A fuel value of 10 fills the gauge.
  void UpdateImgFull(float f);

 protected:
  void Awake() override;

 private:
  void OnPress(engine::GameObject* btn, bool pressed);

  // Fingers on each driving control: it is pressed with the first and released with the last.
  std::map<std::string, int> fingers_;
};

// What the driving controls do to the input layer and the run.
class GameViewPresenter final : public ViewPresenterMono<GameViewPresenter, GameView> {
 public:
  // The run starts with the controls shown.
  void InitPanel() override;
  void Execute(ViewEvent ve, const ViewPayload& o) override;
  // Shows the controls, and the game plays on: state PLAY, time scale 1.
  void ShowPanel() override;
  void UpdateFull(float f);
};
