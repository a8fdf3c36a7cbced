#pragma once

#include "engine/core/Object.h"

namespace engine {

// The one live object of a type that others reach by its type (a screen's presenter, the road's
// pool, the sound service): the newest to publish itself, until it is destroyed.
template <class T>
class SceneInstance {
 public:
  static T* Get() {
    T* t = current().get();
    return t && !t->destroyPending() ? t : nullptr;
  }
  static void Publish(T* t) { current() = t; }

 private:
  static Handle<T>& current() {
    static Handle<T> instance;
    return instance;
  }
};

}  // namespace engine
