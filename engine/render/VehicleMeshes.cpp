/*
 * Models vehicles and their small accessories in code, from boxes, extrusions, cylinders and flat
 * decals. Model space has the ground at y = 0, the nose towards +z and x across the vehicle. Build
 * picks the car, truck or motorbike routine; each one collects pieces in separate body, trim and
 * brake light builders, records anchor points such as wheel and exhaust positions in the same
 * space, and turns the builders into meshes at the end. Every call starts from fresh builders, so
 * calls share no state.
 */
#include "engine/render/VehicleMeshes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace engine {
namespace {

// Every piece of the body mesh has this one colour, and glass, lamps and rubber go into other
// meshes, so tinting the body leaves them alone.
constexpr Color kPaint = Color::White();
constexpr Color kGlass{0.11f, 0.16f, 0.23f, 1.0f};
constexpr Color kRubber{0.07f, 0.07f, 0.08f, 1.0f};
constexpr Color kBumper{0.16f, 0.16f, 0.17f, 1.0f};
constexpr Color kGrille{0.08f, 0.08f, 0.09f, 1.0f};
constexpr Color kChrome{0.72f, 0.74f, 0.77f, 1.0f};
constexpr Color kHeadlight{0.97f, 0.95f, 0.84f, 1.0f};
constexpr Color kTailLight{0.5f, 0.04f, 0.05f, 1.0f};
constexpr Color kBrakeLight{1.0f, 0.13f, 0.1f, 1.0f};
constexpr Color kPlate{0.93f, 0.93f, 0.87f, 1.0f};
constexpr Color kArch{0.045f, 0.045f, 0.05f, 1.0f};
constexpr Color kInterior{0.12f, 0.12f, 0.13f, 1.0f};
// Decals sit this far off the surface they are drawn on.
constexpr float kLift = 0.008f;

// Split gives each flank two panes with a pillar between them. FrontOnly gives one pane at the
// front and also a smaller rear window.
enum class SideWindows { Split, FrontOnly };

// ShapeOf fills this by position, so reordering or inserting a field silently shifts the numbers
// after it. Clearance, belt and roof are heights above the ground; wheelCenterZ is the midpoint
// between the axles.
struct CarShape {
  float length, width, clearance, belt, roof;
  float wheelRadius, wheelbase, wheelCenterZ;
  float cabinRear, cabinFront;  // z of the cabin's base
  float roofRear, roofFront;    // z of the roof
  float hoodDrop;               // how far the bonnet slopes down to the nose
  SideWindows sideWindows;
  bool spoiler;
};

// The police car shares the sedan's shape, and so does any kind without a case of its own.
CarShape ShapeOf(VehicleKind kind) {
  switch (kind) {
    case VehicleKind::Hatchback:
      return {3.95f, 1.72f, 0.27f, 0.9f, 1.5f, 0.31f, 2.45f, 0.0f, -1.85f, 0.6f, -1.65f, -0.25f, 0.12f,
              SideWindows::Split, false};
    case VehicleKind::Van:
      return {4.9f, 1.95f, 0.3f, 1.05f, 2.0f, 0.34f, 3.0f, 0.0f, -2.33f, 1.2f, -2.33f, 0.35f, 0.15f,
              SideWindows::FrontOnly, false};
    case VehicleKind::SportsCar:
      return {4.35f, 1.9f, 0.18f, 0.7f, 1.17f, 0.33f, 2.62f, -0.05f, -1.35f, 0.55f, -0.8f, -0.15f, 0.1f,
              SideWindows::Split, true};
    case VehicleKind::Sedan:
    case VehicleKind::PoliceCar:
    default:
      return {4.6f, 1.8f, 0.26f, 0.88f, 1.42f, 0.32f, 2.7f, 0.05f, -1.25f, 0.85f, -0.75f, 0.05f, 0.1f,
              SideWindows::Split, false};
  }
}

// The mean of the corners, used to find which way a pane faces. The loop must not be empty, since
// the sum is divided by its size.
Vector3 Centroid(const std::vector<Vector3>& loop) {
  Vector3 c;
  for (const Vector3& p : loop) c += p;
  return c / static_cast<float>(loop.size());
}

// The part of a convex loop on one side of the plane z = cut.
std::vector<Vector3> ClipZ(const std::vector<Vector3>& loop, float cut, bool keepBelow) {
  // Walks the edges in order, keeping inside corners and adding a point where an edge crosses the
  // plane, so the result keeps the loop's winding. Corners exactly on the plane count as inside
  // for either side. A loop wholly on the other side gives an empty result.
  std::vector<Vector3> out;
  auto inside = [&](const Vector3& p) { return keepBelow ? p.z <= cut : p.z >= cut; };
  for (size_t i = 0; i < loop.size(); ++i) {
    const Vector3& a = loop[i];
    const Vector3& b = loop[(i + 1) % loop.size()];
    if (inside(a)) out.push_back(a);
    if (inside(a) != inside(b)) {
      // The two ends lie on different sides here, so their z differs and the division is defined.
      // An edge from z = -1.85 to 0.6 cut at -1.0 gives t = 0.85 / 2.45, about 0.35.
      const float t = (cut - a.z) / (b.z - a.z);
      out.push_back(Vector3::LerpUnclamped(a, b, t));
    }
  }
  return out;
}

// An axis-aligned rectangle decal on a face pointing along +z or -z.
void AddPlateZ(MeshBuilder& b, float x0, float x1, float y0, float y1, float z, Color color, float facing) {
  // Callers that mirror by side swap x0 and x1, which reverses the corner order, so the outward
  // direction is passed separately as the sign of facing.
  b.AddFace({{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}}, color, {0, 0, facing});
}

// A box stretched between two points: struts, limbs, forks.
void AddBar(MeshBuilder& b, Vector3 from, Vector3 to, float thickness, Color color) {
  const Vector3 d = to - from;
  // The box's long axis is local z, turned to point along d. A direction within about 8 degrees of
  // vertical (|y| over 0.99) is nearly parallel to the usual up vector and would leave the roll
  // undefined, so forward takes its place. The two ends must differ, or there is no direction at
  // all.
  b.SetPlacement((from + to) * 0.5f, Quaternion::LookRotation(d, std::fabs(d.normalized().y) > 0.99f ? Vector3::Forward() : Vector3::Up()));
  b.AddBox(Vector3::Zero(), {thickness, thickness, d.magnitude()}, color);
  // Later pieces go back to plain model space; a placement set by the caller before AddBar does
  // not survive it.
  b.ResetPlacement();
}

// The axle lies along x through the origin. Both faces get a rim, spokes and a hub, so one mesh
// serves either side of a vehicle.
std::shared_ptr<Mesh> BuildWheel(float radius, float width, int spokes) {
  MeshBuilder b;
  constexpr int kSides = 14;
  b.AddCylinderX(Vector3::Zero(), radius, width, kSides, kRubber, kRubber);
  for (float side : {-1.0f, 1.0f}) {
    const float face = side * width * 0.5f;
    std::vector<Vector3> rim;
    for (int i = 0; i < kSides; ++i) {
      // The angle runs from +y, and the half step puts corners at about 167 and 193 degrees,
      // leaving a flat edge at the bottom rather than a point.
      const float a = (static_cast<float>(i) + 0.5f) / kSides * 2.0f * Mathf::PI;
      rim.push_back({face, std::cos(a) * radius * 0.64f, std::sin(a) * radius * 0.64f});
    }
    b.AddFace(rim, kChrome, {side, 0, 0});
    // Dark spokes on the rim, so a turning wheel shows it turns.
    for (int s = 0; s < spokes; ++s) {
      const float a = static_cast<float>(s) / static_cast<float>(spokes) * 2.0f * Mathf::PI;
      const Vector3 dir{0, std::cos(a), std::sin(a)};
      const Vector3 from = Vector3{face + side * 0.004f, 0, 0} + dir * (radius * 0.16f);
      const Vector3 to = Vector3{face + side * 0.004f, 0, 0} + dir * (radius * 0.56f);
      // {0, -dir.z, dir.y} is dir turned a quarter turn in the wheel's plane, so it gives the
      // spoke its width: 0.02 to each side near the hub and 0.03 near the rim. The spoke ends at
      // 0.56 of the radius, inside the rim's 0.64.
      b.AddFace({from + Vector3{0, -dir.z, dir.y} * 0.02f, to + Vector3{0, -dir.z, dir.y} * 0.03f,
                 to - Vector3{0, -dir.z, dir.y} * 0.03f, from - Vector3{0, -dir.z, dir.y} * 0.02f},
                kBumper, {side, 0, 0});
    }
    std::vector<Vector3> hub;
    for (int i = 0; i < 6; ++i) {
      const float a = static_cast<float>(i) / 6.0f * 2.0f * Mathf::PI;
      // The hub stops at 0.14 of the radius, just short of the spokes' inner ends at 0.16.
      hub.push_back({face + side * 0.006f, std::cos(a) * radius * 0.14f, std::sin(a) * radius * 0.14f});
    }
    b.AddFace(hub, kBumper, {side, 0, 0});
  }
  return b.Build("Wheel");
}

// A wheel stands on a flat of its tyre, a little below its full radius.
float RestHeight(const Mesh& wheel) { return wheel.bounds().extents.y - wheel.bounds().center.y; }

// A wheel arch: the dark half disc over a wheel, down to the sill.
void AddArch(MeshBuilder& b, float x, float side, float wheelZ, float radius, float top, float sill) {
  // The outline runs from the front of the sill over the arc to the rear of the sill.
  std::vector<Vector3> loop;
  // The arch clears the tyre by 0.07 unless that would carry it above top. The axle height is
  // taken as the wheel radius. A sedan gets min(0.39, 0.52) = 0.39; the low sports car gets
  // min(0.40, 0.33) = 0.33 and so peaks exactly at its limit of 0.66.
  const float r = std::min(radius + 0.07f, top - radius);
  loop.push_back({x, sill, wheelZ + r});
  for (int i = 0; i <= 6; ++i) {
    const float a = static_cast<float>(i) / 6.0f * Mathf::PI;
    // Where the sill is higher than the axle, the arch starts at the sill.
    const Vector3 p{x, std::max(sill, radius + std::sin(a) * r), wheelZ + std::cos(a) * r};
    if ((p - loop.back()).sqrMagnitude() > 1e-8f) loop.push_back(p);
  }
  loop.push_back({x, sill, wheelZ - r});
  b.AddFace(loop, kArch, {side, 0, 0});
}

// The brake lights have a mesh of their own, so they can be shown or hidden apart from the dim
// tail lamps in the trim.
struct Builders {
  MeshBuilder body, trim, brake;

