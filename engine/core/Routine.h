#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Component;

using RoutineId = uint64_t;

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { NextFrame, ScaledTime, RealTime, EndOfFrame };
  Kind kind = Kind::NextFrame;
  double until = 0.0;          // scaled or real seconds since start
  int64_t suspendedFrame = 0;  // a wait always lasts into a later frame (end of frame: this one)
};

// The scheduler's record of one running routine.
struct RoutineRoot {
  std::coroutine_handle<> leaf;  // innermost frame to resume
  RoutineWait wait;
  bool done = false;
};

// A routine: a coroutine owned by a component, resumed by the engine once its wait is over.
// Awaitables: WaitForSeconds (scaled time), WaitForSecondsRealtime, NextFrame, EndOfFrame, or
// another Routine, which runs to its end before the caller continues.
class Routine {
 public:
  struct promise_type {
    RoutineRoot* root = nullptr;
    std::coroutine_handle<> parent;
    bool failed = false;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
      struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
          promise_type& p = h.promise();
          if (p.parent && !p.failed) {
            p.root->leaf = p.parent;
            return p.parent;
          }
          if (p.root) p.root->done = true;
          return std::noop_coroutine();
        }
        void await_resume() noexcept {}
      };
      return FinalAwaiter{};
    }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  Handle handle() const { return handle_; }
  explicit operator bool() const { return static_cast<bool>(handle_); }

  // co_await on a routine runs it as a child of the awaiting routine.
  auto operator co_await() && {
    struct ChildAwaiter {
      Routine child;
      bool await_ready() const noexcept { return !child.handle_ || child.handle_.done(); }
      std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        promise_type& p = child.handle_.promise();
        p.parent = parent;
        p.root = parent.promise().root;
        p.root->leaf = child.handle_;
        return child.handle_;
      }
      void await_resume() const noexcept {}
    };
    return ChildAwaiter{std::move(*this)};
  }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace routine_detail {
// Records the wait on the routine's root; defined by the engine, which knows the clocks.
void Suspend(Routine::Handle h, RoutineWait::Kind kind, double seconds);
}  // namespace routine_detail

// Resumes after `seconds` of scaled time (frozen while the time scale is 0).
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { routine_detail::Suspend(h, RoutineWait::Kind::ScaledTime, seconds); }
  void await_resume() const noexcept {}
};

// Resumes after `seconds` of real time, whatever the time scale.
struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { routine_detail::Suspend(h, RoutineWait::Kind::RealTime, seconds); }
  void await_resume() const noexcept {}
};

// Resumes in the next frame's routine stage.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { routine_detail::Suspend(h, RoutineWait::Kind::NextFrame, 0.0); }
  void await_resume() const noexcept {}
};

// Resumes at the end of the current frame, after rendering.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { routine_detail::Suspend(h, RoutineWait::Kind::EndOfFrame, 0.0); }
  void await_resume() const noexcept {}
};

}  // namespace engine
