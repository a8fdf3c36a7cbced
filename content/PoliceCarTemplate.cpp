#include "content/PoliceCarTemplate.h"

#include <memory>

#include "content/Build.h"
#include "content/Layers.h"
#include "content/RoadLayout.h"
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

// Longer than twice the 2 m by which its lane markers trail it, so that the marker of its own lane
// starts inside its body and its probe does not see the police car itself.
constexpr Vector3 kSize = {1.9f, 1.5f, 4.8f};

GameObject* BuildPoliceCar() {
  GameObject* root = Object("PoliceCar");
  root->SetTag(std::string(Tag::Police));
  root->SetLayer(kPoliceLayer);
  auto* rigidbody = root->AddComponent<engine::Rigidbody>();
  rigidbody->SetMass(5.0f);
  rigidbody->SetDrag(2.0f);
  Box(root, {kSize.x, kSolidHeight, kSize.z}, {0.0f, kSolidHeight * 0.5f, 0.0f}, false);
  auto* police = root->AddComponent<PoliceCar>();
  police->angle = 12.0f;
  police->angleSpeed = 6.0f;
  auto* siren = root->AddComponent<engine::AudioSource>();
  siren->SetClip(engine::Resources::Load<engine::AudioClip>("Audio/Siren"));
  siren->SetLoop(true);
  siren->SetPlayOnAwake(false);
  siren->SetSpatial(true);
  siren->SetMinDistance(5.0f);
  police->audio = siren;

  engine::Transform* body = Object("Body", root->transform())->transform();
  police->body = body;
  Object("Model", body);
  police->Wheel1 = Object("Wheel1", body, {0.0f, 0.33f, 1.5f})->transform();
  police->Wheel2 = Object("Wheel2", body, {0.0f, 0.33f, -1.5f})->transform();
  police->BlueLight = Object("BlueLight", body, {-0.35f, kSize.y + 0.1f, 0.0f})->transform();
  police->RedLight = Object("RedLight", body, {0.35f, kSize.y + 0.1f, 0.0f})->transform();
  return root;
}

}  // namespace

void RegisterPoliceCar() {
  engine::Resources::Register("PoliceCar",
                              [] { return std::make_shared<engine::Template>("PoliceCar", BuildPoliceCar); });
}

}  // namespace content
