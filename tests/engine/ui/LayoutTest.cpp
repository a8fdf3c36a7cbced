/*
 * Checks where rectangles land on the canvas and the screen, and which object a finger at a screen
 * point hits. The placement tests set anchors, pivot, offset and size on a RectTransform, then
 * compare its resolved corner and extent with figures worked out by hand; the hit tests stack
 * boxes and canvases and ask HitName what is in front. Coordinates start at the lower left, with y
 * upwards. At 1280×720 the canvas scale is 1, so canvas units and screen pixels agree there, and
 * the hit tests use the same numbers for both.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRaycast.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// The tolerance is absolute. Near 1280 neighbouring floats lie about 0.0001 apart, so 0.001 leaves
// room for a few roundings while still catching a misplaced rectangle.
void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// A miss gives a result without an object, so it is tested before the name is read.
std::string HitName(Vector2 screen) {
  const auto hit = engine::RaycastUI(screen);
  return hit ? hit->object->name() : "";
}

class LayoutTest : public UiTest {};

TEST_F(LayoutTest, AnchorsPivotAndSizePlaceTheRectangleInItsParent) {
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Vector2 lowerLeft, extent;
  };
  // The anchors span a part of the parent and sizeDelta is added to that span: stretched with -48,
  // the width is 1280 - 48 = 1232. The position moves the pivot from the anchor: for the top left
  // case it lands at (24, 720 - 24) = (24, 696), and as the pivot is the top edge, the lower left
  // is 696 - 80 = 616 high.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {540, 310}, {200, 100}},
      {"top left corner, pivot at its own top left", {0, 1}, {0, 1}, {0, 1}, {24, -24}, {80, 80}, {24, 616}, {80, 80}},
      {"bottom right, offset inwards", {1, 0}, {1, 0}, {1, 0}, {-30, 40}, {120, 60}, {1130, 40}, {120, 60}},
      {"stretched with an inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-48, -48}, {24, 24}, {1232, 672}},
      {"a stretched band along the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 90}, {0, 630}, {1280, 90}},
  };
  GameObject* canvas = MakeCanvas();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = GameObject::Create(c.name, canvas->transform());
    auto* r = go->AddComponent<RectTransform>();
    r->SetAnchors(c.anchorMin, c.anchorMax);
    r->pivot = c.pivot;
    r->anchoredPosition = c.position;
    r->sizeDelta = c.size;
    const engine::RectLayout layout = r->Resolve();
    // The rectangle is in its own space, so its corner goes through toCanvas before it can be
    // compared; its size is compared directly, as nothing here is scaled.
    ExpectNear(layout.toCanvas.Apply(layout.rect.min()), c.lowerLeft);
    ExpectNear(layout.rect.size(), c.extent);
  }
}

TEST_F(LayoutTest, APinnedRectangleKeepsToItsPointOfTheParentAtAnyShapeOfTheScreen) {
  struct Case {
    const char* name;
    Vector2 point, offset, size;
    Vector2 lowerLeft1280, lowerLeft1920;  // on a 16:9 and on a 2:1 screen
  };
  // A 2:1 screen of 1920×960 is a canvas of 960√2 × 480√2 reference units.
  const Case cases[] = {
      {"top right, offset inwards", {1, 1}, {-24, -24}, {100, 50}, {1156, 646}, {1233.6450f, 604.8225f}},
      {"bottom left", {0, 0}, {24, 16}, {80, 40}, {24, 16}, {24, 16}},
      {"middle of the top edge", {0.5f, 1}, {0, -10}, {200, 60}, {540, 650}, {578.8225f, 608.8225f}},
  };
  GameObject* canvas = MakeCanvas();
  for (const int width : {1280, 1920}) {
    // The canvas follows the screen size, so this comes before the rectangles are resolved. At
    // 1920×960 the scale is sqrt(1.5 × 1.3333) = √2, making the canvas about 1357.645 × 678.8225.
    engine::Screen::SetSize(width, width == 1280 ? 720 : 960);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(width));
      auto* r = GameObject::Create(c.name, canvas->transform())->AddComponent<RectTransform>();
      // The point serves as both anchor and pivot. Top right at 1280 wide: 1280 - 24 - 100 = 1156
      // and 720 - 24 - 50 = 646 for the lower left corner.
      r->Pin(c.point, c.offset, c.size);
      const engine::RectLayout layout = r->Resolve();
      ExpectNear(layout.toCanvas.Apply(layout.rect.min()), width == 1280 ? c.lowerLeft1280 : c.lowerLeft1920);
      ExpectNear(layout.rect.size(), c.size);
    }
  }
}

TEST_F(LayoutTest, TheCanvasScalesItsReferenceResolutionToTheScreen) {
  struct Case {
    int width, height;
    float scale;
  };
  // Halfway between width and height in log space: 1920×1080 is 1.5 both ways; a portrait phone
  // (720×1280) gains as much in height as it loses in width.
  const Case cases[] = {{1280, 720, 1.0f}, {1920, 1080, 1.5f}, {2560, 1440, 2.0f}, {720, 1280, 1.0f}, {640, 720, std::sqrt(0.5f)}};
  // One canvas and one corner box serve all the sizes, so the loop also shows that a change of
  // screen reaches objects that already exist. At 1920×1080 the box's centre (100, 50) lands on
  // pixel (150, 75).
  GameObject* canvasObject = MakeCanvas();
  auto* canvas = canvasObject->GetComponent<engine::Canvas>();
  RectTransform* corner = Place(GameObject::Create("Corner", canvasObject->transform()), {100, 50}, {20, 20});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    engine::Screen::SetSize(c.width, c.height);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
    ExpectNear(canvas->size(), Vector2{static_cast<float>(c.width), static_cast<float>(c.height)} / c.scale);
    ExpectNear(corner->screenCenter(), Vector2{100, 50} * c.scale);
    const engine::Rect covered = corner->screenRect();
    ExpectNear(covered.min(), Vector2{90, 40} * c.scale);
    ExpectNear(covered.size(), Vector2{20, 20} * c.scale);
  }
  // Expand takes the smaller of the two ratios, 720 / 1280 = 0.5625 against 1280 / 720 = 1.78,
  // where the mode before gave 1 for the same screen.
  canvas->scaleMode = engine::CanvasScaleMode::Expand;
  engine::Screen::SetSize(720, 1280);
  EXPECT_NEAR(canvas->scaleFactor(), 720.0f / 1280.0f, 1e-5f) << "the whole landscape reference stays on a portrait screen";
}

TEST_F(LayoutTest, AParentsScaleAndTurnCarryToItsChildrenAboutItsPivot) {
  GameObject* canvas = MakeCanvas();
  GameObject* parent = GameObject::Create("Parent", canvas->transform());
  Place(parent, {640, 360}, {100, 100});
  GameObject* child = GameObject::Create("Child", parent->transform());
  RectTransform* c = child->AddComponent<RectTransform>();
  c->anchoredPosition = {40, 0};
  c->sizeDelta = {10, 10};
  ExpectNear(c->canvasPosition(), {640 + 40, 360});

  // The child's offset of 40 from the parent's centre doubles to 80, and its own side grows from
  // 10 to 20.
  parent->transform()->SetLocalScale({2, 2, 1});
  ExpectNear(c->canvasPosition(), {640 + 80, 360});
  parent->transform()->SetLocalEulerAngles({0, 0, 90});
  // Positive turns are counter-clockwise.
  ExpectNear(c->canvasPosition(), {640, 360 + 80});
  // The child's half side is now 10, so a point 9 away on both axes is inside and one 11 away is
  // outside.
  EXPECT_TRUE(c->ContainsCanvasPoint({640 + 9, 360 + 80 + 9}));
  EXPECT_FALSE(c->ContainsCanvasPoint({640 + 11, 360 + 80}));
  // An eighth of a turn more: the screen holds the turned square's bounds, a diagonal wide.
  parent->transform()->SetLocalEulerAngles({0, 0, 135});
  const engine::Rect bounds = c->screenRect();
  ExpectNear(bounds.center(), c->screenCenter());
  ExpectNear(bounds.size(), Vector2{20 * std::sqrt(2.0f), 20 * std::sqrt(2.0f)});
}

TEST_F(LayoutTest, ARectangleMovesToAnotherControlsPlaceWhateverItsAnchors) {
  GameObject* canvas = MakeCanvas();
  GameObject* panel = GameObject::Create("Panel", canvas->transform());
  RectTransform* p = panel->AddComponent<RectTransform>();
  p->Stretch(24);
  RectTransform* target = Place(GameObject::Create("btnMap1", panel->transform()), {700, 300}, {200, 120});
  auto* highlight = GameObject::Create("imgMapbg", panel->transform())->AddComponent<RectTransform>();
  // Anchored to the panel's top right corner, where an anchoredPosition counts from a different
  // point than the target's; copying that value across would miss, so the place is handed over in
  // canvas units.
  highlight->SetAnchors({1, 1}, {1, 1});
  highlight->SetCanvasPosition(target->canvasPosition());
  ExpectNear(highlight->canvasPosition(), target->canvasPosition());
}

TEST_F(LayoutTest, TheFrontmostTargetCatchesTheFinger) {
  GameObject* back = MakeCanvas("Back");
  GameObject* front = MakeCanvas("Front", 5);
  Box("Under", back, {640, 360}, {400, 400});
  // First spans 500 to 700 across and Second 580 to 780, so both cover x = 640 and sibling order
  // decides. At x = 460 there is just Under, which starts at 440.
  GameObject* first = Box("First", back, {600, 360}, {200, 200});
  Box("Second", back, {680, 360}, {200, 200});
  EXPECT_EQ(HitName({640, 360}), "Second") << "a later sibling draws over an earlier one";
  first->transform()->SetAsLastSibling();
  EXPECT_EQ(HitName({640, 360}), "First");
  EXPECT_EQ(HitName({460, 360}), "Under");
  EXPECT_EQ(HitName({100, 100}), "");

  GameObject* popup = Box("Popup", front, {640, 360}, {50, 50});
  EXPECT_EQ(HitName({640, 360}), "Popup") << "a canvas of a higher order is in front";
  // The popup is still drawn in front, but its group lets the finger through to the canvas behind.
  popup->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(HitName({640, 360}), "First");
  popup->SetActive(false);

  GameObject* label = GameObject::Create("Label", back->transform());
  Place(label, {200, 600}, {300, 60});
  label->AddComponent<engine::Text>()->text = "READ ME";
  EXPECT_EQ(HitName({200, 600}), "") << "texts let fingers through";

  // A canvas inside another's tree is hit in its own turn, where it is drawn.
  GameObject* inner = GameObject::Create("Inner canvas", back->transform());
  inner->AddComponent<RectTransform>()->Stretch();
  // As the last child of Back it would be in front by sibling order; the sorting order of its own
  // canvas overrides that.
  inner->AddComponent<engine::Canvas>()->sortingOrder = -1;
  Box("Behind", inner, {640, 360}, {100, 100});
  EXPECT_EQ(HitName({640, 360}), "First") << "under the canvas it sits in, as its order says";
  inner->GetComponent<engine::Canvas>()->sortingOrder = 9;
  EXPECT_EQ(HitName({640, 360}), "Behind");
}

TEST_F(LayoutTest, AMaskClipsWhatIsBelowItForFingers) {
  GameObject* canvas = MakeCanvas();
  GameObject* list = GameObject::Create("List", canvas->transform());
  Place(list, {640, 360}, {200, 100})->gameObject()->AddComponent<engine::RectMask2D>();
  // Rows running past the bottom of the list.
  Box("Row0", list, {100, 75}, {200, 50});
  // The list spans 310 to 410 in height. Row0 fills 360 to 410, while Row2 lies at 260 to 310,
  // wholly below the edge, so the point at 285 would hit it but for the mask.
  Box("Row2", list, {100, -25}, {200, 50});
  EXPECT_EQ(HitName({640, 385}), "Row0");
  EXPECT_EQ(HitName({640, 285}), "") << "the part of a row outside the list takes no finger";
}

}  // namespace
}  // namespace uitest
