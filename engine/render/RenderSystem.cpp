#include "engine/render/RenderSystem.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlApi.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ScreenImage.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

constexpr const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec4 uUvTransform;  // scale xy, offset zw
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out float vDistance;
void main() {
  vec4 view = uView * (uModel * vec4(aPosition, 1.0));
  gl_Position = uProjection * view;
  vNormal = uNormalMatrix * aNormal;
  vColor = aColor;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  vDistance = length(view.xyz);
}
)";

constexpr const char* kSurfaceFragment = R"(
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in float vDistance;
uniform sampler2D uTexture;
uniform vec4 uTint;
uniform float uUnlit;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, end, on (0 or 1)
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 albedo = vColor * uTint * texture(uTexture, vUv);
  vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
  vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) +
               uLightColor * max(dot(n, -uLightDirection), 0.0);
  vec3 rgb = mix(albedo.rgb * light, albedo.rgb, uUnlit);
  float fog = uFog.z * clamp((vDistance - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  fragColor = vec4(mix(rgb, uFogColor, fog), albedo.a);
}
)";

constexpr const char* kImageVertex = R"(
uniform vec4 uRect;  // x, y, width, height in fractions of the target
uniform float uFlip;
out vec2 vUv;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
  vUv = vec2(mix(corner.x, 1.0 - corner.x, uFlip), corner.y);
  gl_Position = vec4((uRect.xy + corner * uRect.zw) * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kImageFragment = R"(
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * uColor; }
)";

struct SurfaceUniforms {
  int model, normalMatrix, view, projection, uvTransform, texture, tint, unlit;
  int lightDirection, lightColor, ambientSky, ambientGround, fogColor, fog;
};

struct Plane {
  Vector3 normal;
  float d;
};

std::array<Plane, 6> FrustumPlanes(const Matrix4x4& m) {
  auto row = [&m](int r) { return std::array<float, 4>{m.m[0][r], m.m[1][r], m.m[2][r], m.m[3][r]}; };
  const auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  auto plane = [](std::array<float, 4> a, std::array<float, 4> b, float sign) {
    return Plane{{a[0] + sign * b[0], a[1] + sign * b[1], a[2] + sign * b[2]}, a[3] + sign * b[3]};
  };
  return {plane(r3, r0, 1), plane(r3, r0, -1), plane(r3, r1, 1), plane(r3, r1, -1), plane(r3, r2, 1),
          plane(r3, r2, -1)};
}

bool SphereVisible(const std::array<Plane, 6>& planes, Vector3 center, float radius) {
  for (const Plane& p : planes) {
    if (Vector3::Dot(p.normal, center) + p.d < -radius * p.normal.magnitude()) return false;
  }
  return true;
}

float MaxAxisScale(const Matrix4x4& m) {
  auto length = [&m](int c) { return std::sqrt(m.m[c][0] * m.m[c][0] + m.m[c][1] * m.m[c][1] + m.m[c][2] * m.m[c][2]); };
  return std::max({length(0), length(1), length(2)});
}

float Determinant3(const Matrix4x4& m) {
  return m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[2][1] * m.m[1][2]) -
         m.m[1][0] * (m.m[0][1] * m.m[2][2] - m.m[2][1] * m.m[0][2]) +
         m.m[2][0] * (m.m[0][1] * m.m[1][2] - m.m[1][1] * m.m[0][2]);
}

// The inverse transpose of the upper 3x3, column-major: keeps normals perpendicular under
// non-uniform scale.
std::array<float, 9> NormalMatrix(const Matrix4x4& model) {
  const Matrix4x4 inv = model.AffineInverse();
  std::array<float, 9> n{};
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) n[static_cast<size_t>(c * 3 + r)] = inv.m[r][c];
  }
  return n;
}

FramePixels ReadBound(int width, int height) {
  FramePixels pixels;
  pixels.width = width;
  pixels.height = height;
  pixels.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
  // GL counts rows from the bottom; pictures count from the top.
  const size_t stride = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height / 2; ++y) {
    std::swap_ranges(pixels.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * stride),
                     pixels.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y + 1) * stride),
                     pixels.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(height - 1 - y) * stride));
  }
  return pixels;
}

}  // namespace

std::array<uint8_t, 4> FramePixels::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

struct RenderSystem::Gpu {
  std::unique_ptr<ShaderProgram> surface;
  SurfaceUniforms u{};
  std::unique_ptr<ShaderProgram> image;
  int imageRect = -1, imageFlip = -1, imageColor = -1, imageTexture = -1;
  Texture2D white{1, 1};
  unsigned emptyVertexArray = 0;
  std::unique_ptr<RenderTexture> frame;
  uint64_t generation = 0;

