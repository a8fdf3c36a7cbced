#pragma once

#include <optional>

#include "engine/core/Vector2.h"

namespace engine {

class GameObject;
class Graphic;

struct UIHit {
  GameObject* object = nullptr;  // the object of the graphic hit
  Graphic* graphic = nullptr;
};

// What a finger at a screen point (pixels, y up) lands on: the frontmost raycast-target graphic of
// the frontmost canvas, seen through canvas groups that block pointers and masks that clip them.
std::optional<UIHit> RaycastUI(Vector2 screen);
// Whether a finger at the point reaches the object, itself or through a graphic below it.
bool ReachesUI(const GameObject& target, Vector2 screen);

}  // namespace engine
