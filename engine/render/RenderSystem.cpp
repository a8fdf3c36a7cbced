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

// The camera's matrices, its light and fog, shared by the surface programs. std140: every member
// starts on 16 bytes.
constexpr const char* kFrameBlock = R"(
layout(std140) uniform Frame {
  mat4 uView;
  mat4 uProjection;
  vec4 uEye;             // xyz: the camera's place
  vec4 uLightDirection;  // xyz: the way the light travels
  vec4 uLightColor;
  vec4 uAmbientSky;
  vec4 uAmbientGround;
  vec4 uFogColor;
  vec4 uFog;  // start, end, on (0 or 1)
};
)";

// Surfaces are lit at their corners: the meshes are flat-shaded, each face with one normal and one
// colour, so the light is the same all over a face and costs nothing per pixel.
//
// Each instance brings its model matrix; the normals go through its inverse transpose, taken as
// the cofactors of its 3x3 part (the same up to a positive factor, which normalising removes),
// turned round where the model mirrors. A two-sided face shows the camera its lit side. The fog
// ramps with the distance, which the corners interpolate anyway, so only its clamp waits for the
// pixel. The fog's colour reaches the pixel as a flat value, not from the Frame block: a software
// rasteriser fetches a uniform for every pixel, which cost a seventh of the frame.
constexpr const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 4) in mat4 aModel;
uniform vec4 uTint;
uniform float uUnlit;
uniform float uTwoSided;
out vec4 vColor;  // lit and tinted
out float vFog;   // 0 clear to 1 all fog, unclamped
flat out vec3 vFogColor;
#ifdef TEXTURED
layout(location = 3) in vec2 aUv;
uniform vec4 uUvTransform;  // scale xy, offset zw
out vec2 vUv;
#endif
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vec4 view = uView * world;
  gl_Position = uProjection * view;
  vec3 x = aModel[0].xyz, y = aModel[1].xyz, z = aModel[2].xyz;
  vec3 yz = cross(y, z);
  vec3 n = normalize(mat3(yz, cross(z, x), cross(x, y)) * aNormal * sign(dot(x, yz)));
  if (uTwoSided > 0.5 && dot(n, uEye.xyz - world.xyz) < 0.0) n = -n;
  vec3 light = mix(uAmbientGround.rgb, uAmbientSky.rgb, n.y * 0.5 + 0.5) +
               uLightColor.rgb * max(dot(n, -uLightDirection.xyz), 0.0);
  vec4 albedo = aColor * uTint;
  vColor = vec4(mix(albedo.rgb * light, albedo.rgb, uUnlit), albedo.a);
  vFog = uFog.z * (length(view.xyz) - uFog.x) / max(uFog.y - uFog.x, 0.001);
  vFogColor = uFogColor.rgb;
#ifdef TEXTURED
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
#endif
}
)";

