/*
 * Turns one frame of ImGui draw data into GL draw calls over the bound target. Draw rejects empty
 * input, asks Ready for the GL objects, lets SetUpState set blending, scissoring and the
 * pixel-to-clip transform, then uploads and draws the lists one after another. The objects are
 * created on first use and tagged with the context generation, so a new context makes the next
 * Draw build them again. A shader that fails to build sets a flag that ends drawing for the life
 * of the renderer.
 */
#include "engine/render/UIBatchRenderer.h"

#include <imgui.h>

#include <cmath>
#include <cstddef>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/GlApi.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec4 uDisplay;  // scale xy, offset zw: display pixels (y down) to clip space
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition * uDisplay.xy + uDisplay.zw, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// GLES 3.0 has no base-vertex draws: a command's vertex offset moves the attribute pointers.
void PointAttributes(size_t firstVertex) {
  const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
  // Attribute pointers are byte offsets into the buffer bound to GL_ARRAY_BUFFER at this moment,
  // so the vertex buffer must be bound first. With a 20-byte ImDrawVert, firstVertex 100 gives
  // base 2000.
  const size_t base = firstVertex * sizeof(ImDrawVert);
  gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(ImDrawVert, pos)));
  gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(ImDrawVert, uv)));
  gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(base + offsetof(ImDrawVert, col)));
}

}  // namespace

struct UIBatchRenderer::Gpu {
  std::unique_ptr<ShaderProgram> program;
  int display = -1;
  int texture = -1;
  unsigned vertexArray = 0;
  unsigned vertexBuffer = 0;
  unsigned indexBuffer = 0;
  uint64_t generation = 0;

  ~Gpu() {
    // Names from an earlier context may belong to other objects in the live one, so they are
    // deleted only while the generation still matches. Generation 0 marks a set that was never
    // finished or whose context is gone.
    if (generation == 0 || generation != gl::ContextGeneration()) return;
    gl::DeleteVertexArrays(1, &vertexArray);
    gl::DeleteBuffers(1, &vertexBuffer);
    gl::DeleteBuffers(1, &indexBuffer);
  }
};

UIBatchRenderer::UIBatchRenderer(bool gles) : gles_(gles) {}
// Defined here, where Gpu is complete, because unique_ptr needs the full type to destroy it.
UIBatchRenderer::~UIBatchRenderer() = default;

bool UIBatchRenderer::Ready() {
  const uint64_t live = gl::ContextGeneration();
  // Generation 0 only skips this frame, while failed_ is never cleared.
  if (live == 0 || failed_) return false;
  if (gpu_ && gpu_->generation == live) return true;
  if (gpu_) gpu_->generation = 0;  // made in a context that is gone
  auto gpu = std::make_unique<Gpu>();
  std::string error;
  gpu->program = ShaderProgram::Build("ui", kVertex, kFragment, gles_, error);
  if (!gpu->program) {
    // The game goes on without its UI drawn; the controls still work.
    Log::Error("Render: " + error);
    failed_ = true;
    gpu_.reset();
    return false;
  }
  gpu->display = gpu->program->Uniform("uDisplay");
  gpu->texture = gpu->program->Uniform("uTexture");
  gl::GenVertexArrays(1, &gpu->vertexArray);
  gl::GenBuffers(1, &gpu->vertexBuffer);
  gl::GenBuffers(1, &gpu->indexBuffer);
  gl::BindVertexArray(gpu->vertexArray);
  gl::BindBuffer(GL_ARRAY_BUFFER, gpu->vertexBuffer);
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->indexBuffer);  // recorded in the vertex array
  for (GLuint i = 0; i < 3; ++i) gl::EnableVertexAttribArray(i);
  PointAttributes(0);
  gl::BindVertexArray(0);
  // Set last, so a set counts as live only once all its objects exist.
  gpu->generation = live;
  gpu_ = std::move(gpu);
  return true;
}

