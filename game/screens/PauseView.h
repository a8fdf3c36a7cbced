#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

// The pause screen's control-scheme choice, applied to the input layer and the player car.
class PauseViewPresenter final : public engine::Component {
 public:
  static PauseViewPresenter* Instance() { return instance.get(); }

  // Applies the stored scheme: 0 tilt, 1 buttons, 2 wheel; other values change nothing.
  void SetDefController();
  void SetTiltController();
  void SetButtonController();
  void SetWheelController();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::Handle<PauseViewPresenter> instance;
};
