#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameViewPresenter;

// The HUD's driving controls (steer, throttle, brake, nitro, horn, camera) and the nitro gauge. Until the
// retained UI draws the panel, the view offers its buttons by name in the control directory while
// its panel is up, pressing and releasing them as a finger would.
class GameView final : public engine::Component {
 public:
  // The panel root, shown and hidden with the HUD.
  engine::Handle<engine::GameObject> ViewObject;
  // Fill of the nitro gauge "imgFull", 0 (empty) to 1 (full).
  float imgFull = 0.0f;

  // A fuel value of 10 fills the gauge.
  void UpdateImgFull(float f) { imgFull = f * 0.1f; }
  bool PanelShown() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<int> registrations_;
};

// What the HUD's controls do to the input layer and the run.
class GameViewPresenter final : public engine::Component {
 public:
  static GameViewPresenter* Instance() { return instance.get(); }

  engine::Handle<GameView> gameView;

  void ShowPanel();
  void UpdateFull(float f);

  void Left(bool pressed);
  void Right(bool pressed);
  void Brake(bool pressed);
  void Throttle(bool pressed);
  void Full(bool pressed);
  void CameraChange(bool pressed);
  void Horn(bool pressed);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::Handle<GameViewPresenter> instance;
};
