/*
 * Gives each screen its named controls, click routing and panel switching. Awake gathers buttons,
 * texts and images by name prefix into dictionaries, and the setters look controls up there by
 * key. A click goes to the virtual HandButton, where a derived view sends events on to its
 * presenter through OnSendMessage. Enabled views are also kept in a shared list, from which
 * ShownViews picks those whose panel is up.
 */
#include "game/screens/ViewMono.h"

#include <algorithm>

#include "engine/core/EnabledComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// Every control of kind T below the view, inactive ones included, whose object's name has the
// prefix; a second control of a name is reported and the first one kept.
template <class T>
void Collect(const engine::GameObject& root, std::string_view prefix,
             std::map<std::string, engine::Handle<T>>& dict, const std::string& duplicate,
             bool nameFirst) {
  // Inactive controls must be gathered too: panels and confirmations may start hidden, and a
  // control missed here could not be found by key later.
  for (T* control : root.GetComponentsInChildren<T>(true)) {
    const std::string& name = control->gameObject()->name();
    if (!name.starts_with(prefix)) continue;
    // emplace leaves an existing entry alone, so a second control of that name cannot be reached
    // by key, and a second button gets no click listener.
    if (!dict.emplace(name, control).second) engine::Log::Warning(nameFirst ? name + duplicate : duplicate + name);
  }
}

}  // namespace

void ViewMono::Awake() {
  InitButton();
  InitText();
  InitImg();
  // Comes last, so an override can already use the dictionaries.
  InitPanel();
}

void ViewMono::OnEnable() { engine::EnabledComponents<ViewMono>().push_back(this); }
// Takes the view out of the list, so ShownViews does not follow a pointer to a disabled view.
void ViewMono::OnDisable() { std::erase(engine::EnabledComponents<ViewMono>(), this); }

void ViewMono::InitButton() {
  Collect(*gameObject(), BTN, ButtonDict, " Button has key", true);
  const engine::Handle<ViewMono> self(this);
  for (auto& [name, button] : ButtonDict) {
    const engine::Handle<engine::GameObject> object(button->gameObject());
    button->onClick.AddListener([self, object] {
      // Both are checked at click time, since the view or the button's object may be gone by then.
      if (self && object) self->HandButton(object.get());
    });
  }
}

void ViewMono::InitText() { Collect(*gameObject(), TXT, TextDict, " TextDict has key:", false); }
void ViewMono::InitImg() { Collect(*gameObject(), IMG, ImgDict, " ImgDict has key", true); }

engine::Button* ViewMono::GetButton(const std::string& key) const {
  const auto it = ButtonDict.find(key);
  return it == ButtonDict.end() ? nullptr : it->second.get();
}

engine::Text* ViewMono::GetText(const std::string& key) const {
  const auto it = TextDict.find(key);
  return it == TextDict.end() ? nullptr : it->second.get();
}

engine::Image* ViewMono::GetImage(const std::string& key) const {
  const auto it = ImgDict.find(key);
  return it == ImgDict.end() ? nullptr : it->second.get();
}

// An unknown key is ignored, as in the other setters, so a screen may lack a control but a
// misspelt key goes unnoticed.
void ViewMono::SetText(const std::string& key, const std::string& text) {
  if (engine::Text* t = GetText(key)) t->text = text;
}

// True means the click is finished because nobody listens; derived views call this first and go on
// only when it is false.
bool ViewMono::HandButton(engine::GameObject*) { return OnSendMessage.empty(); }

// False leaves the name to the caller, which handles the buttons that have no plain event.
bool ViewMono::SendMapped(std::string_view button, std::span<const ButtonEvent> table) {
  const auto it = std::find_if(table.begin(), table.end(), [button](const ButtonEvent& e) { return e.first == button; });
  if (it == table.end()) return false;
  Send(it->second);
  return true;
}

void ViewMono::SetButtonInteractable(const std::string& key, bool flag) {
  if (engine::Button* b = GetButton(key)) b->interactable = flag;
}

void ViewMono::SetButtonActive(const std::string& key, bool flag) {
  if (engine::Button* b = GetButton(key)) b->gameObject()->SetActive(flag);
}

void ViewMono::SetImageState(const std::string& key, bool flag) {
  if (engine::Image* i = GetImage(key)) i->gameObject()->SetActive(flag);
}

void ViewMono::ShowPanel() {
  if (ViewObject && !ViewObject->activeSelf()) ViewObject->SetActive(true);
}

void ViewMono::HidePanel() {
  if (ViewObject && ViewObject->activeSelf()) ViewObject->SetActive(false);
}

// The view must be enabled and its panel active along with all its parents; activeSelf alone would
// miss a hidden parent.
bool ViewMono::PanelShown() const { return isActiveAndEnabled() && ViewObject && ViewObject->activeInHierarchy(); }

std::vector<ViewMono*> ViewMono::ShownViews() {
  std::vector<ViewMono*> shown;
  for (ViewMono* v : engine::EnabledComponents<ViewMono>()) {
    if (v->PanelShown()) shown.push_back(v);
  }
  return shown;
}
