#pragma once

#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// The state a run can be checked by from outside (the runner's --report). Each subsystem adds a
// section that writes its keys into the one report object.
class StateReport {
 public:
  using Section = std::function<void(nlohmann::json& report)>;

  // Returns an id for Remove. Sections run in the order they were added.
  static int Add(Section section);
  static void Remove(int id);
  static nlohmann::json Build();
};

}  // namespace engine
