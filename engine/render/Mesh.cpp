/*
 * Keeps a mesh's arrays in memory and copies them into GL buffers when Bind is called for a draw.
 * The setters replace an array and raise dirty_, so they may run in any order; the arrays are
 * checked against each other only when Bind finds the flag raised. Bind then interleaves the
 * vertices, uploads them and lowers the flag. generation_ records the context the handles belong
 * to, and both Bind and ReleaseGpu compare it with the live one before using them.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/render/GlApi.h"

namespace engine {
namespace {

// One vertex as the buffer holds it: 12 + 12 + 4 + 8 = 36 bytes. The attribute pointers in Bind
// take their offsets and stride from this struct, but their component counts and types are written
// out there and must change with the fields.
struct GpuVertex {
  float position[3];
  float normal[3];
  uint8_t color[4];
  float uv[2];
};

// Clamping first keeps the cast in range: 0.5 gives 127.5 and rounds to 128, while 1.7 gives 255.
uint8_t ToByte(float channel) {
  return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

std::vector<Vector3> FaceWeightedNormals(const std::vector<Vector3>& v, const std::vector<uint32_t>& t) {
  std::vector<Vector3> n(v.size());
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    // RecalculateNormals can run before Validate has seen the indices, so a triangle pointing
    // outside the array is passed over.
    if (t[i] >= v.size() || t[i + 1] >= v.size() || t[i + 2] >= v.size()) continue;
    // The cross product's length is twice the area, so larger faces weigh more.
    const Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
    for (size_t k = 0; k < 3; ++k) n[t[i + k]] += face;
  }
  // A vertex with no face, or whose faces cancel out, has no direction to normalize and gets up
  // instead.
  for (Vector3& normal : n) normal = normal.sqrMagnitude() > 0.0f ? normal.normalized() : Vector3::Up();
  return n;
}

}  // namespace

Mesh::Mesh(std::string name) : name_(std::move(name)) {}

Mesh::~Mesh() { ReleaseGpu(); }

void Mesh::ReleaseGpu() const {
  // GL reuses handle numbers, so deleting these in another context could destroy objects that
  // belong to it.
  if (generation_ != 0 && generation_ == gl::ContextGeneration()) {
    gl::DeleteVertexArrays(1, &vertexArray_);
    gl::DeleteBuffers(1, &vertexBuffer_);
    gl::DeleteBuffers(1, &indexBuffer_);
  }
  vertexArray_ = vertexBuffer_ = indexBuffer_ = 0;
  generation_ = 0;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  Vector3 lo{0, 0, 0}, hi{0, 0, 0};
  if (!vertices_.empty()) {
    // Starting from the first vertex, not zero, keeps the origin out of the bounds of a mesh that
    // lies away from it.
    lo = hi = vertices_.front();
    for (const Vector3& p : vertices_) {
      for (int a = 0; a < 3; ++a) {
        lo[a] = std::min(lo[a], p[a]);
        hi[a] = std::max(hi[a], p[a]);
      }
    }
  }
  bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
  dirty_ = true;
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
  normals_ = std::move(normals);
  dirty_ = true;
}

void Mesh::SetColors(std::vector<Color> colors) {
  colors_ = std::move(colors);
  dirty_ = true;
}

void Mesh::SetUVs(std::vector<Vector2> uv) {
  uv_ = std::move(uv);
  dirty_ = true;
}

void Mesh::SetTriangles(std::vector<uint32_t> triangles) {
  triangles_ = std::move(triangles);
  dirty_ = true;
  invalidReported_ = false;
}

void Mesh::RecalculateNormals() { SetNormals(FaceWeightedNormals(vertices_, triangles_)); }

std::string Mesh::Validate() const {
  const size_t n = vertices_.size();
  auto sized = [n](size_t count) { return count == 0 || count == n; };
  if (!sized(normals_.size())) return "normals do not match the vertices";
  if (!sized(colors_.size())) return "colours do not match the vertices";
  if (!sized(uv_.size())) return "UVs do not match the vertices";
  if (triangles_.size() % 3 != 0) return "the index count is not a multiple of three";
  for (size_t i = 0; i < triangles_.size(); ++i) {
    if (triangles_[i] >= n) return "index " + std::to_string(i) + " is out of range";
  }
  return {};
}

bool Mesh::Bind() const {
  const uint64_t live = gl::ContextGeneration();
  if (live == 0 || triangles_.empty()) return false;
  // A clean mesh passed this check before its last upload, so it is not walked again for each
  // draw.
  if (dirty_) {
    if (const std::string problem = Validate(); !problem.empty()) {
      if (!invalidReported_) Log::Error("Mesh \"" + name_ + "\" cannot be drawn: " + problem);
      // Reports the fault once, not at every draw, until SetTriangles clears the flag.
      invalidReported_ = true;
      return false;
    }
  }
  if (generation_ != live) {
    vertexArray_ = vertexBuffer_ = indexBuffer_ = 0;  // the old context took them along
    gl::GenVertexArrays(1, &vertexArray_);
    gl::GenBuffers(1, &vertexBuffer_);
    gl::GenBuffers(1, &indexBuffer_);
    generation_ = live;
    // The new buffers are empty, so the data must go up again even if no setter was called.
    dirty_ = true;
  }
  gl::BindVertexArray(vertexArray_);
  if (!dirty_) return true;

  const std::vector<Vector3> computed = normals_.empty() ? FaceWeightedNormals(vertices_, triangles_) : std::vector<Vector3>{};
  const std::vector<Vector3>& normals = normals_.empty() ? computed : normals_;
  std::vector<GpuVertex> data(vertices_.size());
  for (size_t i = 0; i < data.size(); ++i) {
    GpuVertex& g = data[i];
    const Vector3& p = vertices_[i];
    const Vector3& nn = normals[i];
    g.position[0] = p.x, g.position[1] = p.y, g.position[2] = p.z;
    g.normal[0] = nn.x, g.normal[1] = nn.y, g.normal[2] = nn.z;
    const Color c = colors_.empty() ? Color::White() : colors_[i];
    g.color[0] = ToByte(c.r), g.color[1] = ToByte(c.g), g.color[2] = ToByte(c.b), g.color[3] = ToByte(c.a);
    const Vector2 t = uv_.empty() ? Vector2::Zero() : uv_[i];
    g.uv[0] = t.x, g.uv[1] = t.y;
  }
  gl::BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(GpuVertex)), data.data(), GL_STATIC_DRAW);
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);  // recorded in the vertex array
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles_.size() * sizeof(uint32_t)),
                 triangles_.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, position)));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
  gl::EnableVertexAttribArray(2);
  // GL_TRUE makes the shader read each byte as 0..1, undoing the scaling in ToByte.
  gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, color)));
  gl::EnableVertexAttribArray(3);
  gl::VertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
  dirty_ = false;
  return true;
}

}  // namespace engine
