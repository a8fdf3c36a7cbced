// Its own binary: linking the allocation counter puts counting allocation functions in front of
// the C library's for the whole process.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Vector2;

class DrawnFrameAllocationTest : public UiTest {
 protected:
  void SetUp() override {
    DrawOffscreen();
    GameObject::Create("Camera")->AddComponent<engine::Camera>();
    canvas = MakeCanvas();
  }

  Text* Label(const std::string& name, GameObject* parent, Vector2 center, Vector2 size, const std::string& text) {
    GameObject* go = GameObject::Create(name, parent->transform());
    Place(go, center, size);
    auto* label = go->AddComponent<Text>();
    label->text = text;
    return label;
  }

  GameObject* canvas = nullptr;
};

// Every kind of graphic a run's HUD draws, each way the painter has of drawing it: plain and
// rounded panels, turned ones, a picture, a bar and a dial filling, texts on one line, wrapped and
// shrunk to fit, one with characters beyond ASCII, one counting up every frame, a clipped list, and
// the focus outline around a turned button.
TEST_F(DrawnFrameAllocationTest, SteadyFramesOfAHudAskForNoMemory) {
  if (!bench::AllocationCounter::kCounts) GTEST_SKIP() << "this build does not count allocations";
  ASSERT_TRUE(bench::AllocationCounter::CountsLibraries());

  GameObject* top = Box("Top", canvas, {640, 660}, {900, 100});
  top->GetComponent<Image>()->cornerRadius = 16.0f;
  Text* score = Label("txtScore", top, {640, 660}, {260, 50}, "0");
  Label("txtBest", top, {900, 660}, {200, 40}, "Best 45678")->fontStyle = engine::FontStyle::Bold;
  Text* badge = Label("txtBadge", canvas, {640, 560}, {160, 40}, "HIGH SPEED OVERTAKE x2");
  badge->shrinkToFit = true;
  Text* tip = Label("txtTip", canvas, {640, 480}, {300, 120}, "Hold both pedals to drift through the bend");
  tip->wrap = true;
  Label("txtLane", canvas, {640, 420}, {300, 40}, "Überholt × 2 — schön");

  GameObject* turned = Box("Turned", canvas, {200, 400}, {160, 60});
  turned->GetComponent<Image>()->cornerRadius = 12.0f;
  turned->transform()->SetLocalEulerAngles({0, 0, 20});
  Image* bar = Box("Bar", canvas, {640, 600}, {400, 24})->GetComponent<Image>();
  bar->type = Image::Type::Filled;
  bar->fillAmount = 0.7f;
  Image* dial = Box("Dial", canvas, {100, 620}, {120, 120})->GetComponent<Image>();
  dial->type = Image::Type::Filled;
  dial->fillMethod = Image::FillMethod::Radial360;
  auto icon = std::make_shared<engine::Texture2D>(1, 1);
  icon->SetPixels(1, 1, {255, 255, 255, 255});
  Box("Icon", canvas, {1100, 620}, {64, 64})->GetComponent<Image>()->sprite = icon;

  GameObject* list = Box("List", canvas, {1100, 300}, {200, 200});
  list->AddComponent<engine::RectMask2D>();
  for (int i = 0; i < 4; ++i) {
    Label("txtRow" + std::to_string(i), list, {1100, 380.0f - 70.0f * static_cast<float>(i)}, {200, 60},
          "Row " + std::to_string(i));
  }
  engine::Button* pause = MakeButton("btnPause", canvas, {1200, 100}, {100, 100});
  pause->primary = true;
  pause->transform()->SetLocalEulerAngles({0, 0, 10});

  // The atlas bakes what the texts use, and every buffer reaches its size.
  Frames(10);
  ASSERT_TRUE(pause->focused());
  ASSERT_GT(ui.renderer().stats().drawCalls, 0);

  // The GL driver's blocks are its own business (Mesa's code: its drivers, or the library they load).
  const bench::AllocationCounter counter(nullptr, "_dri.so|libgallium");
  for (int frame = 0; frame < 120; ++frame) {
    // Short enough to stay inside the string itself: what the count measures is the drawing.
    score->text.assign(std::to_string(frame * 37));
    dial->fillAmount = static_cast<float>(frame % 60) / 60.0f;
    bar->fillAmount = 1.0f - dial->fillAmount;
    Frame();
  }
  EXPECT_EQ(counter.count(), 0);
}

}  // namespace
}  // namespace uitest