  ~Gpu() {
    if (emptyVertexArray && generation == gl::ContextGeneration()) gl::DeleteVertexArrays(1, &emptyVertexArray);
  }
};

RenderSystem::RenderSystem(Window* window) : window_(window) {
  if (!window_) return;
  std::string error;
  auto gpu = std::make_unique<Gpu>();
  gpu->surface = ShaderProgram::Build("surface", kSurfaceVertex, kSurfaceFragment, window_->isGles(), error);
  if (gpu->surface) gpu->image = ShaderProgram::Build("screen image", kImageVertex, kImageFragment, window_->isGles(), error);
  if (!gpu->surface || !gpu->image) {
    // A driver that cannot build our shaders leaves the screen black but the game running.
    Log::Error("Render: " + error);
    return;
  }
  const ShaderProgram& s = *gpu->surface;
  gpu->u = {s.Uniform("uModel"),          s.Uniform("uNormalMatrix"), s.Uniform("uView"),
            s.Uniform("uProjection"),     s.Uniform("uUvTransform"),  s.Uniform("uTexture"),
            s.Uniform("uTint"),           s.Uniform("uUnlit"),        s.Uniform("uLightDirection"),
            s.Uniform("uLightColor"),     s.Uniform("uAmbientSky"),   s.Uniform("uAmbientGround"),
            s.Uniform("uFogColor"),       s.Uniform("uFog")};
  gpu->imageRect = gpu->image->Uniform("uRect");
  gpu->imageFlip = gpu->image->Uniform("uFlip");
  gpu->imageColor = gpu->image->Uniform("uColor");
  gpu->imageTexture = gpu->image->Uniform("uTexture");
  gl::GenVertexArrays(1, &gpu->emptyVertexArray);
  gpu->generation = gl::ContextGeneration();
  gpu_ = std::move(gpu);
}

RenderSystem::~RenderSystem() = default;

int RenderSystem::AddOverlay(std::function<void()> draw) {
  const int id = nextOverlayId_++;
  overlays_.emplace_back(id, std::move(draw));
  return id;
}

void RenderSystem::RemoveOverlay(int id) {
  std::erase_if(overlays_, [id](const auto& entry) { return entry.first == id; });
}

void RenderSystem::Render() {
  stats_ = {};
  if (!drawing_ || !gpu_ || gpu_->generation != gl::ContextGeneration()) return;
  const int width = window_->width();
  const int height = window_->height();
  if (width < 1 || height < 1) return;  // minimised
  if (!gpu_->frame || gpu_->frame->width() != width || gpu_->frame->height() != height) {
    gpu_->frame = std::make_unique<RenderTexture>(width, height);
  }

  // Render textures first, then by depth; cameras that tie keep their order. Inserted in place:
  // a stable sort would ask for a buffer every frame.
  const auto before = [](const Camera* a, const Camera* b) {
    if (bool(a->targetTexture) != bool(b->targetTexture)) return bool(a->targetTexture);
    return a->depth < b->depth;
  };
  cameras_.clear();
  for (const Camera* c : Camera::allCameras()) {
    if (c->isActiveAndEnabled()) cameras_.insert(std::upper_bound(cameras_.begin(), cameras_.end(), c, before), c);
  }

  if (!gpu_->frame->BindAsTarget()) return;
  // A frame no camera covers shows black, not the last one.
  gl::Disable(GL_SCISSOR_TEST);
  gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl::ClearColor(0, 0, 0, 1);
  gl::Clear(GL_COLOR_BUFFER_BIT);
  for (const Camera* camera : cameras_) DrawCamera(*camera);

  gpu_->frame->BindAsTarget();
  gl::Viewport(0, 0, width, height);
  DrawScreenImages();
  for (size_t i = 0; i < overlays_.size(); ++i) {
    gpu_->frame->BindAsTarget();
    gl::Viewport(0, 0, width, height);
    overlays_[i].second();
  }

  gpu_->frame->BindAsTarget();
  gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  gl::Disable(GL_SCISSOR_TEST);
  gl::BlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  framed_ = true;
  window_->Present();
}

