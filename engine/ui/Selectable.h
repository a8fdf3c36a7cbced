#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/ControlDirectory.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;
class RectTransform;

// The tints of a control's states, multiplying its target graphic's colour.
struct ColorBlock {
  Color normal = Color::White();
  Color highlighted{0.92f, 0.92f, 0.92f, 1.0f};
  Color pressed{0.72f, 0.72f, 0.72f, 1.0f};
  Color disabled{0.6f, 0.6f, 0.6f, 0.5f};
};

// A control the player works: it shows its state (normal, under the pointer, pressed, disabled)
// on its target graphic, takes keyboard and gamepad focus, and offers itself by its object's name
// to scripts (tap, press, release) as a finger at its centre would.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class State { Normal, Highlighted, Pressed, Disabled };

  bool interactable = true;
  Handle<Graphic> targetGraphic;
  ColorBlock colors;
  // Reached by the arrows and the D-pad, and worked by Enter and the gamepad's A.
  bool navigable = true;
  // The screen's way back: Escape and the gamepad's B work it.
  bool cancel = false;
  // Takes the focus first when its screen comes up.
  bool primary = false;

  // The own flag and every canvas group above.
  bool IsInteractable() const;
  // Active, on an enabled canvas and not faded out entirely.
  bool IsVisible() const;
  // Both, the canvas groups above walked once.
  bool IsVisibleAndInteractable() const;
  State state() const;
  bool focused() const { return focused_; }
  RectTransform* rectTransform() const;

  // What Enter, the gamepad's A and a keyboard user's confirmation do.
  virtual void Submit() {}
  // With the focus it takes Left and Right itself (a slider), so they do not move the focus.
  virtual bool UsesSidewaysKeys() const { return false; }

  // The enabled selectables, in the order they were enabled.
  static const std::vector<Selectable*>& allSelectables();

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerEnter(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;

 protected:
  Selectable() = default;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  // What a script can do to the control by its name.
  virtual ControlActions ScriptActions();

 private:
  friend class FocusNavigator;

  // Active, not being destroyed, and on an enabled canvas: visible but for the canvas groups.
  bool OnShownCanvas() const;
  // Why a finger at the centre would not reach it; empty when it would.
  std::string BlockedBy() const;
  void ScriptPress();
  void ScriptRelease();

  std::vector<int> pointersDown_;
  std::vector<int> pointersOver_;
  bool focused_ = false;
  int controlId_ = 0;
  int scriptFinger_ = -1;
};

}  // namespace engine
