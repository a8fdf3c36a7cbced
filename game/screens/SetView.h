#pragma once

#include <string_view>

#include "game/run/TiltTuning.h"
#include "game/screens/ViewMono.h"
#include "game/screens/ViewPresenterMono.h"

namespace engine {
class Dropdown;
class Slider;
}  // namespace engine

// The settings window of the garage scene: sound, mirrors, camera position and control scheme,
// which take effect in the next run, and the privacy policy; and the ghost of the best run, and
// how tilt (and a gamepad's stick) steers: "btnCalibrate" takes the way the device is held now as
// straight ahead, the sensitivity and dead-zone sliders set the rest.
class SetView final : public ViewMono {
 public:
  static constexpr std::string_view on = "on";
  static constexpr std::string_view off = "off";

  // Camera positions 0 to 3 and control schemes 0 to 2; a change raises CameraChange or
  // ControlChange with the new index.
  engine::Handle<engine::Dropdown> dropCamera;
  engine::Handle<engine::Dropdown> dropControl;
  // Raise Sensitivity and DeadZone with the new value at each step, and TuningSet when the finger
  // lets go of them.
  engine::Handle<engine::Slider> sliderSensitivity;
  engine::Handle<engine::Slider> sliderDeadZone;

  const char* ViewName() const override { return "SetView"; }
  bool HandButton(engine::GameObject* btn) override;
  // Raises TuningSet first: a slider moved by keys has no finger to let go of it.
  void HidePanel() override;

 protected:
  void Awake() override;
};

class SetViewPresenter final : public ViewPresenterMono<SetViewPresenter, SetView> {
 public:
  // Opens the window on the stored settings ("On"/"Off" as the pause screen writes them).
  void ShowSeting();
  void Execute(ViewEvent ve, const ViewPayload& o) override;

 private:
  // The ghost switch and the tilt tuning.
  void ShowDriving();

  // The tuning while the window is open. A slider's steps change the store at once, and its file
  // once the slider is let go or the window closes: a drag is many steps.
  TiltTuning tuning_;
  bool tuningUnsaved_ = false;
};
