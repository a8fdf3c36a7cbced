#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

// One key of a curve: a value at a time, with the slopes going in and out of it.
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

// A curve through keys, cubic (Hermite) between them and flat beyond the first and last key.
// Keys made from just a time and a value get flat tangents, which ease in and out of each key.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);

  void AddKey(Keyframe key);
  float Evaluate(float time) const;
  const std::vector<Keyframe>& keys() const { return keys_; }

 private:
  std::vector<Keyframe> keys_;  // in time order
};

}  // namespace engine
