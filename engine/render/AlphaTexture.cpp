/*
 * Keeps a one-byte-per-pixel picture in memory and sends it to OpenGL as a single-channel texture
 * whose swizzle makes it read as white with alpha.
 */
#include "engine/render/AlphaTexture.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/GlApi.h"

namespace engine {

AlphaTexture::AlphaTexture(int width, int height)
    : Texture(width, height), pixels_(static_cast<size_t>(this->width()) * static_cast<size_t>(this->height()), 0) {
  SetWrapMode(WrapMode::Clamp);
}

void AlphaTexture::SetPixels(int width, int height, std::vector<uint8_t> alpha) {
  // Upload reads width × height bytes from the buffer, so a mismatch must never be stored; the old
  // picture stays.
  if (width < 1 || height < 1 || alpha.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    Log::Error("AlphaTexture: " + std::to_string(alpha.size()) + " bytes are not " + std::to_string(width) + "x" +
               std::to_string(height) + " pixels");
    return;
  }
  pixels_ = std::move(alpha);
  Resize(width, height);
}

void AlphaTexture::Upload() const {
  // Rows are packed. Under the default alignment of 4, a row 5 pixels wide would be read as 8
  // bytes.
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, width(), height(), 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
  // Read as (1, 1, 1, r): the same shader multiplies it by the vertex colour as any RGBA picture.
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
}

}  // namespace engine
