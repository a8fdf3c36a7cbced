/*
 * Start hides the models, looks up the best run of the current map and mode, and picks the model
 * of the car that run was driven in. From then on LateUpdate places that model each frame by the
 * current run's step count. best_ and model_ are set only once all of Start's checks have passed,
 * so an empty one is what keeps LateUpdate idle.
 */
#include "game/replay/GhostCar.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/StateReport.h"
#include "engine/core/Transform.h"
#include "game/progress/Map.h"
#include "game/progress/PrefStore.h"
#include "game/replay/ReplaySystem.h"

bool GhostCar::Enabled() { return PrefStore::GetBool(STR_GHOST, false); }

void GhostCar::Enabled(bool on) {
  PrefStore::SetBool(STR_GHOST, on);
  PrefStore::Flush();
}

void GhostCar::Start() {
  for (const auto& model : models) {
    if (model) model->SetActive(false);
  }
  const engine::Handle<GhostCar> self(this);
  // Added before the early returns below, so the report has a ghost section even when no ghost
  // drives. It goes through a handle, checked first, because the component may be gone.
  reportSection_ = engine::StateReport::Add([self](nlohmann::json& report) {
    if (!self) return;
    const size_t steps = self->best_ ? self->best_->ghost.size() : 0;
    nlohmann::json ghost = {{"on", Enabled()}, {"shown", self->shown_}, {"steps", steps}, {"step", self->step_}};
    if (self->shown_ && self->model_) {
      const engine::Vector3 p = self->model_->transform()->position();
      ghost["position"] = {p.x, p.y, p.z};
    }
    report["ghost"] = ghost;
  });

  const ReplaySystem* replay = ReplaySystem::Active();
  const MapManager* maps = MapManager::Instance();
  if (!Enabled() || !replay || !maps || !maps->currentMap) return;
  std::shared_ptr<const ReplayStore::BestRun> best =
      replay->store().Best(maps->currentMap->Id(), static_cast<int>(maps->currentMap->type));
  if (!best || best->ghost.empty()) return;
  // A negative car id turns into a huge index here and fails the range check below.
  const size_t car = static_cast<size_t>(best->car);
  if (car >= models.size() || !models[car]) return;
  best_ = std::move(best);
  model_ = models[car];
  LateUpdate();
}

void GhostCar::OnDestroy() { engine::StateReport::Remove(reportSection_); }

void GhostCar::Show(bool shown) {
  shown_ = shown;
  if (model_) model_->SetActive(shown);
}

// After everything of the frame has moved, at the pose the best run had after as many steps.
void GhostCar::LateUpdate() {
  const ReplaySystem* replay = ReplaySystem::Active();
  if (!best_ || !model_ || !replay) return;
  const std::vector<GhostPose>& path = best_->ghost;
  step_ = std::max<int64_t>(replay->RunStep(), 0);
  if (step_ > static_cast<int64_t>(path.size())) {
    Show(false);  // the best run ended here
    return;
  }
  // path[0] is the pose after step 1. With three poses, steps 0 and 1 show path[0], step 3 shows
  // path[2], and step 4 has already hidden the car above.
  const GhostPose& pose = path[static_cast<size_t>(std::max<int64_t>(step_ - 1, 0))];
  model_->transform()->SetPositionAndRotation(pose.position, pose.rotation);
  Show(true);
}
