#pragma once

#include "game/screens/ViewMono.h"
#include "game/screens/ViewPresenterMono.h"

// The entry screen: play, settings, free coins and the promotion buttons.
class MenuView final : public ViewMono {
 public:
  bool bShowedSelfAdIcon = false;

  const char* ViewName() const override { return "MenuView"; }
  // Runs the game at full speed; the first time, asks for the self-promotion banner.
  void InitPanel() override;
  bool HandButton(engine::GameObject* btn) override;

 protected:
  // The presenter comes one step after the view, when the other screens' presenters are up.
  void Start() override;
};

// Opens the scene on the menu, or on the garage when the player comes back from a run. The back
// key with nothing else to close asks whether to quit.
class MenuViewPresenter final : public ViewPresenterMono<MenuViewPresenter, MenuView> {
 public:
  void InitPanel() override;
  void ShowPanel() override;
  void Execute(ViewEvent ve, const ViewPayload& o) override;

 protected:
  void OnDestroy() override;

 private:
  // Escape, and the gamepad's B, on the menu with nothing else open.
  void OnBack();

  int backListener_ = 0;
};
