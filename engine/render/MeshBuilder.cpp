/*
 * Builds flat-shaded meshes out of simple solids. Each shape works out loops of corners in its own
 * space and hands them to AddFace with a rough outward direction; AddFace applies the placement,
 * settles the winding and appends vertices and triangles to shared arrays. SetPlacement affects
 * only the faces added after it, so one builder can join parts placed differently. Build copies
 * what has gathered so far into a new Mesh.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

Vector3 Centroid(const std::vector<Vector3>& loop) {
  Vector3 c;
  for (const Vector3& p : loop) c += p;
  return c / static_cast<float>(loop.size());
}

// Newell's method: for a triangle it is Cross(b - a, c - a), and it stays robust for any planar
// loop whatever its first corner.
Vector3 LoopNormal(const std::vector<Vector3>& loop) {
  Vector3 n;
  for (size_t i = 0; i < loop.size(); ++i) n += Vector3::Cross(loop[i], loop[(i + 1) % loop.size()]);
  return n;
}

// Corners of a regular polygon around the given axis (0 is x, 1 is y, otherwise z). The radius
// reaches the corners, not the flats: four sides at radius 1 start at 45 degrees, with corners at
// about 0.707 on both axes.
std::vector<Vector3> Ring(Vector3 center, float radius, int sides, int axis) {
  std::vector<Vector3> ring;
  ring.reserve(static_cast<size_t>(sides));
  for (int i = 0; i < sides; ++i) {
    // Half a step of turn so a flat side, not a corner, rests on the ground.
    const float a = (static_cast<float>(i) + 0.5f) / static_cast<float>(sides) * 2.0f * Mathf::PI;
    const float u = std::cos(a) * radius;
    const float v = std::sin(a) * radius;
    switch (axis) {
      case 0: ring.push_back(center + Vector3{0, u, v}); break;
      case 1: ring.push_back(center + Vector3{u, 0, v}); break;
      default: ring.push_back(center + Vector3{u, v, 0}); break;
    }
  }
  return ring;
}

}  // namespace

void MeshBuilder::SetPlacement(Vector3 offset, Quaternion rotation, Vector3 scale) {
  offset_ = offset;
  rotation_ = rotation;
  scale_ = scale;
}

// Scale comes first, along the shape's own axes, then rotation, then the offset. With scale 2 and
// no rotation, x = 1 at offset 5 lands at 7.
Vector3 MeshBuilder::Place(Vector3 p) const { return offset_ + rotation_ * Vector3::Scale(p, scale_); }

Vector3 MeshBuilder::PlaceDirection(Vector3 d) const {
  // Directions go through the inverse scale, as normals do.
  auto inv = [](float s) { return s != 0.0f ? 1.0f / s : 0.0f; };
  // Dividing by the scale keeps a direction on the outer side of a stretched face, and a negative
  // scale turns it over along with the points. An axis scaled to zero contributes nothing. The
  // result is not unit length, which is enough for the sign test in AddFace.
  return rotation_ * Vector3{d.x * inv(scale_.x), d.y * inv(scale_.y), d.z * inv(scale_.z)};
}

// Takes a convex, planar loop in either winding; outward need only point to the proper side. Every
// face gets its own vertices, even where it meets another, so that its single normal gives flat
// shading and a hard edge.
void MeshBuilder::AddFace(const std::vector<Vector3>& loop, Color color, Vector3 outward) {
  if (loop.size() < 3) return;
  std::vector<Vector3> placed;
  placed.reserve(loop.size());
  for (const Vector3& p : loop) placed.push_back(Place(p));
  Vector3 normal = LoopNormal(placed);
  if (normal.sqrMagnitude() < 1e-12f) return;  // no area: nothing to see
  // Tested after placement, because a mirroring scale reverses the winding of the placed loop.
  // Reversing the corners and negating the normal together keeps the two in agreement.
  const bool flip = Vector3::Dot(normal, PlaceDirection(outward)) < 0.0f;
  if (flip) {
    std::reverse(placed.begin(), placed.end());
    normal = -normal;
  }
  normal = normal.normalized();
  const auto first = static_cast<uint32_t>(positions_.size());
  for (const Vector3& p : placed) {
    positions_.push_back(p);
    normals_.push_back(normal);
    colors_.push_back(color);
  }
  // A fan over the convex loop; corners in a straight line would make empty triangles.
  for (uint32_t i = 1; i + 1 < placed.size(); ++i) {
    const Vector3 a = placed[0], b = placed[i], c = placed[i + 1];
    if (Vector3::Cross(b - a, c - a).sqrMagnitude() < 1e-12f) continue;
    // Indices count from the face's first vertex in the shared arrays: a four-cornered face
    // starting at 8 gives 8, 9, 10 and 8, 10, 11.
    triangles_.insert(triangles_.end(), {first, first + i, first + i + 1});
  }
}

// Adds a copy of the loop shrunk about its centroid and raised along its normal, such as a panel
// lying on a face. A scale of 0.9 leaves each corner nine tenths as far from the centre. The lift
// is in the shape's own units, since AddFace applies the placement afterwards.
void MeshBuilder::AddInset(const std::vector<Vector3>& loop, float scale, float lift, Color color, Vector3 outward) {
  if (loop.size() < 3) return;
  const Vector3 c = Centroid(loop);
  Vector3 n = LoopNormal(loop).normalized();
  if (Vector3::Dot(n, outward) < 0.0f) n = -n;
  std::vector<Vector3> inset;
  inset.reserve(loop.size());
  for (const Vector3& p : loop) inset.push_back(c + (p - c) * scale + n * lift);
  AddFace(inset, color, outward);
}

void MeshBuilder::AddBox(Vector3 center, Vector3 size, Color color) {
  const Vector3 h = size * 0.5f;
  auto corner = [&](float sx, float sy, float sz) { return center + Vector3{sx * h.x, sy * h.y, sz * h.z}; };
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-1.0f, 1.0f}) {
      std::vector<Vector3> loop;
      // The four corners of this face in a cyclic order.
      const float uv[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      for (const auto& q : uv) {
        if (axis == 0) loop.push_back(corner(side, q[0], q[1]));
        if (axis == 1) loop.push_back(corner(q[0], side, q[1]));
        if (axis == 2) loop.push_back(corner(q[0], q[1], side));
      }
      Vector3 out;
      // Only the face's own axis is set, so this is the unit direction from the box's centre
      // through the face.
      out[axis] = side;
      AddFace(loop, color, out);
    }
  }
}

void MeshBuilder::AddExtrusion(const std::vector<Vector2>& profile, float halfWidthBottom, float halfWidthTop,
                               Color color) {
  if (profile.size() < 3) return;
  float lo = profile.front().y, hi = profile.front().y;
  Vector2 mid;
  for (const Vector2& p : profile) {
    lo = std::min(lo, p.y);
    hi = std::max(hi, p.y);
    mid += p;
  }
  mid = mid / static_cast<float>(profile.size());
  auto halfWidth = [&](float y) {
    // The width follows the height within the profile: from 1.0 at the bottom to 0.6 at the top, a
    // point a quarter of the way up gets 0.9. A profile with no height would divide by zero and
    // takes the bottom width.
    return hi > lo ? Mathf::LerpUnclamped(halfWidthBottom, halfWidthTop, (y - lo) / (hi - lo)) : halfWidthBottom;
  };
  std::vector<Vector3> left, right;
  for (const Vector2& p : profile) {
    // The profile's x runs along z and its y stays up, while the widths spread it along x.
    left.push_back({-halfWidth(p.y), p.y, p.x});
    right.push_back({halfWidth(p.y), p.y, p.x});
  }
  AddFace(left, color, Vector3::Left());
  AddFace(right, color, Vector3::Right());
  for (size_t i = 0; i < profile.size(); ++i) {
    const size_t j = (i + 1) % profile.size();
    const Vector2 edgeMid = (profile[i] + profile[j]) * 0.5f;
    // Points from the average of the corners to the middle of the edge, which is outward for a
    // convex profile. AddFace needs only its sign against the normal, so the slope of the sides
    // can be left out.
    const Vector3 out{0.0f, edgeMid.y - mid.y, edgeMid.x - mid.x};
    AddFace({left[i], right[i], right[j], left[j]}, color, out);
  }
}

void MeshBuilder::AddCylinderX(Vector3 center, float radius, float length, int sides, Color side, Color ends) {
  sides = std::max(sides, 3);
  const Vector3 half{length * 0.5f, 0, 0};
  const std::vector<Vector3> a = Ring(center - half, radius, sides, 0);
  const std::vector<Vector3> b = Ring(center + half, radius, sides, 0);
  AddFace(a, ends, Vector3::Left());
  AddFace(b, ends, Vector3::Right());
  for (int i = 0; i < sides; ++i) {
    const auto k = static_cast<size_t>(i), n = static_cast<size_t>((i + 1) % sides);
    // Measured from the centre of the left ring, so it points straight out from the axis wherever
    // the cylinder stands.
    const Vector3 out = (a[k] + a[n]) * 0.5f - (center - half);
    AddFace({a[k], b[k], b[n], a[n]}, side, out);
  }
}

void MeshBuilder::AddCylinderY(Vector3 base, float radius, float topRadius, float height, int sides, Color side,
                               Color ends) {
  sides = std::max(sides, 3);
  const Vector3 top = base + Vector3{0, height, 0};
  const std::vector<Vector3> a = Ring(base, radius, sides, 1);
  AddFace(a, ends, Vector3::Down());
  // A ring of no radius would put all its corners on one point, so the sides become triangles
  // meeting at the top and there is no upper cap.
  if (topRadius <= 0.0f) {
    for (int i = 0; i < sides; ++i) {
      const auto k = static_cast<size_t>(i), n = static_cast<size_t>((i + 1) % sides);
      AddFace({a[k], top, a[n]}, side, (a[k] + a[n]) * 0.5f - base);
    }
    return;
  }
  const std::vector<Vector3> b = Ring(top, topRadius, sides, 1);
  AddFace(b, ends, Vector3::Up());
  for (int i = 0; i < sides; ++i) {
    const auto k = static_cast<size_t>(i), n = static_cast<size_t>((i + 1) % sides);
    AddFace({a[k], b[k], b[n], a[n]}, side, (a[k] + a[n]) * 0.5f - base);
  }
}

void MeshBuilder::AddConeZ(Vector3 base, float radius, float length, int sides, Color color) {
  sides = std::max(sides, 3);
  const Vector3 tip = base + Vector3{0, 0, length};
  const std::vector<Vector3> a = Ring(base, radius, sides, 2);
  // The base faces away from the tip, and a negative length puts the tip on the -z side.
  AddFace(a, color, length >= 0.0f ? Vector3::Back() : Vector3::Forward());
  for (int i = 0; i < sides; ++i) {
    const auto k = static_cast<size_t>(i), n = static_cast<size_t>((i + 1) % sides);
    AddFace({a[k], tip, a[n]}, color, (a[k] + a[n]) * 0.5f - base);
  }
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) const {
  auto mesh = std::make_shared<Mesh>(std::move(name));
  // The arrays are copied, so the builder can go on adding faces without changing this mesh.
  // AddFace grows positions, normals and colours together, which gives the equal counts that
  // Mesh::Validate asks for.
  mesh->SetVertices(positions_);
  mesh->SetNormals(normals_);
  mesh->SetColors(colors_);
  mesh->SetTriangles(triangles_);
  return mesh;
}

}  // namespace engine
