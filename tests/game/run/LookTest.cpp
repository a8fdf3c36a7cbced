#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "game/progress/PrefStore.h"
#include "game/progress/Set.h"
#include "tests/game/run/RoadFixture.h"

namespace roadtest {
namespace {

// A paint no road, sky or scenery has.
constexpr engine::Color kPaint{0.85f, 0.1f, 0.1f, 1.0f};

// The road scene drawn offscreen, one frame at a time when the test asks for it.
class LookTest : public RoadTest {
 protected:
  void SeedPrefs() override { PrefStore::SetColor("CarOK0", kPaint); }
  void AddSystems(engine::Engine& e) override {
    std::string error;
    window = engine::Window::Open({.width = 640, .height = 360, .offscreen = true, .vsync = false}, error);
    ASSERT_NE(window, nullptr) << error;
    render = &e.AddSystem<engine::RenderSystem>(window.get());
    render->SetDrawing(false);
  }
  engine::FramePixels Draw() {
    render->SetDrawing(true);
    Frame();
    render->SetDrawing(false);
    return render->ReadFrame();
  }
  // The share of pixels around the projection of a point that show the car's paint.
  static float PaintAround(const engine::FramePixels& frame, const engine::Camera& camera, engine::Vector3 world) {
    const engine::Vector3 p = camera.WorldToScreenPoint(world);
    int paint = 0;
    int probed = 0;
    for (int dy = -6; dy <= 6; dy += 3) {
      for (int dx = -6; dx <= 6; dx += 3, ++probed) {
        const auto c = frame.At(static_cast<int>(p.x) + dx, frame.height - 1 - static_cast<int>(p.y) + dy);
        if (c[0] > 90 && c[0] > 2 * c[1] && c[0] > 2 * c[2]) ++paint;
      }
    }
    return static_cast<float>(paint) / static_cast<float>(probed);
  }
  static int Colours(const engine::FramePixels& frame) {
    std::set<uint32_t> seen;
    for (int y = 0; y < frame.height; y += 7) {
      for (int x = 0; x < frame.width; x += 7) {
        const auto c = frame.At(x, y);
        seen.insert(static_cast<uint32_t>(c[0] >> 3) << 10 | static_cast<uint32_t>(c[1] >> 3) << 5 | (c[2] >> 3));
      }
    }
    return static_cast<int>(seen.size());
  }
  static std::string PicturePath(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(std::getenv("LU_TEST_BINARY_DIR")) / "test-pictures";
    std::filesystem::create_directories(folder);
    return (folder / name).string();
  }

  std::unique_ptr<engine::Window> window;
  engine::RenderSystem* render = nullptr;
};

TEST_F(LookTest, EachCameraPositionShowsTheCarWhereItsCameraPutsIt) {
  StartRun(0, Map::Type::No);
  EmptyRoad();
  for (int index : {1, 2, 3, 0}) {
    Run().currentCameraParentIndex = index;
    Run().SetCameraParent(index);
    Seconds(1.5);
    const engine::FramePixels frame = Draw();
    ASSERT_EQ(frame.width, 640);
    ASSERT_TRUE(render->CaptureFrame(PicturePath("camera" + std::to_string(index) + ".png")));
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->transform()->IsChildOf(Run().tran.get())) << index << ": the rig sits on its anchor";
    EXPECT_GT(Colours(frame), 40) << index << ": a picture, not a blank";
    const engine::Transform& car = *Car().transform();
    // From behind, the car's roof and tail; from inside, the bonnet beside the dashboard.
    const engine::Vector3 paint = index == 0 ? car.TransformPoint({0.45f, 0.86f, 1.4f}) : car.TransformPoint({0.0f, 1.45f, -0.5f});
    EXPECT_GT(PaintAround(frame, *camera, paint), 0.6f) << index;
    // The sky above the horizon, straight ahead.
    const auto sky = frame.At(frame.width / 2, 4);
    EXPECT_GT(sky[2], sky[0]) << index;
  }
}

TEST_F(LookTest, TheMirrorShowsTheRoadBehindWhenTheSettingIsOn) {
  StartRun(0, Map::Type::No);
  SetManager::Instance()->UseMirrors(true);
  SetManager::Instance()->SetUseMirrors(true);
  Seconds(0.5);
  const engine::FramePixels frame = Draw();
  const engine::Camera* mirror = Car().backCamera->GetComponent<engine::Camera>();
  ASSERT_NE(mirror, nullptr);
  ASSERT_TRUE(mirror->targetTexture);
  const engine::FramePixels picture = render->ReadTexture(*mirror->targetTexture);
  // Sky in its top half, road in its bottom half.
  const auto top = picture.At(picture.width / 2, picture.height / 8);
  const auto road = picture.At(picture.width / 2, picture.height * 7 / 8);
  EXPECT_GT(top[2], road[2] + 40);
  // And shown on screen: the middle of the top of the screen is the mirror's road, not the sky.
  const auto shown = frame.At(frame.width / 2, static_cast<int>(frame.height * 0.155f));
  EXPECT_LT(shown[2], 120);

  SetManager::Instance()->SetUseMirrors(false);
  const auto sky = Draw().At(frame.width / 2, static_cast<int>(frame.height * 0.155f));
  EXPECT_GT(sky[2], 180) << "without the mirror, sky";
}

}  // namespace
}  // namespace roadtest
