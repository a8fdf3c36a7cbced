#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What can be done to an on-screen control by name. Unset actions are not offered by the control.
struct ControlActions {
  std::function<void()> tap = {};
  std::function<void()> press = {};
  std::function<void()> release = {};
  std::function<void(int)> select = {};
  // Whether the player can see the control right now; unset means always.
  std::function<bool()> visible = {};
  // Whether it answers a finger now; unset means always.
  std::function<bool()> interactable = {};
  // Why a finger could not reach it now (another control covers it); empty or unset when it can.
  std::function<std::string()> blockedBy = {};
};

// The named controls a player (or a script) can reach: the retained UI registers its controls here.
class ControlDirectory {
 public:
  // Returns an id for Unregister. A later registration of the same name shadows an earlier one.
  static int Register(std::string name, ControlActions actions);
  static void Unregister(int id);
  // The newest visible control of that name that a finger can reach, else the newest visible one,
  // or null.
  static const ControlActions* FindVisible(std::string_view name);
  static std::vector<std::string> VisibleNames();
};

}  // namespace engine
