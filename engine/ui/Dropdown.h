#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

// A choice among options: it shows the chosen one in its caption and, when clicked, opens the list
// of options over everything on its canvas; choosing one closes the list and reports the new value.
// A click beside the list, Escape or the gamepad's B closes it unchanged.
class Dropdown final : public Selectable, public IPointerClickHandler {
 public:
  struct Style {
    Color list{0.09f, 0.1f, 0.13f, 0.96f};
    Color item{0.16f, 0.18f, 0.23f, 1.0f};
    Color chosen{0.98f, 0.62f, 0.1f, 1.0f};
    Color text = Color::White();
    float fontSize = 28.0f;
    // Reference units; 0 takes the drop-down's own height.
    float itemHeight = 0.0f;
  };

  std::vector<std::string> options;
  Handle<Text> captionText;
  Signal<int> onValueChanged;
  Style style;

  int value() const { return value_; }
  // Clamped to the options; listeners hear of a change only.
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  void RefreshShownValue();

  void Show();
  void Hide();
  bool expanded() const { return static_cast<bool>(list_); }

  void OnPointerClick(const PointerEventData& e) override;
  void Submit() override;

 protected:
  void Start() override;
  void OnDisable() override;
  ControlActions ScriptActions() override;

 private:
  int Clamp(int value) const;

  int value_ = 0;
  Handle<GameObject> list_;
};

}  // namespace engine
