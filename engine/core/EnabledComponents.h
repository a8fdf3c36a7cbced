#pragma once

#include <vector>

namespace engine {

// The enabled components of one kind, in the order they were enabled. A component adds itself in
// OnEnable and removes itself in OnDisable (which also runs when it is destroyed).
template <class T>
std::vector<T*>& EnabledComponents() {
  static std::vector<T*> list;
  return list;
}

}  // namespace engine
