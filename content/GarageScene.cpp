/*
 * Hands the scene manager a builder for the garage scene. The builder creates the game context and
 * the service objects first, then the showroom, and the screens last. BuildShowroom returns the
 * stage and the turntable's transform, and BuildScreens passes these on to the two screens that
 * take them. The skyline picture and its backdrop are made anew on each build, while the floor and
 * turntable meshes are kept in statics and reused.
 */
#include "content/GarageScene.h"

#include <cmath>
#include <memory>
#include <vector>

#include "content/Build.h"
#include "content/Models.h"
#include "content/PlayerCars.h"
#include "content/SceneLook.h"
#include "content/SharedScreens.h"
#include "content/garage/GarageScreens.h"
#include "content/ui/PromoIcons.h"
#include "content/ui/UiKit.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Texture.h"
#include "game/ads/Ads.h"
#include "game/run/CamFollow.h"
#include "game/run/CarContainerRotate.h"
#include "game/run/GameContext.h"
#include "game/run/LoadLevelUnDestroy.h"
#include "game/run/SoundManager.h"
#include "game/traffic/Parallax.h"
#include "promo/LoadLevelUnDestroyMaro.h"
#include "promo/MaroAds.h"
#include "promo/MaroCheck.h"

namespace content {
namespace {

using engine::Color;
using engine::Vector3;

constexpr SceneLook kShowroom{{0.13f, 0.15f, 0.19f, 1.0f}, {1.0f, 0.97f, 0.92f, 1.0f}, 1.1f, {38.0f, 150.0f, 0.0f},
                              {0.62f, 0.64f, 0.7f, 1.0f},  {0.25f, 0.25f, 0.27f, 1.0f}, 30.0f,  90.0f};
constexpr float kTurnSpeed = 20.0f;
// Measured along z from the turntable's centre, not from the camera: the camera is placed at z
// -9.4, so the picture stands 23.4 beyond it.
constexpr float kBackdropDistance = 14.0f;

// A night skyline to scroll behind the turntable: towers with lit windows on a dark sky, repeating
// sideways.
std::shared_ptr<engine::Texture2D> Skyline() {
  constexpr int kWidth = 256, kHeight = 64;
  std::vector<uint8_t> rgba(static_cast<size_t>(kWidth * kHeight * 4));
  // A fixed start value gives the same skyline on every build. The unsigned arithmetic wraps at 32
  // bits, which the sequence relies on.
  uint32_t h = 12345;
  auto next = [&h] { return h = h * 1664525u + 1013904223u; };
  std::vector<int> tops(kWidth);
  for (int x = 0; x < kWidth;) {
    const int w = 6 + static_cast<int>(next() % 14);
    const int top = 14 + static_cast<int>(next() % 40);
    // Towers are 6 to 19 columns wide and 14 to 53 rows high, so at least 11 of the 64 rows stay
    // sky. The second test cuts the last tower off at the picture's edge.
    for (int i = 0; i < w && x < kWidth; ++i) tops[static_cast<size_t>(x++)] = top;
  }
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      uint8_t* p = &rgba[static_cast<size_t>((y * kWidth + x) * 4)];
      const bool tower = y < tops[static_cast<size_t>(x)];
      // Window places sit on a grid over the whole picture, columns 1, 4, 7 and rows 2, 6, 10 and
      // so on, and about one in three is lit. The number is drawn last, so only grid places inside
      // a tower use up the sequence; reordering the tests would change which windows light.
      const bool window = tower && x % 3 == 1 && y % 4 == 2 && (next() % 3 == 0);
      // Brightens with the row from 0.12 to just under 0.22. Even times 1.3 the blue stays below
      // 0.29, so the casts to bytes below cannot overflow.
      const float sky = 0.12f + 0.1f * static_cast<float>(y) / kHeight;
      const Color c = window ? Color{0.95f, 0.8f, 0.45f} : tower ? Color{0.07f, 0.08f, 0.11f} : Color{sky * 0.7f, sky * 0.8f, sky * 1.3f};
      p[0] = static_cast<uint8_t>(c.r * 255.0f);
      p[1] = static_cast<uint8_t>(c.g * 255.0f);
      p[2] = static_cast<uint8_t>(c.b * 255.0f);
      p[3] = 255;
    }
  }
  auto texture = std::make_shared<engine::Texture2D>(kWidth, kHeight);
  texture->SetPixels(kWidth, kHeight, std::move(rgba));
  return texture;
}

// A wide screen facing the camera (-z), its picture repeated three times across.
std::shared_ptr<engine::Mesh> Backdrop(float width, float height) {
  auto mesh = std::make_shared<engine::Mesh>("Backdrop");
  const float w = width * 0.5f;
  // The origin is at the middle of the bottom edge, so the object's y is where the picture starts.
  // The corners run clockwise as seen from -z, matching the normals.
  mesh->SetVertices({{-w, 0.0f, 0.0f}, {-w, height, 0.0f}, {w, height, 0.0f}, {w, 0.0f, 0.0f}});
  mesh->SetNormals({Vector3::Back(), Vector3::Back(), Vector3::Back(), Vector3::Back()});
  // U runs to 3, which relies on the texture wrapping. At a width of 60 each copy covers 20 units.
  mesh->SetUVs({{0.0f, 0.0f}, {0.0f, 1.0f}, {3.0f, 1.0f}, {3.0f, 0.0f}});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  return mesh;
}

