#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/input/InputState.h"

union SDL_Event;

namespace engine {

// The input system of the loop. With platform events on, BeginFrame pumps SDL's event queue:
// keyboard, mouse (as finger 0), touch fingers, the first game controller and the motion sensor
// feed the Input state, and every event is handed to the listeners (the window, the UI) in
// arrival order. Headless runs turn platform events off; input then comes only by injection.
//
// Add it first, so its BeginFrame runs before any other system's. One at a time.
class InputDevices final : public EngineSystem {
 public:
  struct Options {
    bool platformEvents = true;
  };
  using EventListener = std::function<void(const SDL_Event&)>;

  explicit InputDevices(Options options);
  InputDevices() : InputDevices(Options{}) {}
  ~InputDevices() override;
  InputDevices(const InputDevices&) = delete;
  InputDevices& operator=(const InputDevices&) = delete;

  // The running instance, or null.
  static InputDevices* Active();

  void BeginFrame() override;

  InputState& state() { return state_; }
  const InputState& state() const { return state_; }
  bool platformEvents() const { return platform_ != nullptr; }

  // Returns an id for RemoveEventListener.
  int AddEventListener(EventListener listener);
  void RemoveEventListener(int id);

 private:
  struct Platform;

  void Handle(const SDL_Event& event);

  InputState state_;
  std::unique_ptr<Platform> platform_;
  std::vector<std::pair<int, EventListener>> listeners_;
  int nextListenerId_ = 1;
};

}  // namespace engine
