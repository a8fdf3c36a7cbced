/*
 * Keeps textures on the CPU side as size, settings and dirty flags, and creates or updates the GL
 * objects only when NativeHandle is called. Setters just raise a flag, so they work without a
 * context. A changed context generation makes NativeHandle build everything again, which is how
 * textures survive a lost context.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/GlApi.h"

namespace engine {

Texture::Texture(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {}

Texture::~Texture() { ReleaseGpu(); }

// Names from an earlier context are only forgotten, not deleted, as the number may now belong to
// another texture. Clearing the generation makes the next NativeHandle start afresh.
void Texture::ReleaseGpu() const {
  if (name_ && generation_ == gl::ContextGeneration()) gl::DeleteTextures(1, &name_);
  name_ = 0;
  generation_ = 0;
}

void Texture::Resize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  dirty_ = true;
}

void Texture::SetFilterMode(FilterMode mode) {
  filter_ = mode;
  samplingDirty_ = true;
}

void Texture::SetWrapMode(WrapMode mode) {
  wrap_ = mode;
  samplingDirty_ = true;
}

unsigned Texture::NativeHandle() const {
  const uint64_t live = gl::ContextGeneration();
  // Generation 0 means there is no live context.
  if (live == 0) return 0;
  if (generation_ != live) {
    name_ = 0;  // made in a context that is gone
    gl::GenTextures(1, &name_);
    generation_ = live;
    dirty_ = true;
    samplingDirty_ = true;
  }
  // Upload and ApplySampling act on whatever texture is bound, so this comes first. The texture is
  // still bound on return.
  gl::BindTexture(GL_TEXTURE_2D, name_);
  if (dirty_) {
    Upload();
    dirty_ = false;
  }
  if (samplingDirty_) {
    ApplySampling();
    samplingDirty_ = false;
  }
  return name_;
}

void Texture::ApplySampling() const {
  const GLint filter = filter_ == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  const GLint wrap = wrap_ == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  // GL's default minifying filter expects mipmaps, and none are made here; without this setting
  // the texture would be incomplete and could not be sampled properly.
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// The buffer is sized from the accessors, not the parameters, because the base class raises sizes
// below 1: 0x4 becomes 1x4 and needs 16 bytes.
Texture2D::Texture2D(int width, int height)
    : Texture(width, height), pixels_(static_cast<size_t>(this->width()) * static_cast<size_t>(this->height()) * 4, 255) {}

void Texture2D::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
  // Upload hands GL a bare pointer and reads width * height * 4 bytes from it, so a mismatch would
  // run past the buffer. Rejected pixels leave the old picture and size in place.
  if (width < 1 || height < 1 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    Log::Error("Texture2D: " + std::to_string(rgba.size()) + " bytes are not " + std::to_string(width) + "x" +
               std::to_string(height) + " RGBA pixels");
    return;
  }
  pixels_ = std::move(rgba);
  Resize(width, height);
}

void Texture2D::Upload() const {
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width(), height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
}

RenderTexture::RenderTexture(int width, int height) : Texture(width, height) {
  // With the default Repeat, filtering at an edge would blend in pixels from the opposite side.
  SetWrapMode(WrapMode::Clamp);
}

RenderTexture::~RenderTexture() {
  // Runs before the base destructor, so generation_ still tells which context the objects belong
  // to. The test against 0 covers a texture that was not uploaded while no context is live.
  if (generation_ == gl::ContextGeneration() && generation_ != 0) {
    if (framebuffer_) gl::DeleteFramebuffers(1, &framebuffer_);
    if (depth_) gl::DeleteRenderbuffers(1, &depth_);
  }
}

void RenderTexture::Upload() const {
  // The null pointer reserves storage without filling it, so the contents are undefined until
  // something is drawn.
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width(), height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The framebuffer and depth buffer belong to the same context as the colour texture.
  framebuffer_ = 0;
  depth_ = 0;
  gl::GenRenderbuffers(1, &depth_);
  gl::BindRenderbuffer(GL_RENDERBUFFER, depth_);
  gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width(), height());
  gl::GenFramebuffers(1, &framebuffer_);
  gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name_, 0);
  gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
}

bool RenderTexture::BindAsTarget() const {
  if (NativeHandle() == 0) return false;
  // NativeHandle binds the framebuffer only when it has to upload, so it is bound here on every
  // call.
  gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    if (!refused_) Log::Error("RenderTexture: the driver cannot draw into a " + std::to_string(width()) + "x" +
               std::to_string(height()) + " target");
    refused_ = true;
    return false;
  }
  return true;
}

}  // namespace engine