void RenderSystem::DrawCamera(const Camera& camera) {
  const RenderTexture* target = camera.targetTexture.get();
  if (target ? !target->BindAsTarget() : !gpu_->frame->BindAsTarget()) return;
  ++stats_.cameras;
  const int targetWidth = target ? target->width() : gpu_->frame->width();
  const int targetHeight = target ? target->height() : gpu_->frame->height();
  const ScreenRect r = camera.rect;
  const int x = static_cast<int>(std::lround(std::clamp(r.x, 0.0f, 1.0f) * static_cast<float>(targetWidth)));
  const int y = static_cast<int>(std::lround(std::clamp(r.y, 0.0f, 1.0f) * static_cast<float>(targetHeight)));
  const int w = std::min(camera.pixelWidth(), targetWidth - x);
  const int h = std::min(camera.pixelHeight(), targetHeight - y);
  if (w < 1 || h < 1) return;
  gl::Viewport(x, y, w, h);
  gl::Scissor(x, y, w, h);
  gl::Enable(GL_SCISSOR_TEST);
  gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl::DepthMask(GL_TRUE);
  if (camera.clearFlags == CameraClearFlags::SolidColor) {
    const Color c = camera.backgroundColor;
    gl::ClearColor(c.r, c.g, c.b, c.a);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (camera.clearFlags == CameraClearFlags::DepthOnly) {
    gl::Clear(GL_DEPTH_BUFFER_BIT);
  }

  const Matrix4x4 view = camera.worldToCameraMatrix();
  const Matrix4x4 projection =
      Matrix4x4::Perspective(camera.fieldOfView, static_cast<float>(w) / static_cast<float>(h), camera.nearClipPlane,
                             camera.farClipPlane);
  const auto planes = FrustumPlanes(projection * view);

  struct Draw {
    const MeshRenderer* renderer;
    Matrix4x4 model;
    float distance;
  };
  std::vector<Draw> opaque;
  std::vector<Draw> transparent;
  for (const MeshRenderer* mr : MeshRenderer::allRenderers()) {
    if (!mr->mesh || !mr->material || !mr->isActiveAndEnabled()) continue;
    const int layer = mr->gameObject()->layer();
    if (layer < 0 || layer > 31 || !(camera.cullingMask & (1u << layer))) continue;
    const Matrix4x4& model = mr->transform()->localToWorldMatrix();
    const Mesh::Bounds& b = mr->mesh->bounds();
    const Vector3 center = model.MultiplyPoint(b.center);
    if (!SphereVisible(planes, center, b.extents.magnitude() * MaxAxisScale(model))) {
      ++stats_.culled;
      continue;
    }
    Draw d{mr, model, view.MultiplyPoint(center).z};
    (mr->material->transparent ? transparent : opaque).push_back(d);
  }
  std::stable_sort(transparent.begin(), transparent.end(), [](const Draw& a, const Draw& b) { return a.distance > b.distance; });

  const SurfaceUniforms& u = gpu_->u;
  gpu_->surface->Use();
  gl::UniformMatrix4fv(u.view, 1, GL_FALSE, view.data());
  gl::UniformMatrix4fv(u.projection, 1, GL_FALSE, projection.data());
  gl::Uniform1i(u.texture, 0);
  Vector3 lightDirection = Quaternion::Euler(50.0f, 30.0f, 0.0f) * Vector3::Forward();
  Color lightColor{1.0f, 0.96f, 0.88f, 1.0f};
  const auto& lights = Light::allLights();
  auto sun = std::find_if(lights.begin(), lights.end(), [](const Light* l) { return l->isActiveAndEnabled(); });
  if (sun != lights.end()) {
    lightDirection = (*sun)->transform()->forward();
    const float k = (*sun)->intensity;
    lightColor = {(*sun)->color.r * k, (*sun)->color.g * k, (*sun)->color.b * k, 1.0f};
  }
  gl::Uniform3f(u.lightDirection, lightDirection.x, lightDirection.y, lightDirection.z);
  gl::Uniform3f(u.lightColor, lightColor.r, lightColor.g, lightColor.b);
  const RenderSettings& s = settings_;
  gl::Uniform3f(u.ambientSky, s.ambientSkyColor.r, s.ambientSkyColor.g, s.ambientSkyColor.b);
  gl::Uniform3f(u.ambientGround, s.ambientGroundColor.r, s.ambientGroundColor.g, s.ambientGroundColor.b);
  gl::Uniform3f(u.fogColor, s.fog.color.r, s.fog.color.g, s.fog.color.b);
  gl::Uniform3f(u.fog, s.fog.start, s.fog.end, s.fog.enabled ? 1.0f : 0.0f);
  gl::ActiveTexture(GL_TEXTURE0);

  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  gl::CullFace(GL_BACK);
  auto drawAll = [&](const std::vector<Draw>& draws) {
    for (const Draw& d : draws) {
      const Material& m = *d.renderer->material;
      if (!d.renderer->mesh->Bind()) continue;
      gl::UniformMatrix4fv(u.model, 1, GL_FALSE, d.model.data());
      const auto normal = NormalMatrix(d.model);
      gl::UniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, normal.data());
      const Color a = m.GetColor(Material::kColor);
      const Color b = m.GetColor(Material::kDiffuseColor);
      gl::Uniform4f(u.tint, a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
      gl::Uniform1f(u.unlit, m.unlit ? 1.0f : 0.0f);
      gl::Uniform4f(u.uvTransform, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                    m.mainTextureOffset.y);
      const Texture& texture = m.mainTexture ? *m.mainTexture : gpu_->white;
      gl::BindTexture(GL_TEXTURE_2D, texture.NativeHandle());
      if (m.doubleSided) {
        gl::Disable(GL_CULL_FACE);
      } else {
        gl::Enable(GL_CULL_FACE);
        // A mirroring scale turns the winding over.
        gl::FrontFace(Determinant3(d.model) < 0.0f ? GL_CCW : GL_CW);
      }
      gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.renderer->mesh->triangles().size()), GL_UNSIGNED_INT, nullptr);
      ++stats_.drawCalls;
    }
  };
  gl::Disable(GL_BLEND);
  gl::DepthMask(GL_TRUE);
  drawAll(opaque);
  gl::Enable(GL_BLEND);
  // Colour blends by alpha; the target's own alpha stays opaque.
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl::DepthMask(GL_FALSE);
  drawAll(transparent);
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_BLEND);
  gl::Disable(GL_SCISSOR_TEST);
  gl::BindVertexArray(0);
}

