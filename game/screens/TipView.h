#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "game/screens/ViewMono.h"
#include "game/screens/ViewPresenterMono.h"

namespace engine {
class Image;
}

// One-line messages of the other screens in "txtMessage". The panel's own animation brings the
// message in and fades it out; the code never hides it after showing it.
class TipView final : public ViewMono {
 public:
  // Behind the message: the warning colour for a refusal, the success colour otherwise.
  engine::Handle<engine::Image> background;
  engine::Color refusalColor;
  engine::Color successColor;

  const char* ViewName() const override { return "TipView"; }
  void SetRefusal(bool refusal);

 protected:
  void Awake() override;
};

class TipViewPresenter final : public ViewPresenterMono<TipViewPresenter, TipView> {
 public:
  // Hides the panel, writes the message and shows the panel again, so its animation plays from
  // the start even when the same message is shown twice in a row.
  void UpdateTipMessage(const std::string& message);

  // Shows the message when the tip screen is up; the message is remembered either way.
  static void Show(const std::string& message);
  // The last message shown in this process, if any.
  static const std::optional<std::string>& LastTip() { return lastTip; }
  // "Got 5000 Coins.", "Got 1 Ticket.", "Got 1000 Coins and 2 Tickets.": a reward paid.
  static std::string GotMessage(int coins, int tickets);
  // The refusals of a purchase or a choice ("NOT Enough Coins", "Locked", "Highest Level", "UnLocked").
  static bool IsRefusal(std::string_view message);

 private:
  static inline std::optional<std::string> lastTip;
};
