#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A control that acts when clicked: released over the place it was pressed, or submitted by key.
class Button final : public Selectable, public IPointerClickHandler {
 public:
  Signal<> onClick;

  void OnPointerClick(const PointerEventData& e) override;
  void Submit() override;
};

}  // namespace engine