  // Call this after the last piece has been added. Wheels, beacons, handlebar and rider are built
  // separately and are not touched here.
  void BuildInto(VehicleParts& parts) {
    parts.body = body.Build("Body");
    parts.trim = trim.Build("Trim");
    parts.brakeLights = brake.Build("BrakeLights");
  }
};

void AddBeaconBar(VehicleParts& parts, MeshBuilder& trim, const CarShape& s) {
  const float z = (s.roofRear + s.roofFront) * 0.5f;
  // The bar is 0.08 high and centred 0.04 above the roof, so it rests on the roof and its top is
  // at roof + 0.08, where the beacons stand.
  trim.AddBox({0, s.roof + 0.04f, z}, {1.0f, 0.08f, 0.26f}, kBumper);
  parts.blueBeaconPosition = {-0.28f, s.roof + 0.08f, z};
  parts.redBeaconPosition = {0.28f, s.roof + 0.08f, z};
}

std::shared_ptr<Mesh> BuildBeacon(Color lens, std::string name) {
  // Three bright faces of eight: turning, the beacon flashes like a rotating lamp.
  MeshBuilder b;
  constexpr int kSides = 8;
  // Only the colour is darkened; alpha stays at 1 so the dim faces remain opaque.
  const Color dim{lens.r * 0.3f, lens.g * 0.3f, lens.b * 0.3f, 1.0f};
  std::vector<Vector3> bottom, top;
  for (int i = 0; i < kSides; ++i) {
    const float a = (static_cast<float>(i) + 0.5f) / kSides * 2.0f * Mathf::PI;
    bottom.push_back({std::cos(a) * 0.1f, 0.0f, std::sin(a) * 0.1f});
    top.push_back({std::cos(a) * 0.085f, 0.11f, std::sin(a) * 0.085f});
  }
  for (int i = 0; i < kSides; ++i) {
    const auto k = static_cast<size_t>(i), n = static_cast<size_t>((i + 1) % kSides);
    // The beacon is centred on the y axis, so the midpoint of a face's bottom edge, taken as a
    // vector, points straight out of that face. Faces 0 to 2 are neighbours and form one bright
    // sector.
    b.AddFace({bottom[k], top[k], top[n], bottom[n]}, i < 3 ? lens : dim, (bottom[k] + bottom[n]) * 0.5f);
  }
  b.AddFace(top, dim, Vector3::Up());
  b.AddFace(bottom, dim, Vector3::Down());
  return b.Build(std::move(name));
}

// The shape's numbers drive everything here. The lower body and cabin come first, since glass,
// lamps and decals are placed against their surfaces, and the wheel mesh has to exist before its
// rest height can be measured.
VehicleParts BuildCar(VehicleKind kind) {
  const CarShape s = ShapeOf(kind);
  VehicleParts parts;
  Builders m;
  const float L2 = s.length * 0.5f;
  const float W2 = s.width * 0.5f;

  // Lower body: a box with chamfered corners and the bonnet sloping to the nose.
  const float noseTop = s.belt - s.hoodDrop;
  const float tailTop = s.belt - 0.07f;
  // Profile points are (z, y) pairs extruded across the car to the half widths that follow. On a
  // sedan the top edge climbs from 0.78 at the nose (z = 2.3) to the belt at 0.88 by z = 1.9.
  m.body.AddExtrusion({{-L2, s.clearance + 0.12f},
                       {-L2 + 0.14f, s.clearance},
                       {L2 - 0.2f, s.clearance},
                       {L2, s.clearance + 0.18f},
                       {L2, noseTop},
                       {L2 - 0.4f, s.belt},
                       {-L2 + 0.12f, s.belt},
                       {-L2, tailTop}},
                      W2, W2, kPaint);

  // Cabin, narrower at the roof.
  const float cabinBottom = W2 - 0.07f;
  // A sedan's cabin narrows from a half width of 0.83 at the belt to 0.65 at the roof, which
  // slopes the side windows inwards.
  const float cabinTop = W2 - 0.25f;
  m.body.AddExtrusion({{s.cabinRear, s.belt}, {s.cabinFront, s.belt}, {s.roofFront, s.roof}, {s.roofRear, s.roof}},
                      cabinBottom, cabinTop, kPaint);
  // Subtracting this from a pane's centroid gives its outward direction. For a sedan the centre is
  // at z = -0.275 and the windscreen's centroid at 0.45, giving +0.725 along z; the rear window
  // gives -0.725.
  const Vector3 cabinCenter{0, (s.belt + s.roof) * 0.5f, (s.cabinRear + s.cabinFront + s.roofRear + s.roofFront) * 0.25f};
  // Returns the same corners as the cabin extrusion above, so glass built from them lies on the
  // cabin's faces. Change the two together.
  auto corner = [&](float side, float z, bool top) {
    return Vector3{side * (top ? cabinTop : cabinBottom), top ? s.roof : s.belt, z};
  };
  const std::vector<Vector3> windscreen = {corner(-1, s.cabinFront, false), corner(1, s.cabinFront, false),
                                           corner(1, s.roofFront, true), corner(-1, s.roofFront, true)};
  m.trim.AddInset(windscreen, 0.86f, kLift, kGlass, Centroid(windscreen) - cabinCenter);
  const std::vector<Vector3> rear = {corner(-1, s.cabinRear, false), corner(1, s.cabinRear, false),
                                     corner(1, s.roofRear, true), corner(-1, s.roofRear, true)};
  // The van's rear window is cut down to 0.55 of its panel, against 0.82 on the other cars.
  m.trim.AddInset(rear, s.sideWindows == SideWindows::FrontOnly ? 0.55f : 0.82f, kLift, kGlass, Centroid(rear) - cabinCenter);
  for (float side : {-1.0f, 1.0f}) {
    const std::vector<Vector3> flank = {corner(side, s.cabinRear, false), corner(side, s.cabinFront, false),
                                        corner(side, s.roofFront, true), corner(side, s.roofRear, true)};
    const Vector3 out{side, 0, 0};
    if (s.sideWindows == SideWindows::FrontOnly) {
      // Keeps only the part of the flank ahead of the cut. On the van that is z = 0.35 - 0.35 = 0,
      // so the panel behind the front seats stays painted.
      m.trim.AddInset(ClipZ(flank, s.roofFront - 0.35f, false), 0.84f, kLift, kGlass, out);
    } else {
      // The pillar stands halfway along the roof. On a hatchback that is z = -0.95, so the flank
      // is cut at -1.0 for the rear pane and at -0.9 for the front one, leaving at least 0.1 of
      // paint between them.
      const float pillar = Mathf::LerpUnclamped(s.roofRear, s.roofFront, 0.5f);
      m.trim.AddInset(ClipZ(flank, pillar - 0.05f, true), 0.84f, kLift, kGlass, out);
      m.trim.AddInset(ClipZ(flank, pillar + 0.05f, false), 0.84f, kLift, kGlass, out);
    }
    // Door mirror: painted housing, glass facing back.
    const Vector3 mirror{side * (cabinBottom + 0.1f), s.belt + 0.1f, s.cabinFront - 0.14f};
    m.body.AddBox(mirror, {0.16f, 0.1f, 0.12f}, kPaint);
    // The housing is 0.12 deep, so 0.06 back from its centre is its rear face.
    AddPlateZ(m.trim, mirror.x - 0.06f, mirror.x + 0.06f, mirror.y - 0.035f, mirror.y + 0.035f, mirror.z - 0.06f - kLift,
              kGlass, -1.0f);
  }

  // Wheels and their arches.
  parts.wheel = BuildWheel(s.wheelRadius, 0.22f, 5);
  // Positions are added front axle first, then rear, with -x before +x on each. A sedan's axles
  // are at z = 1.4 and -1.3.
  for (float z : {s.wheelCenterZ + s.wheelbase * 0.5f, s.wheelCenterZ - s.wheelbase * 0.5f}) {
    for (float side : {-1.0f, 1.0f}) {
      // RestHeight is the distance from the wheel's centre down to its lowest point, so at this
      // height the tyre just touches y = 0. The wheel is 0.22 wide, so its outer face ends 0.03
      // beyond the body side.
      parts.wheelPositions.push_back({side * (W2 - 0.08f), RestHeight(*parts.wheel), z});
      // The arch lies only 0.004 outside the body, behind the wheel's outer face, so it frames the
      // wheel without covering it.
      AddArch(m.trim, side * (W2 + 0.004f), side, z, s.wheelRadius, s.belt - 0.04f, s.clearance);
    }
  }

  // Nose: lamps, grille, bumper, plate.
  for (float side : {-1.0f, 1.0f}) {
    AddPlateZ(m.trim, side * (W2 - 0.42f), side * (W2 - 0.1f), noseTop - 0.17f, noseTop - 0.03f, L2 + kLift, kHeadlight, 1.0f);
    AddPlateZ(m.trim, side * (W2 - 0.38f), side * (W2 - 0.08f), tailTop - 0.2f, tailTop - 0.04f, -L2 - kLift, kTailLight, -1.0f);
    // The bright plate is 0.01 larger on every edge than the tail lamp and one lift further out,
    // so it hides the lamp completely when drawn.
    AddPlateZ(m.brake, side * (W2 - 0.39f), side * (W2 - 0.07f), tailTop - 0.21f, tailTop - 0.03f, -L2 - 2 * kLift,
              kBrakeLight, -1.0f);
  }
  // The grille shares a plane with the headlights and must not overlap them. It ends 0.08 short of
  // each: on a sedan at 0.4, where the lamps begin at 0.48.
  AddPlateZ(m.trim, -(W2 - 0.5f), W2 - 0.5f, noseTop - 0.19f, noseTop - 0.05f, L2 + kLift, kGrille, 1.0f);
  for (float end : {1.0f, -1.0f}) {
    const float z = end * (L2 - 0.02f);
    m.trim.AddBox({0, s.clearance + 0.1f, z}, {s.width - 0.06f, 0.2f, 0.14f}, kBumper);
    // The bumper is 0.14 deep, so 0.07 outwards from its centre reaches the face the plate sits
    // on.
    AddPlateZ(m.trim, -0.21f, 0.21f, s.clearance + 0.05f, s.clearance + 0.15f, z + end * (0.07f + kLift), kPlate, end);
  }
  // Exhaust pipe under the tail.
  parts.exhaustPosition = {W2 - 0.32f, s.clearance + 0.04f, -L2 - 0.06f};
  // A quarter turn about y lays the cylinder, built along x, along z. The pipe is 0.2 long and
  // centred 0.1 ahead of the exhaust position, so its rear opening falls exactly on that point.
  m.trim.SetPlacement(parts.exhaustPosition + Vector3{0, 0, 0.1f}, Quaternion::Euler(0, 90, 0));
  m.trim.AddCylinderX(Vector3::Zero(), 0.04f, 0.2f, 8, kChrome, kGrille);
  m.trim.ResetPlacement();

  if (s.spoiler) {
    // The blade's underside is at belt + 0.18 and the struts reach belt + 0.19, so they run
    // slightly into it and leave no gap.
    m.trim.AddBox({0, s.belt + 0.2f, -L2 + 0.2f}, {s.width - 0.24f, 0.04f, 0.26f}, kGrille);
    for (float side : {-1.0f, 1.0f}) m.trim.AddBox({side * 0.5f, s.belt + 0.1f, -L2 + 0.22f}, {0.05f, 0.18f, 0.12f}, kGrille);
  }
  // Dashboard, seen from an in-car camera.
  m.trim.AddBox({0, s.belt - 0.03f, s.cabinFront - 0.28f}, {s.width - 0.32f, 0.16f, 0.36f}, kInterior);

  if (kind == VehicleKind::PoliceCar) {
    // The door panel shares the arches' plane, 0.004 off the body, so it has to end before them.
    // On this shape it runs from z = -0.86 to 0.96, which leaves 0.05 to each arch.
    const float rearArch = s.wheelCenterZ - s.wheelbase * 0.5f + s.wheelRadius + 0.12f;
    const float frontArch = s.wheelCenterZ + s.wheelbase * 0.5f - s.wheelRadius - 0.12f;
    for (float side : {-1.0f, 1.0f}) {
      const float x = side * (W2 + kLift * 0.5f);
      m.trim.AddFace({{x, s.clearance + 0.06f, rearArch}, {x, s.clearance + 0.06f, frontArch},
                      {x, s.belt - 0.1f, frontArch}, {x, s.belt - 0.1f, rearArch}},
                     {0.04f, 0.06f, 0.16f, 1.0f}, {side, 0, 0});
    }
    AddBeaconBar(parts, m.trim, s);
    parts.blueBeacon = BuildBeacon({0.15f, 0.35f, 1.0f, 1.0f}, "BlueBeacon");
    parts.redBeacon = BuildBeacon({1.0f, 0.1f, 0.08f, 1.0f}, "RedBeacon");
  }

  // The height is the roof's; a police car's beacon bar stands above it.
  parts.size = {s.width, s.roof, s.length};
  parts.steeringWheelPosition = {-0.36f, s.belt + 0.07f, s.cabinFront - 0.42f};
  // The eye sits 0.42 above the belt unless the roof is too low for that. A van gives min(1.84,
  // 1.47) = 1.47, while a sedan gives min(1.26, 1.30) = 1.26, keeping 0.16 below the roof.
  parts.driverEye = {-0.36f, std::min(s.roof - 0.16f, s.belt + 0.42f), s.cabinFront - 0.95f};
  parts.mirrorPosition = {0, s.roof - 0.12f, s.roofFront - 0.12f};
  m.BuildInto(parts);
  return parts;
}

// Works like BuildCar but with fixed dimensions. Only the cab is painted; chassis and cargo box
// belong to the trim and keep their own colours.
VehicleParts BuildTruck() {
  VehicleParts parts;
  Builders m;
  constexpr float L = 7.2f, L2 = L * 0.5f, W2 = 1.1f, R = 0.5f;
  constexpr float cabRear = L2 - 2.2f, belt = 1.5f, roof = 2.75f;
  // Chassis under everything.
  m.trim.AddBox({0, 0.72f, 0}, {1.9f, 0.3f, L - 0.3f}, kGrille);
  // Cab.
  m.body.AddExtrusion({{cabRear, 0.6f}, {L2 - 0.12f, 0.6f}, {L2, 0.72f}, {L2, belt - 0.05f}, {L2 - 0.1f, belt}, {cabRear, belt}},
                      W2, W2, kPaint);
  // The upper cab starts at the belt, where the lower part ends, and narrows from a half width of
  // 1.08 to 1.0. The windscreen and door panes below repeat these numbers and must change with
  // them.
  m.body.AddExtrusion({{cabRear, belt}, {L2 - 0.15f, belt}, {L2 - 0.42f, roof}, {cabRear, roof}}, W2 - 0.02f, W2 - 0.1f, kPaint);
  const Vector3 cabCenter{0, (belt + roof) * 0.5f, (cabRear + L2) * 0.5f};
  const std::vector<Vector3> windscreen = {{-(W2 - 0.02f), belt, L2 - 0.15f}, {W2 - 0.02f, belt, L2 - 0.15f},
                                           {W2 - 0.1f, roof, L2 - 0.42f}, {-(W2 - 0.1f), roof, L2 - 0.42f}};
  m.trim.AddInset(windscreen, 0.85f, kLift, kGlass, Centroid(windscreen) - cabCenter);
  for (float side : {-1.0f, 1.0f}) {
    // The half widths of the upper cab at belt and roof, so the door glass follows the slanted
    // wall.
    const float x0 = side * (W2 - 0.02f), x1 = side * (W2 - 0.1f);
    const std::vector<Vector3> door = {{x0, belt, L2 - 1.35f}, {x0, belt, L2 - 0.2f}, {x1, roof, L2 - 0.45f}, {x1, roof, L2 - 1.35f}};
    m.trim.AddInset(door, 0.8f, kLift, kGlass, {side, 0, 0});
    const Vector3 mirror{side * (W2 + 0.12f), belt + 0.45f, L2 - 0.3f};
    m.trim.AddBox(mirror, {0.06f, 0.36f, 0.1f}, kGrille);
    AddPlateZ(m.trim, -(W2 - 0.1f) * side, -(W2 - 0.42f) * side, 0.82f, 1.0f, L2 + kLift, kHeadlight, 1.0f);
  }
  AddPlateZ(m.trim, -0.55f, 0.55f, 0.8f, 1.38f, L2 + kLift, kGrille, 1.0f);
  m.trim.AddBox({0, 0.62f, L2 - 0.02f}, {2.16f, 0.22f, 0.16f}, kBumper);
  // Cargo box.
  constexpr float boxFront = cabRear - 0.15f;
  // The box spans y = 0.9 to 3.1 and z = -3.6 to 1.25, leaving a gap of 0.15 behind the cab.
  m.trim.AddBox({0, 2.0f, (-L2 + boxFront) * 0.5f}, {2.4f, 2.2f, boxFront + L2}, {0.86f, 0.87f, 0.89f, 1.0f});
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * (1.2f + kLift);
    // The box is 2.4 wide, so its side wall is at 1.2 and the stripe lies one lift outside it.
    m.trim.AddFace({{x, 1.2f, -L2 + 0.3f}, {x, 1.2f, boxFront - 0.3f}, {x, 1.45f, boxFront - 0.3f}, {x, 1.45f, -L2 + 0.3f}},
                   {0.85f, 0.25f, 0.12f, 1.0f}, {side, 0, 0});
    AddPlateZ(m.trim, side * 0.75f, side * 1.05f, 0.95f, 1.12f, -L2 - kLift, kTailLight, -1.0f);
    AddPlateZ(m.brake, side * 0.74f, side * 1.06f, 0.94f, 1.13f, -L2 - 2 * kLift, kBrakeLight, -1.0f);
  }
  m.trim.AddBox({0, 0.72f, -L2 + 0.02f}, {2.2f, 0.2f, 0.12f}, kBumper);

