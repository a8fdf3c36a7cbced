#pragma once

#include <memory>

namespace engine {

class Engine;
class GameObject;

// Shared between an object and every handle to it; cleared when the object is freed.
struct LifeToken {
  bool alive = true;
};

// Base of everything that lives in a scene: game objects and their components.
class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  int instanceId() const { return instanceId_; }
  // True from the Destroy call until the object is freed at the end of the frame.
  bool destroyPending() const { return destroyPending_; }

  // Destroys a game object (with its children) or a component at the end of the frame.
  static void Destroy(Object* object);
  // Keeps the root of the object's hierarchy alive across scene loads.
  static void DontDestroyOnLoad(Object* object);

 private:
  template <class T>
  friend class Handle;
  friend class Engine;

  std::shared_ptr<LifeToken> life_;
  int instanceId_;
  bool destroyPending_ = false;
};

// Weak reference to a scene object; reads empty once the target has been freed.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : target_(target), life_(target ? target->life_ : nullptr) {}
  template <class U>
  Handle(const Handle<U>& other) : Handle(other.get()) {}

  T* get() const { return life_ && life_->alive ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void Reset() {
    target_ = nullptr;
    life_.reset();
  }

 private:
  T* target_ = nullptr;
  std::shared_ptr<LifeToken> life_;
};

}  // namespace engine
