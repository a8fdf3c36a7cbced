#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Resource.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

// A picture on the GPU, uploaded when first drawn.
class Texture : public Resource {
 public:
  ~Texture() override;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  FilterMode filterMode() const { return filter_; }
  WrapMode wrapMode() const { return wrap_; }
  void SetFilterMode(FilterMode mode);
  void SetWrapMode(WrapMode mode);

  // The OpenGL texture name, uploading first; 0 without a current context. For back ends that
  // draw textures themselves (the UI).
  unsigned NativeHandle() const;

 protected:
  Texture(int width, int height);
  // Creates or refreshes the GPU copy; the texture is bound when it runs.
  virtual void Upload() const = 0;
  void MarkDirty() { dirty_ = true; }
  void Resize(int width, int height);
  void ReleaseGpu() const;

  mutable unsigned name_ = 0;
  mutable uint64_t generation_ = 0;

 private:
  void ApplySampling() const;

  int width_ = 0;
  int height_ = 0;
  FilterMode filter_ = FilterMode::Bilinear;
  WrapMode wrap_ = WrapMode::Repeat;
  mutable bool dirty_ = true;
  mutable bool samplingDirty_ = true;
};

// A texture from pixels in memory: RGBA, 8 bits a channel, bottom row first.
class Texture2D final : public Texture {
 public:
  // Starts opaque white.
  Texture2D(int width, int height);
  // Pixels of the wrong size are ignored with a log line.
  void SetPixels(int width, int height, std::vector<uint8_t> rgba);
  const std::vector<uint8_t>& pixels() const { return pixels_; }

 private:
  void Upload() const override;

  std::vector<uint8_t> pixels_;
};

// A texture that cameras draw into (the rear-view mirror), with a depth buffer of its own.
class RenderTexture final : public Texture {
 public:
  RenderTexture(int width, int height);
  ~RenderTexture() override;

  // Binds it as the framebuffer to draw into; false without a current context or when the
  // driver refuses the format.
  bool BindAsTarget() const;

 private:
  void Upload() const override;

  mutable unsigned framebuffer_ = 0;
  mutable unsigned depth_ = 0;
  mutable bool refused_ = false;  // logged once
};

}  // namespace engine