  parts.wheel = BuildWheel(R, 0.3f, 6);
  // One front axle at z = 2.45 and a rear pair at -2.35 and -1.3, giving six wheel positions.
  for (float z : {L2 - 1.15f, -L2 + 1.25f, -L2 + 2.3f}) {
    for (float side : {-1.0f, 1.0f}) parts.wheelPositions.push_back({side * (W2 - 0.1f), RestHeight(*parts.wheel), z});
  }
  // Only the front wheels get arches, as the cab's painted side ends ahead of the rear axles.
  for (float side : {-1.0f, 1.0f}) AddArch(m.trim, side * (W2 + 0.004f), side, L2 - 1.15f, R, belt - 0.05f, 0.6f);

  // Width and height come from the cargo box, which is wider and taller than the cab.
  parts.size = {2.4f, 3.1f, L};
  parts.exhaustPosition = {-0.7f, 0.6f, -L2 - 0.05f};
  parts.steeringWheelPosition = {-0.5f, belt + 0.1f, L2 - 0.7f};
  parts.driverEye = {-0.5f, belt + 0.6f, L2 - 1.2f};
  parts.mirrorPosition = {0, roof - 0.15f, L2 - 0.6f};
  m.BuildInto(parts);
  return parts;
}

// The handlebar and rider are meshes of their own, apart from body and trim, so either can be
// moved or left out by the caller.
VehicleParts BuildMotorbike() {
  VehicleParts parts;
  Builders m;
  constexpr float R = 0.31f;
  constexpr float wheelZ = 0.72f;
  const Color jacket{0.14f, 0.2f, 0.36f, 1.0f};
  const Color trousers{0.1f, 0.1f, 0.12f, 1.0f};
  const Color helmet{0.82f, 0.12f, 0.1f, 1.0f};

  // Tank, tail and fairing are painted.
  m.body.AddExtrusion({{-0.05f, 0.78f}, {0.45f, 0.8f}, {0.55f, 0.95f}, {0.25f, 1.03f}, {-0.1f, 0.96f}}, 0.16f, 0.12f, kPaint);
  m.body.AddExtrusion({{-0.35f, 0.76f}, {-0.05f, 0.79f}, {-0.1f, 0.9f}, {-0.76f, 0.93f}, {-0.82f, 0.87f}}, 0.11f, 0.08f, kPaint);
  m.body.AddExtrusion({{0.52f, 0.74f}, {0.86f, 0.84f}, {0.8f, 1.12f}, {0.56f, 1.04f}}, 0.19f, 0.14f, kPaint);
  // Seat, engine, frame, exhaust.
  m.trim.AddBox({0, 0.95f, -0.32f}, {0.26f, 0.07f, 0.56f}, kGrille);
  m.trim.AddBox({0, 0.55f, 0.05f}, {0.3f, 0.32f, 0.5f}, {0.35f, 0.36f, 0.38f, 1.0f});
  AddBar(m.trim, {0, 0.45f, -0.3f}, {0, R, -wheelZ}, 0.07f, kGrille);
  AddBar(m.trim, {0, 0.8f, 0.5f}, {0, 0.45f, 0.3f}, 0.07f, kGrille);
  m.trim.SetPlacement({0.17f, 0.4f, -0.4f}, Quaternion::Euler(-8, 90, 0));
  m.trim.AddCylinderX(Vector3::Zero(), 0.045f, 0.7f, 8, kChrome, kGrille);
  m.trim.ResetPlacement();
  // Front fork from the axle up to the steering head.
  for (float side : {-1.0f, 1.0f}) AddBar(m.trim, {side * 0.08f, R, wheelZ}, {side * 0.08f, 1.0f, 0.56f}, 0.045f, kChrome);
  // Lamps.
  m.trim.AddBox({0, 0.97f, 0.83f}, {0.14f, 0.1f, 0.04f}, kHeadlight);
  m.trim.AddBox({0, 0.9f, -0.83f}, {0.12f, 0.05f, 0.03f}, kTailLight);
  // Slightly larger than the tail lamp and 0.01 further back, so it covers the lamp when drawn.
  m.brake.AddBox({0, 0.9f, -0.84f}, {0.13f, 0.06f, 0.03f}, kBrakeLight);

  parts.wheel = BuildWheel(R, 0.12f, 5);
  // Front wheel first, then rear, both on the centre line.
  parts.wheelPositions = {{0, RestHeight(*parts.wheel), wheelZ}, {0, RestHeight(*parts.wheel), -wheelZ}};

  MeshBuilder bar;
  parts.handlebarPosition = {0, 1.05f, 0.55f};
  // Modelled around its own origin rather than in place, so the bar can turn about
  // handlebarPosition.
  bar.AddCylinderX(Vector3::Zero(), 0.018f, 0.62f, 6, kBumper, kBumper);
  for (float side : {-1.0f, 1.0f}) bar.AddCylinderX({side * 0.27f, 0, 0}, 0.025f, 0.1f, 6, kRubber, kRubber);
  bar.AddBox({0, -0.04f, 0}, {0.08f, 0.08f, 0.08f}, kGrille);
  parts.handlebar = bar.Build("Handlebar");

  // The rider leans over the tank with his hands on the grips.
  MeshBuilder rider;
  const Vector3 hips{0, 1.0f, -0.28f};
  const Quaternion lean = Quaternion::Euler(38, 0, 0);
  // The torso box is 0.56 tall, so moving its centre 0.28 along the leaning axis puts its lower
  // end at the hips.
  rider.SetPlacement(hips + lean * Vector3{0, 0.28f, 0}, lean);
  rider.AddBox(Vector3::Zero(), {0.38f, 0.56f, 0.24f}, jacket);
  rider.ResetPlacement();
  const Vector3 neck = hips + lean * Vector3{0, 0.58f, 0};
  // The helmet is placed after the reset, so the head stays upright while the torso leans. Only
  // the neck point follows the lean.
  rider.AddCylinderY(neck, 0.14f, 0.14f, 0.13f, 8, helmet, helmet);
  rider.AddCylinderY(neck + Vector3{0, 0.13f, 0}, 0.14f, 0.06f, 0.08f, 8, helmet, helmet);
  AddPlateZ(rider, -0.09f, 0.09f, neck.y + 0.03f, neck.y + 0.1f, neck.z + 0.135f, kGlass, 1.0f);
  for (float side : {-1.0f, 1.0f}) {
    const Vector3 shoulder = hips + lean * Vector3{side * 0.2f, 0.5f, 0};
    // The 0.27 matches the offset of the rubber grips on the handlebar, so the hands end on them.
    // Change both together.
    const Vector3 grip = parts.handlebarPosition + Vector3{side * 0.27f, 0, 0};
    AddBar(rider, shoulder, grip, 0.09f, jacket);
    // Hips, knees and feet are set in upright model space and do not follow the lean, so changing
    // its angle leaves the legs where they are.
    const Vector3 hip = hips + Vector3{side * 0.13f, 0, 0};
    const Vector3 knee{side * 0.2f, 0.86f, 0.16f};
    const Vector3 foot{side * 0.2f, 0.42f, -0.02f};
    AddBar(rider, hip, knee, 0.13f, trousers);
    AddBar(rider, knee, foot, 0.11f, trousers);
    rider.AddBox(foot + Vector3{0, -0.02f, 0.05f}, {0.1f, 0.08f, 0.2f}, kRubber);
  }
  parts.rider = rider.Build("Rider");

  parts.size = {0.7f, 1.7f, 2.1f};
  parts.exhaustPosition = {0.17f, 0.37f, -0.76f};
  parts.steeringWheelPosition = parts.handlebarPosition;
  parts.driverEye = neck + Vector3{0, 0.12f, 0.05f};
  parts.mirrorPosition = parts.handlebarPosition + Vector3{0, 0.15f, 0};
  m.BuildInto(parts);
  return parts;
}

}  // namespace

