/*
 * Builds the police car that chases the player: a physics root with one solid box, the PoliceCar
 * component and the siren, and below it a body that carries all that is drawn except the shadow.
 * The component receives pointers to the siren, body, axles and beacons as they are created.
 * Registration hands over a function that makes the template, with BuildPoliceCar as its builder.
 */
#include "content/PoliceCarTemplate.h"

#include <algorithm>
#include <memory>

#include "content/Build.h"
#include "content/Layers.h"
#include "content/Models.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Resources.h"
#include "game/traffic/PoliceCar.h"
#include "game/traffic/Tag.h"

namespace content {
namespace {

using build::Box;
using build::Object;
using engine::GameObject;
using engine::Vector3;

GameObject* BuildPoliceCar() {
  const engine::VehicleParts& parts = models::Vehicle(engine::VehicleKind::PoliceCar);
  // The sedan's 4.6 m are more than twice the 2 m by which its lane markers trail it, so the marker
  // of its own lane starts inside its body and its probe does not see the police car itself.
  const Vector3 size = parts.size;
  GameObject* root = Object("PoliceCar");
  root->SetTag(std::string(Tag::Police));
  root->SetLayer(kPoliceLayer);
  auto* rigidbody = root->AddComponent<engine::Rigidbody>();
  rigidbody->SetMass(5.0f);
  rigidbody->SetDrag(2.0f);
  // Height is locked while x and z stay free, so physics cannot lift or drop the car.
  rigidbody->SetFreezePosition(false, true, false);
  // Raised by half its height, the box has its underside at the root's origin.
  Box(root, size, {0.0f, size.y * 0.5f, 0.0f}, false);
  auto* police = root->AddComponent<PoliceCar>();
  police->angle = 12.0f;
  police->angleSpeed = 6.0f;
  auto* siren = root->AddComponent<engine::AudioSource>();
  siren->SetClip(engine::Resources::Load<engine::AudioClip>("Audio/Siren"));
  siren->SetLoop(true);
  // Waking in a scene leaves the siren silent; it has to be played explicitly.
  siren->SetPlayOnAwake(false);
  siren->SetSpatial(true);
  siren->SetMinDistance(5.0f);
  police->audio = siren;

  engine::Transform* body = Object("Body", root->transform())->transform();
  police->body = body;
  static const auto paint = models::Paint("PolicePaint", {0.95f, 0.95f, 0.96f, 1.0f});
  models::AddShell(Object("Model", body)->transform(), parts, paint);
  // Hung on the root, so a tilt or turn of the body alone does not move the shadow.
  models::Part("Shadow", root->transform(), models::Shadow(engine::VehicleKind::PoliceCar), models::Shade());
  // The front and the rear pair of wheels each turn on an axle of their own.
  const auto& wheels = parts.wheelPositions;
  // The results are dereferenced unchecked, here and in front() below, so the vehicle needs at
  // least one wheel position.
  const float frontZ = std::max_element(wheels.begin(), wheels.end(), [](Vector3 a, Vector3 b) { return a.z < b.z; })->z;
  const float rearZ = std::min_element(wheels.begin(), wheels.end(), [](Vector3 a, Vector3 b) { return a.z < b.z; })->z;
  engine::Transform* axles[] = {Object("Wheel1", body, {0.0f, wheels.front().y, frontZ})->transform(),
                                Object("Wheel2", body, {0.0f, wheels.front().y, rearZ})->transform()};
  police->Wheel1 = axles[0];
  police->Wheel2 = axles[1];
  for (const Vector3& w : wheels) {
    // The axle already carries height and z, so a wheel adds only its x. Front wheels must have z
    // above zero; one at exactly zero would join the rear axle.
    engine::Transform* axle = w.z > 0.0f ? axles[0] : axles[1];
    models::Part("Wheel", axle, parts.wheel, models::Plain(), {w.x, 0.0f, 0.0f});
  }
  police->BlueLight = models::Part("BlueLight", body, parts.blueBeacon, models::Glow(), parts.blueBeaconPosition)->transform();
  police->RedLight = models::Part("RedLight", body, parts.redBeacon, models::Glow(), parts.redBeaconPosition,
                                  engine::Quaternion::Euler(0.0f, 180.0f, 0.0f))
                         ->transform();
  return root;
}

}  // namespace

void RegisterPoliceCar() {
  engine::Resources::Register("PoliceCar",
                              [] { return std::make_shared<engine::Template>("PoliceCar", BuildPoliceCar); });
}

}  // namespace content