constexpr const char* kSurfaceFragment = R"(
in vec4 vColor;
in float vFog;
flat in vec3 vFogColor;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
layout(location = 0) out vec4 fragColor;
void main() {
#ifdef TEXTURED
  vec4 color = vColor * texture(uTexture, vUv);
#else
  vec4 color = vColor;
#endif
  fragColor = vec4(mix(color.rgb, vFogColor, clamp(vFog, 0.0, 1.0)), color.a);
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

// The Frame block as the shaders read it.
struct FrameBlock {
  Matrix4x4 view;
  Matrix4x4 projection;
  float eye[4];
  float lightDirection[4];
  float lightColor[4];
  float ambientSky[4];
  float ambientGround[4];
  float fogColor[4];
  float fog[4];
};
static_assert(sizeof(FrameBlock) == 240, "std140 layout of the Frame block");

constexpr unsigned kFrameBinding = 0;
constexpr unsigned kModelAttribute = 4;  // four columns, one location each

struct Plane {
  Vector3 normal;  // unit length
  float d;
};

// The six planes of a view-projection matrix, facing inward.
std::array<Plane, 6> FrustumPlanes(const Matrix4x4& m) {
  auto row = [&m](int r) { return std::array<float, 4>{m.m[0][r], m.m[1][r], m.m[2][r], m.m[3][r]}; };
  const auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  auto plane = [](std::array<float, 4> a, std::array<float, 4> b, float sign) {
    const Vector3 n{a[0] + sign * b[0], a[1] + sign * b[1], a[2] + sign * b[2]};
    const float length = n.magnitude();
    return Plane{n / length, (a[3] + sign * b[3]) / length};
  };
  return {plane(r3, r0, 1), plane(r3, r0, -1), plane(r3, r1, 1), plane(r3, r1, -1), plane(r3, r2, 1),
          plane(r3, r2, -1)};
}

bool SphereVisible(const std::array<Plane, 6>& planes, Vector3 center, float radius) {
  for (const Plane& p : planes) {
    if (Vector3::Dot(p.normal, center) + p.d < -radius) return false;
  }
  return true;
}

float MaxAxisScale(const Matrix4x4& m) {
  auto squared = [&m](int c) { return m.m[c][0] * m.m[c][0] + m.m[c][1] * m.m[c][1] + m.m[c][2] * m.m[c][2]; };
  return std::sqrt(std::max({squared(0), squared(1), squared(2)}));
}

void Store(float (&to)[4], float x, float y, float z, float w = 0.0f) {
  to[0] = x, to[1] = y, to[2] = z, to[3] = w;
}
void Store(float (&to)[4], const Color& c) { Store(to, c.r, c.g, c.b, c.a); }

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

// The surface shader in one variant, with its uniforms.
struct RenderSystem::SurfaceProgram {
  std::unique_ptr<ShaderProgram> program;
  int tint = -1, unlit = -1, twoSided = -1, uvTransform = -1;

  static std::unique_ptr<SurfaceProgram> Build(bool textured, bool gles, std::string& error) {
    const std::string defines = textured ? "#define TEXTURED\n" : "";
    auto s = std::make_unique<SurfaceProgram>();
    s->program = ShaderProgram::Build(textured ? "textured surface" : "surface",
                                      defines + kFrameBlock + kSurfaceVertex,
                                      defines + kSurfaceFragment, gles, error);
    if (!s->program) return nullptr;
    if (!s->program->BindUniformBlock("Frame", kFrameBinding)) {
      error = "the surface shader lost its Frame block";
      return nullptr;
    }
    s->tint = s->program->Uniform("uTint");
    s->unlit = s->program->Uniform("uUnlit");
    s->twoSided = s->program->Uniform("uTwoSided");
    s->uvTransform = s->program->Uniform("uUvTransform");
    s->program->Use();
    gl::Uniform1i(s->program->Uniform("uTexture"), 0);
    return s;
  }
};

struct RenderSystem::Gpu {
  // Untextured surfaces skip the texture fetch, much of a pixel's cost on a software rasteriser.
  std::unique_ptr<SurfaceProgram> plain;
  std::unique_ptr<SurfaceProgram> textured;
  std::unique_ptr<ShaderProgram> image;
  int imageRect = -1, imageFlip = -1, imageColor = -1, imageTexture = -1;
  unsigned emptyVertexArray = 0;
  // An offscreen window's picture: its own framebuffer shows nothing and cannot change size.
  std::unique_ptr<RenderTexture> frame;
  unsigned frameBuffer = 0;     // the Frame uniform block
  unsigned instanceBuffer = 0;  // model matrices of the camera's batches
  uint64_t generation = 0;

  ~Gpu() {
    if (generation != gl::ContextGeneration()) return;  // gone with their context
    if (emptyVertexArray) gl::DeleteVertexArrays(1, &emptyVertexArray);
    const unsigned buffers[] = {frameBuffer, instanceBuffer};
    gl::DeleteBuffers(2, buffers);
  }
};

RenderSystem::RenderSystem(Window* window) : window_(window) {
  if (!window_) return;
  std::string error;
  auto gpu = std::make_unique<Gpu>();
  gpu->plain = SurfaceProgram::Build(false, window_->isGles(), error);
  if (gpu->plain) gpu->textured = SurfaceProgram::Build(true, window_->isGles(), error);
  if (gpu->textured) {
    gpu->image = ShaderProgram::Build("screen image", kImageVertex, kImageFragment, window_->isGles(), error);
  }
  if (!gpu->image) {
    // A driver that cannot build our shaders leaves the screen black but the game running.
    Log::Error("Render: " + error);
    return;
  }
  gpu->imageRect = gpu->image->Uniform("uRect");
  gpu->imageFlip = gpu->image->Uniform("uFlip");
  gpu->imageColor = gpu->image->Uniform("uColor");
  gpu->imageTexture = gpu->image->Uniform("uTexture");
  gl::GenVertexArrays(1, &gpu->emptyVertexArray);
  gl::GenBuffers(1, &gpu->frameBuffer);
  gl::GenBuffers(1, &gpu->instanceBuffer);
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
  if (window_->offscreen() && (!gpu_->frame || gpu_->frame->width() != width || gpu_->frame->height() != height)) {
    gpu_->frame = std::make_unique<RenderTexture>(width, height);
  }

  CollectCameras();
  if (!BindFrame()) return;
  // What no camera covers shows black, not the last frame; a camera that clears the whole frame
  // spares that pass over every pixel.
  if (!FirstCameraClearsFrame(width, height)) {
    gl::Disable(GL_SCISSOR_TEST);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::DepthMask(GL_TRUE);
    gl::ClearColor(0, 0, 0, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (const Camera* camera : cameras_) DrawCamera(*camera);

  BindFrame();
  DrawScreenImages();
  for (size_t i = 0; i < overlays_.size(); ++i) {
    BindFrame();
    overlays_[i].second();
  }
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  framed_ = true;
  window_->Present();
}

// Render textures first, then by depth; cameras that tie keep their order. Inserted in place: a
// stable sort would ask for a buffer every frame.
void RenderSystem::CollectCameras() {
  const auto before = [](const Camera* a, const Camera* b) {
    if (bool(a->targetTexture) != bool(b->targetTexture)) return bool(a->targetTexture);
    return a->depth < b->depth;
  };
  cameras_.clear();
  for (const Camera* c : Camera::allCameras()) {
    if (c->isActiveAndEnabled()) cameras_.insert(std::upper_bound(cameras_.begin(), cameras_.end(), c, before), c);
  }
}

RenderSystem::ViewRect RenderSystem::ViewRectOf(const Camera& camera, int targetWidth, int targetHeight) {
  const ScreenRect r = camera.rect;
  ViewRect v;
  v.x = static_cast<int>(std::lround(std::clamp(r.x, 0.0f, 1.0f) * static_cast<float>(targetWidth)));
  v.y = static_cast<int>(std::lround(std::clamp(r.y, 0.0f, 1.0f) * static_cast<float>(targetHeight)));
  v.width = std::min(camera.pixelWidth(), targetWidth - v.x);
  v.height = std::min(camera.pixelHeight(), targetHeight - v.y);
  return v;
}

bool RenderSystem::FirstCameraClearsFrame(int width, int height) const {
  const auto first = std::find_if(cameras_.begin(), cameras_.end(), [](const Camera* c) { return !c->targetTexture; });
  if (first == cameras_.end() || (*first)->clearFlags != CameraClearFlags::SolidColor) return false;
  const ViewRect r = ViewRectOf(**first, width, height);
  return r.x == 0 && r.y == 0 && r.width == width && r.height == height;
}

bool RenderSystem::BindFrameTarget() const {
  if (gpu_->frame) return gpu_->frame->BindAsTarget();
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

bool RenderSystem::BindFrame() const {
  if (!BindFrameTarget()) return false;
  gl::Viewport(0, 0, window_->width(), window_->height());
  return true;
}

void RenderSystem::DrawCamera(const Camera& camera) {
  View view;
  if (!BeginCamera(camera, view)) return;
  CollectVisible(camera, view);
  queue_.Build();
  UploadInstances();
  SetFrameUniforms(view);
  DrawOpaque();
  DrawTransparent();
  EndCamera();
}

// Binds the camera's target, sets its viewport, clears it as the camera asks and readies the
// depth test for its surfaces.
bool RenderSystem::BeginCamera(const Camera& camera, View& view) {
  const RenderTexture* target = camera.targetTexture.get();
  if (target ? !target->BindAsTarget() : !BindFrameTarget()) return false;
  ++stats_.cameras;
  view.rect = ViewRectOf(camera, target ? target->width() : window_->width(),
                         target ? target->height() : window_->height());
  if (view.rect.width < 1 || view.rect.height < 1) return false;
  view.eye = camera.transform()->position();
  view.worldToCamera = camera.worldToCameraMatrix();
  const ViewRect& r = view.rect;
  const float aspect = static_cast<float>(r.width) / static_cast<float>(r.height);
  view.projection = Matrix4x4::Perspective(camera.fieldOfView, aspect, camera.nearClipPlane, camera.farClipPlane);

  gl::Viewport(r.x, r.y, r.width, r.height);
  gl::Scissor(r.x, r.y, r.width, r.height);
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
  state_ = {};
  gl::ActiveTexture(GL_TEXTURE0);
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  gl::CullFace(GL_BACK);
  return true;
}

// The renderers on the camera's layers whose bounding spheres reach into its view, queued.
void RenderSystem::CollectVisible(const Camera& camera, const View& view) {
  queue_.Clear();
  const auto planes = FrustumPlanes(view.projection * view.worldToCamera);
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
    queue_.Add(*mr->mesh, *mr->material, model, view.worldToCamera.MultiplyPoint(center));
  }
}

// Every model matrix of the camera's batches in one buffer, in batch order.
void RenderSystem::UploadInstances() {
  const auto& instances = queue_.instances();
  gl::BindBuffer(GL_ARRAY_BUFFER, gpu_->instanceBuffer);
  // A fresh store each time, so the driver never waits for draws still reading the last one.
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Matrix4x4)), instances.data(),
                 GL_STREAM_DRAW);
}