VehicleParts VehicleMeshes::Build(VehicleKind kind) {
  switch (kind) {
    case VehicleKind::Truck: return BuildTruck();
    case VehicleKind::Motorbike: return BuildMotorbike();
    // Covers every car-like kind; ShapeOf tells them apart.
    default: return BuildCar(kind);
  }
}

std::shared_ptr<Mesh> VehicleMeshes::SteeringWheel(float radius) {
  MeshBuilder b;
  constexpr int kSegments = 12;
  const float thickness = radius * 0.16f;
  for (int i = 0; i < kSegments; ++i) {
    // Each segment is a straight bar between neighbouring points on the circle. The last one ends
    // at a full turn, which closes the ring.
    const float a0 = static_cast<float>(i) / kSegments * 2.0f * Mathf::PI;
    const float a1 = static_cast<float>(i + 1) / kSegments * 2.0f * Mathf::PI;
    AddBar(b, {std::cos(a0) * radius, std::sin(a0) * radius, 0}, {std::cos(a1) * radius, std::sin(a1) * radius, 0},
           thickness, kRubber);
  }
  // Spokes point to +x, -x and straight down, leaving the upper half of the wheel open.
  for (float a : {0.0f, 180.0f, 270.0f}) {
    const float r = a * Mathf::Deg2Rad;
    AddBar(b, Vector3::Zero(), {std::cos(r) * radius, std::sin(r) * radius, 0}, thickness * 0.7f, kBumper);
  }
  // The hub, a short bar along the column (z).
  b.SetPlacement(Vector3::Zero(), Quaternion::Euler(0, 90, 0));
  b.AddCylinderX(Vector3::Zero(), radius * 0.24f, thickness * 1.4f, 8, kBumper, kGrille);
  b.ResetPlacement();
  return b.Build("SteeringWheel");
}

