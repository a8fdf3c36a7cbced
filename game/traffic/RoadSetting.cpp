/*
 * Recycles road segments: SetNextRoad shifts the one at currentRoad by `distance` along z and
 * steps the index round the ring, so repeated calls move the segments in turn.
 */
#include "game/traffic/RoadSetting.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void RoadSetting::Awake() {
  engine::SceneInstance<RoadSetting>::Publish(this);
  v = engine::Vector3::Zero();
}

void RoadSetting::SetNextRoad() {
  const int count = static_cast<int>(roads.size());
  if (count == 0) return;
  if (count > 4) {
    // The two segments just sent ahead are the farthest; they show again as the player nears.
    for (const auto& road : roads) {
      if (road) road->gameObject()->SetActive(true);
    }
    // With 6 segments and currentRoad at 0, segments 0 and 5 are hidden and the other four are
    // shown.
    const int before = currentRoad == 0 ? count - 1 : currentRoad - 1;
    for (int i : {currentRoad, before}) {
      if (const auto& road = roads[static_cast<size_t>(i)]) road->gameObject()->SetActive(false);
    }
  }
  if (engine::Transform* road = roads[static_cast<size_t>(currentRoad)].get()) {
    v.z = road->localPosition().z + (b ? -distance : distance);
    road->SetLocalPosition({0.0f, 0.0f, v.z});
  }
  currentRoad = (currentRoad + 1) % count;
}