// The floor of the showroom, and the turntable standing on it.
const std::shared_ptr<engine::Mesh>& Floor() {
  static const auto mesh = [] {
    engine::MeshBuilder b;
    b.AddCylinderY({0.0f, -0.3f, 0.0f}, 14.0f, 14.0f, 0.25f, 40, {0.16f, 0.17f, 0.19f, 1.0f}, {0.2f, 0.21f, 0.23f, 1.0f});
    return b.Build("Floor");
  }();
  return mesh;
}

const std::shared_ptr<engine::Mesh>& Turntable() {
  static const auto mesh = [] {
    engine::MeshBuilder b;
    // The heights chain with the floor's: -0.3 + 0.25 = -0.05, the turntable's own y, and -0.05 +
    // 0.05 = 0. Change one of them and the other has to follow.
    b.AddCylinderY({0.0f, -0.05f, 0.0f}, 3.4f, 3.4f, 0.05f, 40, {0.55f, 0.57f, 0.6f, 1.0f}, {0.36f, 0.37f, 0.4f, 1.0f});
    return b.Build("Turntable");
  }();
  return mesh;
}

garage::Showroom BuildShowroom() {
  ApplyLook(kShowroom);
  engine::GameObject* stage = models::Part("CarContainer", nullptr, Floor(), models::Plain());
  // The garage screen shows the turntable with the car on it.
  engine::GameObject* table = models::Part("CarPos", stage->transform(), Turntable(), models::Plain());
  table->AddComponent<CarContainerRotate>()->speed = kTurnSpeed;
  // Starts hidden; the transform returned at the end is how a screen gets hold of it.
  table->SetActive(false);

  auto picture = std::make_shared<engine::Material>("Skyline");
  picture->mainTexture = Skyline();
  // Keeps the dark sky and lit windows at their painted colours, whatever the showroom's light.
  picture->unlit = true;
  engine::GameObject* backdrop =
      models::Part("Backdrop", nullptr, Backdrop(60.0f, 15.0f), picture, {0.0f, -0.5f, kBackdropDistance});
  backdrop->AddComponent<Parallax>()->speed = 0.01f;

  // Far enough back that the car fits between the panels on either side of it.
  engine::GameObject* view = build::Object("CarView", nullptr, {-5.2f, 3.0f, -9.4f});
  view->transform()->LookAt(Vector3{0.0f, 0.5f, 0.0f});
  engine::GameObject* cam = build::Object("GarageCamera", nullptr, view->transform()->position());
  // The camera starts in CarView's exact pose, so it agrees with its follow target from the
  // beginning. This copy has to come after the LookAt above, and a new viewpoint is set on
  // CarView, not here.
  cam->transform()->SetRotation(view->transform()->rotation());
  cam->SetTag("MainCamera");
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->fieldOfView = 42.0f;
  camera->backgroundColor = kShowroom.sky;
  cam->AddComponent<engine::AudioListener>();
  cam->AddComponent<CamFollow>()->target = view->transform();
  return {stage, table->transform()};
}

// Every screen of the scene on one canvas; later ones draw over earlier ones.
void BuildScreens(const garage::Showroom& showroom) {
  engine::GameObject* canvas = ui::Canvas("GarageCanvas");
  garage::BuildMenu(canvas);
  garage::BuildGarage(canvas, showroom);
  garage::BuildMap(canvas, showroom);
  garage::BuildScores(canvas);
  garage::BuildSettings(canvas);
  garage::BuildShare(canvas);
  garage::BuildTip(canvas);
  // Takes no canvas, unlike the screens above, so its place in the drawing order is not set by
  // this list.
  BuildLoadingScreen();
}

}  // namespace

void RegisterGarageScene() {
  engine::SceneManager::Register("Garage", [] {
    build::Object("GameContext")->AddComponent<GameContext>()->cars = PlayerCars();
    build::Object("Ads")->AddComponent<Ads>();
    // The promotion overlay lives for the run, over every screen.
    engine::GameObject* promotion = build::Object("MaroAds");
    promotion->AddComponent<LoadLevelUnDestroyMaro>();
    auto* overlay = promotion->AddComponent<MaroAds>();
    overlay->gameImg = ui::promo_icons::DefaultButton();
    overlay->gameClose = ui::promo_icons::Close();
    promotion->AddComponent<MaroCheck>();
    // The sound service outlives the scene, so runs have their effects and the menu its music.
    engine::GameObject* sound = build::Object("SoundManager");
    sound->AddComponent<LoadLevelUnDestroy>();
    sound->AddComponent<SoundManager>()->ResDir = "Audio/";
    // The argument is evaluated first, so the look, stage and camera exist before any screen is
    // built, and the screens receive pointers to finished objects.
    BuildScreens(BuildShowroom());
  });
}

}  // namespace content