void UIBatchRenderer::SetUpState(const ImDrawData& data) const {
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_CULL_FACE);
  gl::Enable(GL_SCISSOR_TEST);
  gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl::Enable(GL_BLEND);
  // Colour blends by alpha; the target's own alpha stays opaque, as under the 3D picture.
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gpu_->program->Use();
  gl::Uniform1i(gpu_->texture, 0);
  const float sx = 2.0f / data.DisplaySize.x;
  const float sy = -2.0f / data.DisplaySize.y;
  // Maps the display's top left to (-1, 1) and its bottom right to (1, -1). For 1280x720 at
  // position 0 the offsets are -1 and 1, and y = 720 gives 720 * (-2 / 720) + 1 = -1.
  gl::Uniform4f(gpu_->display, sx, sy, -1.0f - data.DisplayPos.x * sx, 1.0f - data.DisplayPos.y * sy);
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindVertexArray(gpu_->vertexArray);
  // The array buffer binding is not part of the vertex array, yet BufferData and PointAttributes
  // depend on it.
  gl::BindBuffer(GL_ARRAY_BUFFER, gpu_->vertexBuffer);
}

void UIBatchRenderer::Draw(const ImDrawData& data, int width, int height) {
  // Cleared before the early returns, so a frame that draws nothing reports zeros.
  stats_ = {};
  if (data.CmdListsCount == 0 || data.DisplaySize.x <= 0.0f || data.DisplaySize.y <= 0.0f || width < 1 || height < 1)
    return;
  if (!Ready()) return;
  SetUpState(data);
  // Clip rectangles are in display units; the scissor counts target pixels from the bottom.
  const float scaleX = static_cast<float>(width) / data.DisplaySize.x;
  const float scaleY = static_cast<float>(height) / data.DisplaySize.y;
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList& list = *data.CmdLists[n];
    gl::BufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(list.VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                   list.VtxBuffer.Data, GL_STREAM_DRAW);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(list.IdxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
                   list.IdxBuffer.Data, GL_STREAM_DRAW);
    // Each list's vertices start at 0 again, and the previous list may have left the pointers at
    // another offset.
    unsigned vertexOffset = 0;
    PointAttributes(0);
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      if (cmd.UserCallback) {
        if (cmd.UserCallback == ImDrawCallback_ResetRenderState) {
          SetUpState(data);
        } else {
          cmd.UserCallback(&list, &cmd);
        }
        continue;
      }
      const long x0 = std::lround((cmd.ClipRect.x - data.DisplayPos.x) * scaleX);
      const long y0 = std::lround((cmd.ClipRect.y - data.DisplayPos.y) * scaleY);
      const long x1 = std::lround((cmd.ClipRect.z - data.DisplayPos.x) * scaleX);
      const long y1 = std::lround((cmd.ClipRect.w - data.DisplayPos.y) * scaleY);
      // GL rejects a negative scissor size, so an inverted rectangle has to stop here along with
      // the empty ones.
      if (x1 <= x0 || y1 <= y0 || cmd.ElemCount == 0) continue;
      const auto* texture = static_cast<const Texture*>(cmd.GetTexID());
      if (!texture || !texture->NativeHandle()) continue;  // binds it
      // On a 720-pixel-high target, a clip from y0 = 20 to y1 = 100 becomes a scissor starting at
      // 620 with height 80.
      gl::Scissor(static_cast<GLint>(x0), static_cast<GLint>(height - y1), static_cast<GLsizei>(x1 - x0),
                  static_cast<GLsizei>(y1 - y0));
      if (cmd.VtxOffset != vertexOffset) {
        vertexOffset = cmd.VtxOffset;
        PointAttributes(vertexOffset);
      }
      // IdxOffset counts indices while GL wants bytes: with 16-bit indices, offset 300 becomes
      // byte 600.
      gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                       sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(cmd.IdxOffset) * sizeof(ImDrawIdx)));
      ++stats_.drawCalls;
      stats_.triangles += static_cast<int>(cmd.ElemCount / 3);
    }
  }
  gl::Disable(GL_BLEND);
  gl::Disable(GL_SCISSOR_TEST);
  gl::BindVertexArray(0);
}

}  // namespace engine
