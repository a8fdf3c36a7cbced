#pragma once

#include <concepts>

#include "engine/core/Component.h"

// A sound source under the mute setting, held weakly: once its component has been destroyed with
// its scene the entry reaches nothing.
class MuteTarget {
 public:
  // Any component with a SetMute(bool) setter, such as the engine's audio source.
  template <class Source>
    requires std::derived_from<Source, engine::Component> && requires(Source& s) { s.SetMute(true); }
  MuteTarget(Source* source)  // implicit, so audioList.push_back(source) reads plainly
      : source(source), applyMute([](engine::Component& c, bool muted) { static_cast<Source&>(c).SetMute(muted); }) {}

  bool Exists() const { return static_cast<bool>(source); }
  // Does nothing once the source is gone.
  void SetMute(bool muted) const {
    if (engine::Component* c = source.get()) applyMute(*c, muted);
  }

 private:
  engine::Handle<engine::Component> source;
  void (*applyMute)(engine::Component&, bool);
};
