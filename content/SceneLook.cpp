/*
 * Turns a SceneLook into a sun object, ambient light and fog, and remembers its sky in a
 * function-local static that SkyColor reads. Until a first look is applied, SkyColor returns the
 * built-in pale blue.
 */
#include "content/SceneLook.h"

#include "content/Build.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"

namespace content {
namespace {

engine::Color& CurrentSky() {
  static engine::Color sky{0.62f, 0.76f, 0.9f, 1.0f};
  return sky;
}

}  // namespace

void ApplyLook(const SceneLook& look) {
  CurrentSky() = look.sky;
  engine::GameObject* sun = build::Object("Sun");
  sun->transform()->SetEulerAngles(look.sunAngles);
  auto* light = sun->AddComponent<engine::Light>();
  light->color = look.sunColor;
  light->intensity = look.sunIntensity;
  // The sky and sun are already set by now, so without an engine only ambient light and fog are
  // skipped.
  if (!engine::Engine::Exists()) return;
  if (auto* render = engine::Engine::Current().FindSystem<engine::RenderSystem>()) {
    engine::RenderSettings& settings = render->settings();
    settings.ambientSkyColor = look.ambientSky;
    settings.ambientGroundColor = look.ambientGround;
    settings.fog = {true, look.sky, look.fogStart, look.fogEnd};
  }
}

engine::Color SkyColor() { return CurrentSky(); }

}  // namespace content
