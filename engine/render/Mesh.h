#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Resource.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// Triangles with per-vertex positions, normals, colours and texture coordinates, in the object's
// own space. Triangles wind clockwise seen from their front (the engine's left-handed rule), so
// a face's normal is Cross(b - a, c - a). The GPU copy is made when the mesh is first drawn and
// refreshed after a change.
class Mesh final : public Resource {
 public:
  struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size on each axis
  };

  explicit Mesh(std::string name = {});
  ~Mesh() override;
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  const std::string& name() const { return name_; }

  // Normals, colours and UVs are optional; present, they have one entry per vertex. Missing
  // normals are computed from the faces, missing colours read white, missing UVs zero.
  void SetVertices(std::vector<Vector3> vertices);
  void SetNormals(std::vector<Vector3> normals);
  void SetColors(std::vector<Color> colors);
  void SetUVs(std::vector<Vector2> uv);
  // Three vertex indices per triangle.
  void SetTriangles(std::vector<uint32_t> triangles);

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  const std::vector<uint32_t>& triangles() const { return triangles_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }
  const Bounds& bounds() const { return bounds_; }

  // Each vertex's normal from the faces that use it, weighted by their area.
  void RecalculateNormals();
  // Empty when the arrays agree and every index is in range; else what is wrong.
  std::string Validate() const;

 private:
  friend class RenderSystem;
  // Uploads if needed and binds the vertex array; false without a current context or triangles.
  bool Bind() const;
  void ReleaseGpu() const;

  std::string name_;
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Color> colors_;
  std::vector<Vector2> uv_;
  std::vector<uint32_t> triangles_;
  Bounds bounds_;

  mutable unsigned vertexArray_ = 0;
  mutable unsigned vertexBuffer_ = 0;
  mutable unsigned indexBuffer_ = 0;
  mutable uint64_t generation_ = 0;
  mutable bool dirty_ = true;
  mutable bool invalidReported_ = false;
};

}  // namespace engine
