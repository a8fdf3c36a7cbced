#pragma once

#include <string_view>

#include "game/screens/ViewMono.h"
#include "game/screens/ViewPresenterMono.h"

// A dialog with two sibling games ("btnLeft", "btnRight"). In its quit form, opened by the back key
// in the menu, it also asks whether to leave the game ("btnYes" quits, "btnNo" stays); in its more
// form it only offers the games. "btnClose" closes either.
class ShareView final : public ViewMono {
 public:
  static constexpr std::string_view QUIT = "QUIT";
  static constexpr std::string_view MORE = "MORE";

  const char* ViewName() const override { return "ShareView"; }
  // The quit form.
  void ShowPanel() override;
  // The more form.
  void HideYesNo();
  bool HandButton(engine::GameObject* btn) override;

 protected:
  void Awake() override;
};

class ShareViewPresenter final : public ViewPresenterMono<ShareViewPresenter, ShareView> {
 public:
  void ShowPanelAndMore();
  void Execute(ViewEvent ve, const ViewPayload& o) override;
};