// The camera's matrices, the sun, the ambient light and the fog, for every surface it draws.
void RenderSystem::SetFrameUniforms(const View& view) {
  FrameBlock frame{};
  frame.view = view.worldToCamera;
  frame.projection = view.projection;
  Store(frame.eye, view.eye.x, view.eye.y, view.eye.z);
  Vector3 lightDirection = Quaternion::Euler(50.0f, 30.0f, 0.0f) * Vector3::Forward();
  Color lightColor{1.0f, 0.96f, 0.88f, 1.0f};
  const auto& lights = Light::allLights();
  auto sun = std::find_if(lights.begin(), lights.end(), [](const Light* l) { return l->isActiveAndEnabled(); });
  if (sun != lights.end()) {
    lightDirection = (*sun)->transform()->forward();
    const float k = (*sun)->intensity;
    lightColor = {(*sun)->color.r * k, (*sun)->color.g * k, (*sun)->color.b * k, 1.0f};
  }
  Store(frame.lightDirection, lightDirection.x, lightDirection.y, lightDirection.z);
  Store(frame.lightColor, lightColor);
  const RenderSettings& s = settings_;
  Store(frame.ambientSky, s.ambientSkyColor);
  Store(frame.ambientGround, s.ambientGroundColor);
  Store(frame.fogColor, s.fog.color);
  Store(frame.fog, s.fog.start, s.fog.end, s.fog.enabled ? 1.0f : 0.0f);
  gl::BindBuffer(GL_UNIFORM_BUFFER, gpu_->frameBuffer);
  gl::BufferData(GL_UNIFORM_BUFFER, sizeof(frame), &frame, GL_STREAM_DRAW);
  gl::BindBufferBase(GL_UNIFORM_BUFFER, kFrameBinding, gpu_->frameBuffer);
}

