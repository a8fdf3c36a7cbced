#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneInstance.h"
#include "game/screens/ViewEvent.h"

// The presenter half of a screen: its logic. It lives on its view's object, hears the view's events
// in Execute, calls the game's managers and switches screens. Other screens reach it by its type.
template <class TPresenter, class TView>
class ViewPresenterMono : public engine::Component {
 public:
  static TPresenter* Instance() { return engine::SceneInstance<TPresenter>::Get(); }

  engine::Handle<TView> ViewComponent;

  TView* view() const { return ViewComponent.get(); }

  virtual void Execute(ViewEvent, const ViewPayload&) {}
  // Subscribes Execute to the view.
  virtual void InitPanel() {
    if (TView* v = view()) {
      const engine::Handle<TPresenter> self(static_cast<TPresenter*>(this));
      v->OnSendMessage.AddListener([self](ViewEvent ve, const ViewPayload& o) {
        if (self) self->Execute(ve, o);
      });
    }
  }
  virtual void ShowPanel() {
    if (TView* v = view()) v->ShowPanel();
  }
  virtual void HidePanel() {
    if (TView* v = view()) v->HidePanel();
  }

 protected:
  ViewPresenterMono() = default;
  // The creation hook: finds the view, publishes the presenter, subscribes.
  void Awake() override {
    ViewComponent = GetComponent<TView>();
    engine::SceneInstance<TPresenter>::Publish(static_cast<TPresenter*>(this));
    InitPanel();
  }
};
