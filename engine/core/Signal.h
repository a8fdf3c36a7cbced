#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners called in the order they were added (a button's click, a drop-down's change).
// A listener may add or remove listeners, itself included, while the signal fires: one added then
// first hears the next call, one removed hears no more. Firing allocates nothing.
template <class... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  int AddListener(Listener listener) {
    (firing_ ? added_ : listeners_).push_back({nextId_, std::move(listener)});
    return nextId_++;
  }
  void RemoveListener(int id) {
    std::erase_if(added_, [id](const Entry& e) { return e.id == id; });
    for (Entry& e : listeners_) {
      if (e.id == id) e.id = 0;
    }
    if (!firing_) Compact();
  }
  bool empty() const {
    for (const Entry& e : listeners_) {
      if (e.id) return false;
    }
    return added_.empty();
  }

  void Invoke(Args... args) const {
    // Entries stay where they are while any call runs: new ones wait in added_, removed ones are
    // only marked, so the function being called is never moved or destroyed under itself.
    ++firing_;
    for (size_t i = 0; i < listeners_.size(); ++i) {
      if (listeners_[i].id) listeners_[i].listener(args...);
    }
    if (--firing_ == 0) Compact();
  }

 private:
  struct Entry {
    int id;  // 0 once removed
    Listener listener;
  };

  void Compact() const {
    std::erase_if(listeners_, [](const Entry& e) { return e.id == 0; });
    for (Entry& e : added_) listeners_.push_back(std::move(e));
    added_.clear();
  }

  mutable std::vector<Entry> listeners_;
  mutable std::vector<Entry> added_;
  mutable int firing_ = 0;
  int nextId_ = 1;
};

}  // namespace engine