void RenderSystem::DrawOpaque() {
  gl::Disable(GL_BLEND);
  gl::DepthMask(GL_TRUE);
  DrawBatches(queue_.opaque());
}

// Over the opaque picture, without hiding one another.
void RenderSystem::DrawTransparent() {
  if (queue_.transparent().empty()) return;
  gl::Enable(GL_BLEND);
  // Colour blends by alpha; the target's own alpha stays opaque.
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl::DepthMask(GL_FALSE);
  DrawBatches(queue_.transparent());
}

void RenderSystem::DrawBatches(const std::vector<DrawQueue::Batch>& batches) {
  constexpr auto kStride = static_cast<GLsizei>(sizeof(Matrix4x4));
  constexpr size_t kColumn = sizeof(float) * 4;
  for (const DrawQueue::Batch& batch : batches) {
    if (!batch.mesh->Bind()) continue;
    UseMaterial(*batch.material, batch.mirrored);
    // The mesh's vertex array reads this batch's model matrices, one a instance.
    gl::BindBuffer(GL_ARRAY_BUFFER, gpu_->instanceBuffer);
    const size_t first = static_cast<size_t>(batch.first) * sizeof(Matrix4x4);
    for (unsigned c = 0; c < 4; ++c) {
      gl::EnableVertexAttribArray(kModelAttribute + c);
      gl::VertexAttribPointer(kModelAttribute + c, 4, GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<void*>(first + c * kColumn));
      gl::VertexAttribDivisor(kModelAttribute + c, 1);
    }
    gl::DrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(batch.mesh->triangles().size()), GL_UNSIGNED_INT,
                              nullptr, static_cast<GLsizei>(batch.count));
    ++stats_.drawCalls;
    stats_.drawn += static_cast<int>(batch.count);
  }
}

