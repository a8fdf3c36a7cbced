#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

class RectTransform;

// Something the UI draws in its rectangle: an image or a text. A graphic that is a raycast target
// catches pointers inside its rectangle, for itself and the controls above it in the tree.
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  // The colour drawn: color times the tint of the control's state (pressed, disabled…).
  Color drawColor() const;
  void SetStateTint(Color tint) { stateTint_ = tint; }

  RectTransform* rectTransform() const;
  // Whether a point of the graphic's own space (pivot at the origin) is on it.
  virtual bool HitsLocalPoint(Vector2 local) const;

 protected:
  Graphic() = default;

 private:
  Color stateTint_ = Color::White();
};

}  // namespace engine
