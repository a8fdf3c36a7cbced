/*
 * Writes the material's texture offset each frame: x is computed afresh from the engine's elapsed
 * time, while y keeps the value read at start.
 */
#include "game/traffic/Parallax.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace {
// Null without a renderer or a material; both callers then leave things as they are.
engine::Material* PictureOf(const engine::Component& c) {
  const auto* renderer = c.GetComponent<engine::MeshRenderer>();
  return renderer ? renderer->material.get() : nullptr;
}
}  // namespace

void Parallax::Start() {
  if (const engine::Material* picture = PictureOf(*this)) offset.y = picture->mainTextureOffset.y;
}

void Parallax::Update() {
  offset.x = start + static_cast<float>(engine::Time::ElapsedTime()) * speed;
  if (engine::Material* picture = PictureOf(*this)) picture->mainTextureOffset = offset;
}
