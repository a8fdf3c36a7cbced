#pragma once

namespace engine {

// Base of shared, immutable assets: templates, clips, textures, texts.
class Resource {
 public:
  virtual ~Resource() = default;
};

}  // namespace engine