// Sends only what differs from the draw before: the program, the material's uniforms and
// texture, and which faces are culled.
void RenderSystem::UseMaterial(const Material& m, bool mirrored) {
  const SurfaceProgram& program = m.mainTexture ? *gpu_->textured : *gpu_->plain;
  if (state_.program != &program) {
    program.program->Use();
    state_.program = &program;
    state_.material = nullptr;
  }
  if (state_.material != &m) {
    state_.material = &m;
    const Color a = m.GetColor(Material::kColor);
    const Color b = m.GetColor(Material::kDiffuseColor);
    gl::Uniform4f(program.tint, a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
    gl::Uniform1f(program.unlit, m.unlit ? 1.0f : 0.0f);
    gl::Uniform1f(program.twoSided, m.doubleSided ? 1.0f : 0.0f);
    if (m.mainTexture) {
      gl::Uniform4f(program.uvTransform, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                    m.mainTextureOffset.y);
      gl::BindTexture(GL_TEXTURE_2D, m.mainTexture->NativeHandle());
    }
  }
  // A mirroring scale turns the winding over.
  const int facing = m.doubleSided ? 0 : mirrored ? 2 : 1;
  if (state_.facing != facing) {
    state_.facing = facing;
    if (facing == 0) {
      gl::Disable(GL_CULL_FACE);
    } else {
      gl::Enable(GL_CULL_FACE);
      gl::FrontFace(facing == 2 ? GL_CCW : GL_CW);
    }
  }
}

void RenderSystem::EndCamera() {
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_BLEND);
  gl::Disable(GL_SCISSOR_TEST);
  gl::BindVertexArray(0);
}

void RenderSystem::DrawScreenImages() {
  // By sorting order, ties kept in order, inserted in place as the cameras are.
  const auto before = [](const ScreenImage* a, const ScreenImage* b) { return a->sortingOrder < b->sortingOrder; };
  images_.clear();
  for (const ScreenImage* i : ScreenImage::allImages()) {
    if (i->texture && i->isActiveAndEnabled()) images_.insert(std::upper_bound(images_.begin(), images_.end(), i, before), i);
  }
  if (images_.empty()) return;
  gpu_->image->Use();
  gl::Uniform1i(gpu_->imageTexture, 0);
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindVertexArray(gpu_->emptyVertexArray);
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_CULL_FACE);
  gl::Enable(GL_BLEND);
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (const ScreenImage* i : images_) {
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
  if (!framed_ || !gpu_) return {};
  if (gpu_->frame) {
    if (!gpu_->frame->BindAsTarget()) return {};
    FramePixels pixels = ReadBound(gpu_->frame->width(), gpu_->frame->height());
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    return pixels;
  }
  // A desktop window keeps the frame in its back buffer once shown, as the swap copies it to the
  // screen; a phone's swap may discard it.
  if (window_->isGles()) return {};
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  return ReadBound(window_->width(), window_->height());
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
