#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/ScreenRect.h"

namespace engine {

class Texture;

// A texture drawn flat over the 3D picture in a rectangle of the screen, such as the rear-view
// mirror showing its camera's render texture. Drawn after every camera, before the UI, in
// ascending sorting order.
class ScreenImage final : public Component {
 public:
  std::shared_ptr<Texture> texture;
  ScreenRect rect{0.35f, 0.82f, 0.3f, 0.15f};
  Color color = Color::White();  // multiplies the texture
  bool flipHorizontally = false;  // a mirror shows the world reversed
  int sortingOrder = 0;

  static const std::vector<ScreenImage*>& allImages();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