std::shared_ptr<Mesh> VehicleMeshes::Needle(float length, Color color) {
  MeshBuilder b;
  // The needle turns about the origin: its tip is at y = length and a short tail reaches 0.18 of
  // the length below. Its half width shrinks from 0.07 of the length at the tail to a quarter of
  // that at the tip.
  const float base = length * 0.07f;
  const float tail = length * 0.18f;
  const float depth = length * 0.04f;
  for (float z : {-depth, depth}) {
    // The sign of z also serves as the outward direction, so length must not be zero.
    b.AddFace({{-base, -tail, z}, {base, -tail, z}, {base * 0.25f, length, z}, {-base * 0.25f, length, z}}, color, {0, 0, z});
  }
  const std::vector<Vector3> outline = {{-base, -tail, 0}, {base, -tail, 0}, {base * 0.25f, length, 0}, {-base * 0.25f, length, 0}};
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vector3 a = outline[i], c = outline[(i + 1) % outline.size()];
    // Measuring from 0.4 of the length, close to mid height, makes the vector point out through
    // each edge. For length 1 the tail edge gives y = -0.58, the tip 0.6, and the right edge about
    // (0.044, 0.01).
    b.AddFace({a + Vector3{0, 0, -depth}, c + Vector3{0, 0, -depth}, c + Vector3{0, 0, depth}, a + Vector3{0, 0, depth}}, color,
              (a + c) * 0.5f - Vector3{0, length * 0.4f, 0});
  }
  return b.Build("Needle");
}

