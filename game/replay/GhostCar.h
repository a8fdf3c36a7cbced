#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/replay/ReplayStore.h"

// The ghost of the best run of this map and mode: a translucent car that drives that run's path
// from the same start, step by step, so that the player races their own record. Off unless the
// setting is on. It only draws: no body, no collider, no random number, and nothing the run
// reads ever looks at it, so the run goes exactly as it would without it.
class GhostCar final : public engine::Component {
 public:
  static constexpr std::string_view STR_GHOST = "STR_GHOST";

  // The setting, kept in the preference store.
  static bool Enabled();
  static void Enabled(bool on);

  // The ghost's look of each car, by car id; hidden but the one driving.
  std::vector<engine::Handle<engine::GameObject>> models;

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Show(bool shown);

  // The path it drives, as the replays folder keeps it.
  std::shared_ptr<const ReplayStore::BestRun> best_;
  engine::Handle<engine::GameObject> model_;
  bool shown_ = false;
  int64_t step_ = 0;
  int reportSection_ = 0;
};
