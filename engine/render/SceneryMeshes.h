#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class Mesh;

// Roadside scenery standing on the ground at its origin. The seed varies a model's proportions and
// shades; the same seed always gives the same model.
class SceneryMeshes {
 public:
  static std::shared_ptr<Mesh> PineTree(uint64_t seed = 1);
  static std::shared_ptr<Mesh> RoundTree(uint64_t seed = 1);
  // A street lamp whose arm reaches over the road along +x.
  static std::shared_ptr<Mesh> LampPost(float height = 8.0f);
  // The short white post with a reflector that lines a highway.
  static std::shared_ptr<Mesh> MarkerPost();
  // A rolling mound, `width` across x and `depth` along z, peaking near `height`.
  static std::shared_ptr<Mesh> Hill(float width = 60.0f, float depth = 40.0f, float height = 12.0f, uint64_t seed = 1);
};

}  // namespace engine