void RenderSystem::DrawScreenImages() {
  std::vector<const ScreenImage*> images;
  for (const ScreenImage* i : ScreenImage::allImages()) {
    if (i->texture && i->isActiveAndEnabled()) images.push_back(i);
  }
  if (images.empty()) return;
  std::stable_sort(images.begin(), images.end(),
                   [](const ScreenImage* a, const ScreenImage* b) { return a->sortingOrder < b->sortingOrder; });
  gpu_->image->Use();
  gl::Uniform1i(gpu_->imageTexture, 0);
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindVertexArray(gpu_->emptyVertexArray);
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_CULL_FACE);
  gl::Enable(GL_BLEND);
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (const ScreenImage* i : images) {
    const unsigned name = i->texture->NativeHandle();
    if (!name) continue;
    gl::Uniform4f(gpu_->imageRect, i->rect.x, i->rect.y, i->rect.width, i->rect.height);
    gl::Uniform1f(gpu_->imageFlip, i->flipHorizontally ? 1.0f : 0.0f);
    gl::Uniform4f(gpu_->imageColor, i->color.r, i->color.g, i->color.b, i->color.a);
    gl::DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++stats_.drawCalls;
  }
  gl::Disable(GL_BLEND);
  gl::BindVertexArray(0);
}

FramePixels RenderSystem::ReadFrame() const {
  if (!framed_ || !gpu_ || !gpu_->frame || !gpu_->frame->BindAsTarget()) return {};
  FramePixels pixels = ReadBound(gpu_->frame->width(), gpu_->frame->height());
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  return pixels;
}

FramePixels RenderSystem::ReadTexture(const RenderTexture& texture) const {
  if (!gpu_ || !texture.BindAsTarget()) return {};
  FramePixels pixels = ReadBound(texture.width(), texture.height());
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  return pixels;
}

bool RenderSystem::CaptureFrame(const std::string& path) const {
  const FramePixels pixels = ReadFrame();
  if (pixels.rgba.empty()) {
    Log::Error("Render: no frame to capture into " + path);
    return false;
  }
  // A screenshot is opaque whatever the alpha the frame holds.
  std::vector<uint8_t> rgb;
  rgb.reserve(pixels.rgba.size() / 4 * 3);
  for (size_t i = 0; i < pixels.rgba.size(); i += 4) rgb.insert(rgb.end(), pixels.rgba.begin() + static_cast<std::ptrdiff_t>(i), pixels.rgba.begin() + static_cast<std::ptrdiff_t>(i + 3));
  if (!stbi_write_png(path.c_str(), pixels.width, pixels.height, 3, rgb.data(), pixels.width * 3)) {
    Log::Error("Render: cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace engine
