#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

// The ears of the scene, usually on the camera: spatial sources are heard from its place, facing
// its forward axis. The first enabled listener hears; with none, the world origin does.
class AudioListener final : public Component {
 public:
  static const std::vector<AudioListener*>& allListeners();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
