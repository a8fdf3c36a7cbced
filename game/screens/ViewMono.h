#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "game/screens/ViewEvent.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The view half of a screen: the panel of controls laid out in the scene. It finds its controls by
// name prefix, turns clicks into ViewEvents for its presenter and offers small display operations.
// The view lives on an object that stays active; ViewObject is the panel it shows and hides.
class ViewMono : public engine::Component {
 public:
  using ViewDelegate = engine::Signal<ViewEvent, const ViewPayload&>;
  // A button that raises nothing but its event.
  using ButtonEvent = std::pair<std::string_view, ViewEvent>;

  static constexpr std::string_view BTN = "btn";
  static constexpr std::string_view TXT = "txt";
  static constexpr std::string_view IMG = "img";

  engine::Handle<engine::GameObject> ViewObject;
  // The event sink: empty until a presenter subscribes.
  ViewDelegate OnSendMessage;
  std::map<std::string, engine::Handle<engine::Button>> ButtonDict;
  std::map<std::string, engine::Handle<engine::Text>> TextDict;
  std::map<std::string, engine::Handle<engine::Image>> ImgDict;

  // The view's class name, as the state report lists visible screens.
  virtual const char* ViewName() const = 0;

  virtual void InitPanel() {}
  virtual void InitButton();
  virtual engine::Button* GetButton(const std::string& key) const;
  virtual void InitText();
  virtual void InitImg();
  // True when the click needs no more handling: no presenter listens. Concrete views go on to match
  // the control's name.
  virtual bool HandButton(engine::GameObject* btn);
  virtual void SetButtonInteractable(const std::string& key, bool flag);
  virtual void SetButtonActive(const std::string& key, bool flag);
  virtual void SetImageState(const std::string& key, bool flag);
  virtual void ShowPanel();
  virtual void HidePanel();
  bool PanelShown() const;

  engine::Text* GetText(const std::string& key) const;
  engine::Image* GetImage(const std::string& key) const;
  // Sets a registered text; unknown keys change nothing.
  void SetText(const std::string& key, const std::string& text);

  // A control of a numbered set: the stem and the number ("btnSign" and 2 give "btnSign2").
  static std::string Indexed(std::string_view stem, int number) { return std::string(stem) + std::to_string(number); }

  // The views whose panels are up, in the order they were enabled.
  static std::vector<ViewMono*> ShownViews();

 protected:
  ViewMono() = default;
  // The creation hook: buttons, texts and images, then the panel.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Send(ViewEvent ve, const ViewPayload& o = {}) { OnSendMessage.Invoke(ve, o); }
  // Raises the event of the named button; false when the table has no such button.
  bool SendMapped(std::string_view button, std::span<const ButtonEvent> table);
};