std::shared_ptr<Mesh> VehicleMeshes::Flame(float length) {
  MeshBuilder b;
  // Both cones start at the origin and point along -z, backwards from an exhaust. The pale core is
  // thinner but longer, so it hides inside the orange cone at first and emerges at about 0.58 of
  // the length.
  b.AddConeZ(Vector3::Zero(), length * 0.13f, -length * 0.75f, 8, {1.0f, 0.42f, 0.08f, 1.0f});
  b.AddConeZ(Vector3::Zero(), length * 0.07f, -length, 8, {1.0f, 0.88f, 0.45f, 1.0f});
  return b.Build("Flame");
}

std::shared_ptr<Mesh> VehicleMeshes::BlobShadow(float width, float length) {
  MeshBuilder b;
  const Color dark{0.0f, 0.0f, 0.0f, 0.42f};
  std::vector<Vector3> loop;
  constexpr int kCorners = 12;
  for (int i = 0; i < kCorners; ++i) {
    const float a = (static_cast<float>(i) + 0.5f) / kCorners * 2.0f * Mathf::PI;
    // A rounded rectangle: a circle pushed out toward its corners.
    const float c = std::cos(a), s = std::sin(a);
    // The larger of |c| and |s| is never below about 0.707, so the division is defined. At 45
    // degrees k is about 1.14, pushing the corner out to 0.81 of each half size where an ellipse
    // has 0.71; at 15 degrees k is only 1.01.
    const float k = 1.0f / std::max(std::fabs(c), std::fabs(s)) * 0.35f + 0.65f;
    // Raised 0.02 so the shadow does not share a plane with ground at y = 0.
    loop.push_back({c * k * width * 0.5f, 0.02f, s * k * length * 0.5f});
  }
  b.AddFace(loop, dark, Vector3::Up());
  return b.Build("BlobShadow");
}

}  // namespace engine
