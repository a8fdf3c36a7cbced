/*
 * Shows short messages and remembers the latest one for the whole process. Show passes the message
 * to the presenter when there is one, which restarts the panel with the text and a colour chosen
 * by IsRefusal.
 */
#include "game/screens/TipView.h"

#include <array>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void TipView::Awake() {
  ViewMono::Awake();
  gameObject()->AddComponent<TipViewPresenter>();
}

void TipView::SetRefusal(bool refusal) {
  if (engine::Image* image = background.get()) image->color = refusal ? refusalColor : successColor;
}

// Matches the whole message, case included, so a longer sentence containing "Locked" gets the
// success colour.
bool TipViewPresenter::IsRefusal(std::string_view message) {
  static constexpr std::array<std::string_view, 4> kRefusals = {"NOT Enough Coins", "Locked", "Highest Level",
                                                                 "UnLocked"};
  for (std::string_view refusal : kRefusals) {
    if (message == refusal) return true;
  }
  return false;
}

// Amounts of zero or less are left out: 500 and 1 give "Got 500 Coins and 1 Ticket.", 0 and 0 give
// "Got nothing."
std::string TipViewPresenter::GotMessage(int coins, int tickets) {
  std::string paid;
  if (coins > 0) paid = std::to_string(coins) + " Coins";
  if (tickets > 0) {
    if (!paid.empty()) paid += " and ";
    paid += std::to_string(tickets) + (tickets == 1 ? " Ticket" : " Tickets");
  }
  return "Got " + (paid.empty() ? std::string("nothing") : paid) + ".";
}

void TipViewPresenter::UpdateTipMessage(const std::string& message) {
  // Stored before the view is looked up, so LastTip knows the message even when no view can show
  // it.
  lastTip = message;
  TipView* v = view();
  if (!v) return;
  v->HidePanel();
  v->SetText("txtMessage", message);
  v->SetRefusal(IsRefusal(message));
  v->ShowPanel();
}

void TipViewPresenter::Show(const std::string& message) {
  if (TipViewPresenter* tip = Instance()) {
    tip->UpdateTipMessage(message);
  } else {
    lastTip = message;
  }
}
