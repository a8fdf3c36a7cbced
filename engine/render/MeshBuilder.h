#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Mesh;

// Collects flat-shaded, vertex-coloured faces into a mesh: every face has vertices of its own, so
// its normal is the face's. Faces are given as convex loops in either winding together with the
// direction they face; the builder winds them the engine's way. A placement (offset, rotation,
// scale) applies to everything added while it is set, for building parts in their own axes.
class MeshBuilder {
 public:
  void SetPlacement(Vector3 offset, Quaternion rotation = Quaternion::Identity(), Vector3 scale = Vector3::One());
  void ResetPlacement() { SetPlacement(Vector3::Zero()); }

  // A convex polygon facing `outward` (only its sign against the polygon's normal matters).
  void AddFace(const std::vector<Vector3>& loop, Color color, Vector3 outward);
  // The same face shrunk toward its centre by `scale` and lifted `lift` off it: window glass,
  // lamps, badges drawn onto a surface.
  void AddInset(const std::vector<Vector3>& loop, float scale, float lift, Color color, Vector3 outward);

  // An axis-aligned box.
  void AddBox(Vector3 center, Vector3 size, Color color);
  // A solid whose cross-section in the z-y plane is the convex `profile` (points as (z, y)),
  // reaching across x from -halfWidth to +halfWidth. With a different width at the top (the
  // profile's highest point) the sides lean in linearly, so the end caps stay flat.
  void AddExtrusion(const std::vector<Vector2>& profile, float halfWidthBottom, float halfWidthTop, Color color);
  // A round bar along the x axis centred at `center`, flat-ended.
  void AddCylinderX(Vector3 center, float radius, float length, int sides, Color side, Color ends);
  // A round bar along the y axis from `base` up; `topRadius` smaller than `radius` makes a cone
  // or a frustum, 0 a point.
  void AddCylinderY(Vector3 base, float radius, float topRadius, float height, int sides, Color side, Color ends);
  // A cone along +z from `base`: an exhaust flame, a nose.
  void AddConeZ(Vector3 base, float radius, float length, int sides, Color color);

  bool empty() const { return positions_.empty(); }
  std::shared_ptr<Mesh> Build(std::string name) const;

 private:
  Vector3 Place(Vector3 p) const;
  Vector3 PlaceDirection(Vector3 d) const;

  Vector3 offset_;
  Quaternion rotation_;
  Vector3 scale_ = Vector3::One();
  std::vector<Vector3> positions_;
  std::vector<Vector3> normals_;
  std::vector<Color> colors_;
  std::vector<uint32_t> triangles_;
};

}  // namespace engine
