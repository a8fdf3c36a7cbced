#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

// The sun: a directional light shining along its object's forward axis. The first enabled light
// lights the scene; with none, a default sun shines from above and behind the left shoulder.
class Light final : public Component {
 public:
  Color color{1.0f, 0.96f, 0.88f, 1.0f};
  float intensity = 1.0f;

  static const std::vector<Light*>& allLights();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
