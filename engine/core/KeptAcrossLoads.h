#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

// A component that keeps its object alive across scene loads, one copy for the process: the first
// object to wake with it stays; a later copy (its scene loaded again) destroys its own object, with
// everything the object carries. `Derived` names the family, so each kind keeps its own copy.
template <class Derived>
class KeptAcrossLoads : public Component {
 public:
  // The object kept, none before the first wakes.
  static GameObject* Kept() { return kept().get(); }

 protected:
  void Awake() override {
    if (kept()) {
      Object::Destroy(gameObject());
      return;
    }
    kept() = gameObject();
    Object::DontDestroyOnLoad(gameObject());
  }

 private:
  static Handle<GameObject>& kept() {
    static Handle<GameObject> object;
    return object;
  }
};

}  // namespace engine
