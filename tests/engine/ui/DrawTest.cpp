/*
 * Draws the UI offscreen over a camera's plain sky colour, reads the frame back and compares
 * pixels. A test places panels, texts and controls on the canvas, calls Draw, then asks At for
 * single pixels, InkIn for the extent of whatever is not background, or Pixels for a block to
 * compare with another drawing. These three answer from the frame last read, so a change to the
 * scene shows only after another Draw. Some tests also read the renderer's counters, to check how
 * the picture was made as well as how it looks. Two derived fixtures repeat the setup with other
 * screen sizes and with OpenGL ES 3.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Vector2;
using Rgba = std::array<uint8_t, 4>;

constexpr Color kSky{0.2f, 0.4f, 0.6f, 1.0f};  // what the camera clears the 3D picture to
// kSky in bytes: 0.2, 0.4 and 0.6 times 255 are 51, 102 and 153. Change both together, since
// pixels are compared exactly.
constexpr Rgba kSkyPixel{51, 102, 153, 255};
constexpr Rgba kRedPixel{255, 0, 0, 255};
constexpr Rgba kGreenPixel{0, 255, 0, 255};
constexpr Rgba kBluePixel{0, 0, 255, 255};

// Pixels of a rectangle of the screen, y up from the lower left as the UI counts.
struct Area {
  int x0, y0, x1, y1;  // the lower left pixel included, the upper right excluded
};

// An ink box: the pixels of an area that differ from the background.
struct Ink {
  int left = 0, bottom = 0, right = 0, top = 0;  // inclusive
  int count = 0;
};

// The UI drawn over a camera's picture offscreen, read back to check pixels.
class DrawTest : public UiTest {
 protected:
  // Derived fixtures override this with their own call to Open, so each test opens one screen.
  void SetUp() override { Open(1280, 720); }

  void Open(int width, int height, engine::GraphicsApi api = engine::GraphicsApi::OpenGL33) {
    DrawOffscreen(width, height, api);
    GameObject::Create("Camera")->AddComponent<engine::Camera>()->backgroundColor = kSky;
    canvas = MakeCanvas();
  }

  // One frame drawn and read back.
  void Draw() {
    // The assertion makes this a void function, and when it fails it returns from Draw alone; the
    // calling test carries on.
    Frame();
    frame = render->ReadFrame();
    ASSERT_FALSE(frame.rgba.empty());
  }
  // The pixel at a screen point, y up.
  Rgba At(int x, int y) const { return frame.At(x, frame.height - 1 - y); }
  // Fractions are cut off, so a point names the pixel it lies in: 542.9 reads pixel 542.
  Rgba At(Vector2 p) const { return At(static_cast<int>(p.x), static_cast<int>(p.y)); }

  Ink InkIn(const Area& a, Rgba background = kSkyPixel) const {
    // The box starts inside out, so the first differing pixel sets all four sides. For x 0..10 it
    // starts with left 10 and right -1; with no ink it stays that way, so the sides mean something
    // only when count is above 0.
    Ink ink{a.x1, a.y1, a.x0 - 1, a.y0 - 1, 0};
    for (int y = a.y0; y < a.y1; ++y) {
      for (int x = a.x0; x < a.x1; ++x) {
        // The match is exact: even a faintly blended edge pixel counts as ink.
        if (At(x, y) == background) continue;
        ++ink.count;
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.bottom = std::min(ink.bottom, y);
        ink.top = std::max(ink.top, y);
      }
    }
    return ink;
  }
  // The pixels of an area, row by row, to compare two drawings.
  std::vector<Rgba> Pixels(const Area& a) const {
    std::vector<Rgba> out;
    // The bottom row comes first. Only areas of the same size give lists that can be compared.
    for (int y = a.y0; y < a.y1; ++y) {
      for (int x = a.x0; x < a.x1; ++x) out.push_back(At(x, y));
    }
    return out;
  }

  // The centre is measured from the parent's lower left corner, so {50, 50} is the middle of a
  // parent 100 wide and high.
  Image* Panel(const std::string& name, GameObject* parent, Vector2 center, Vector2 size, Color color) {
    Image* image = Box(name, parent, center, size)->GetComponent<Image>();
    image->color = color;
    return image;
  }
  Text* Label(const std::string& name, GameObject* parent, Vector2 center, Vector2 size, const std::string& text,
              float fontSize = 28.0f) {
    GameObject* go = GameObject::Create(name, parent->transform());
    Place(go, center, size);
    auto* label = go->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    return label;
  }

  GameObject* canvas = nullptr;
  // Replaced by each Draw. To compare two drawings, keep the Ink or Pixels of the first before
  // drawing the second.
  engine::FramePixels frame;
};

TEST_F(DrawTest, APanelShowsItsColourExactlyWhereItIsAndTheSceneAroundIt) {
  // A green box in the 3D view at the middle of the screen, half of it under a panel.
  engine::MeshBuilder builder;
  builder.AddBox({0, 0, 0}, {2, 2, 2}, Color::White());
  auto material = std::make_shared<engine::Material>("flat", Color::Green());
  // Without lighting the box shows its plain green, which can be compared exactly.
  material->unlit = true;
  GameObject* box = GameObject::Create("Box");
  box->transform()->SetPosition({0, 0, 10});
  box->AddComponent<engine::MeshRenderer>(builder.Build("box"), material);
  const engine::Camera& camera = *engine::Camera::allCameras().front();
  const engine::Vector3 middle = camera.WorldToScreenPoint({0, 0, 10});
  // Half a unit left of the middle, on the face of the box nearest the camera.
  const engine::Vector3 left = camera.WorldToScreenPoint({-0.5f, 0, 9});
  // Centred 50 px right of the box's middle and 100 wide, the panel has its left edge on that
  // middle, leaving the left half of the box in view.
  Panel("Over the box", canvas, {middle.x + 50, middle.y}, {100, 100}, Color::Red());
  Panel("Panel", canvas, {300, 200}, {200, 100}, Color::Red());  // x 200..400, y 150..250
  Draw();
  EXPECT_EQ(At(Vector2{left.x, left.y}), kGreenPixel) << "the 3D picture beside the panel";
  EXPECT_EQ(At(Vector2{middle.x + 10, middle.y}), kRedPixel) << "the panel over it";
  // Pixels 200 and 399 are inside and 199 and 400 outside: an edge on a whole coordinate must
  // neither lose a pixel nor spill into the next.
  const struct {
    int x, y;
    Rgba expected;
  } samples[] = {
      {300, 200, kRedPixel}, {200, 150, kRedPixel}, {399, 249, kRedPixel},  // centre and corners
      {199, 200, kSkyPixel}, {400, 200, kSkyPixel}, {300, 149, kSkyPixel}, {300, 250, kSkyPixel}, {900, 500, kSkyPixel},
  };
  for (const auto& s : samples) {
    SCOPED_TRACE(std::to_string(s.x) + "," + std::to_string(s.y));
    EXPECT_EQ(At(s.x, s.y), s.expected);
  }
}

TEST_F(DrawTest, RoundedPanelsCutSmoothCornersAndKeepTheirStraightEdgesCrisp) {
  // A 100×100 square at x 250..350, y 150..250, corners of radius 20 centred 20 in from each side;
  // turned by quarters it covers the same pixels, drawn as a turned shape.
  const float quarterTurns[] = {0.0f, 90.0f, 180.0f};
  Image* panel = Panel("Panel", canvas, {300, 200}, {100, 100}, Color::Red());
  panel->cornerRadius = 20.0f;
  for (const float degrees : quarterTurns) {
    SCOPED_TRACE(degrees);
    panel->transform()->SetLocalEulerAngles({0, 0, degrees});
    Draw();
    // The lower left arc is centred at (270, 170). Pixel (251, 151) has its middle 18.5 away both
    // ways, about 26.2 in all and beyond the radius of 20; (257, 157) is about 17.7 away, so it is
    // filled.
    for (const Vector2 corner : {Vector2{251, 151}, Vector2{348, 151}, Vector2{251, 248}, Vector2{348, 248}}) {
      EXPECT_EQ(At(corner), kSkyPixel) << "cut off: " << corner.x << "," << corner.y;
    }
    EXPECT_EQ(At(300, 200), kRedPixel);
    EXPECT_EQ(At(257, 157), kRedPixel) << "inside the arc";
    EXPECT_EQ(At(250, 200), kRedPixel) << "the straight edges reach the rectangle";
    EXPECT_EQ(At(300, 249), kRedPixel);
    EXPECT_EQ(At(249, 200), kSkyPixel);
    EXPECT_EQ(At(300, 250), kSkyPixel);
    // On the arc, about two thirds in: a blend of the two colours, not a step.
    const Rgba arc = At(255, 156);
    // The middle of this pixel is about 19.8 from the arc's centre, so roughly 0.69 of it is
    // covered: 51 + 0.69 * 204 gives a red near 192, well within both bounds.
    EXPECT_GT(arc[0], kSkyPixel[0] + 40);
    EXPECT_LT(arc[0], 235);
  }
}

TEST_F(DrawTest, ADiscShrinkingInAnAnimationIsFilledRoundWithoutABakeAFrame) {
  // A disc of radius 140 drawn at a smaller size every frame, as a pop-up shrinks: corners that
  // wide are filled as polygons, so the atlas is baked no more after the first frame.
  Image* disc = Panel("Disc", canvas, {640, 360}, {280, 280}, Color::Red());
  // A radius of half the side turns the square into a full disc.
  disc->cornerRadius = 140.0f;
  Draw();
  // Taken after the first drawing, which may bake; the sizes that follow must leave it unchanged.
  const int bakes = ui.renderer().stats().bakes;
  for (const float scale : {1.0f, 0.95f, 0.9f, 0.85f, 0.8f, 0.75f}) {
    SCOPED_TRACE(scale);
    disc->transform()->SetLocalScale({scale, scale, 1.0f});
    Draw();
    const float r = 140.0f * scale;
    EXPECT_EQ(At(640, 360), kRedPixel);
    EXPECT_EQ(At(Vector2{640.0f - r + 3.0f, 360.0f}), kRedPixel) << "inside the rim";
    // A point 0.75 r away on both axes is 1.06 r from the centre. At the smallest scale r is 105,
    // which puts it about 6 px outside the rim, still within the square.
    EXPECT_EQ(At(Vector2{640.0f - r * 0.75f, 360.0f - r * 0.75f}), kSkyPixel) << "outside the round, inside its square";
  }
  EXPECT_EQ(ui.renderer().stats().bakes, bakes);
}

TEST_F(DrawTest, FilledBarsCoverTheirShareFromTheirOrigin) {
  struct Case {
    const char* name;
    Image::FillMethod method;
    int origin;
    Vector2 filled, empty;  // points just inside and just outside the three quarters
  };
  // A 400×100 bar at x 440..840, y 310..410.
  const Case cases[] = {
      {"horizontal from the left", Image::FillMethod::Horizontal, 0, {738, 360}, {742, 360}},
      {"horizontal from the right", Image::FillMethod::Horizontal, 1, {542, 360}, {538, 360}},
      {"vertical from the bottom", Image::FillMethod::Vertical, 0, {640, 384}, {640, 386}},
      {"vertical from the top", Image::FillMethod::Vertical, 1, {640, 336}, {640, 334}},
  };
  Image* bar = Panel("Bar", canvas, {640, 360}, {400, 100}, Color::Green());
  bar->type = Image::Type::Filled;
  // Three quarters of 400 is 300, so the fill ends at x 740 from the left or 540 from the right.
  // Three quarters of 100 is 75, so it ends at y 385 from the bottom or 335 from the top. The
  // sample points lie within two pixels of those ends.
  bar->SetFillAmount(0.75f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bar->fillMethod = c.method;
    bar->fillOrigin = c.origin;
    Draw();
    EXPECT_EQ(At(c.filled), kGreenPixel);
    EXPECT_EQ(At(c.empty), kSkyPixel);
  }
  bar->SetFillAmount(0.0f);
  Draw();
  EXPECT_EQ(InkIn({430, 300, 850, 420}).count, 0) << "an empty bar draws nothing";
}

TEST_F(DrawTest, RadialFillsSweepFromTheirOriginTheWayTheyTurn) {
  struct Case {
    const char* name;
    // 0 is the bottom, 1 the right, 2 the top and 3 the left.
    int origin;
    bool clockwise;
    float amount;
    std::array<bool, 4> quarters;  // upper right, upper left, lower left, lower right
  };
  // For example, counter-clockwise from the right, three quarters pass the upper right, upper left
  // and lower left, leaving the lower right empty.
  const Case cases[] = {
      {"a quarter clockwise from the top", 2, true, 0.25f, {true, false, false, false}},
      {"a quarter counter-clockwise from the top", 2, false, 0.25f, {false, true, false, false}},
      {"half clockwise from the bottom", 0, true, 0.5f, {false, true, true, false}},
      {"three quarters counter-clockwise from the right", 1, false, 0.75f, {true, true, true, false}},
      {"all of it from the left", 3, true, 1.0f, {true, true, true, true}},
      {"nothing", 0, true, 0.0f, {false, false, false, false}},
  };
  Image* dial = Panel("Dial", canvas, {640, 360}, {200, 200}, Color::Blue());
  dial->type = Image::Type::Filled;
  dial->fillMethod = Image::FillMethod::Radial360;
  // In the same order as Case::quarters. Each point is on its quarter's diagonal, far from the
  // lines where a sweep by quarters begins or ends.
  const Vector2 quarterCentres[] = {{690, 410}, {590, 410}, {590, 310}, {690, 310}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dial->fillOrigin = c.origin;
    dial->fillClockwise = c.clockwise;
    dial->SetFillAmount(c.amount);
    Draw();
    for (size_t q = 0; q < 4; ++q) {
      SCOPED_TRACE("quarter " + std::to_string(q));
      EXPECT_EQ(At(quarterCentres[q]), c.quarters[q] ? kBluePixel : kSkyPixel);
    }
  }
}

TEST_F(DrawTest, TextInksInsideItsRectangleAndNowhereElse) {
  Label("Caption", canvas, {640, 360}, {400, 60}, "Lu Highway 0123456789");  // x 440..840, y 330..390
  Draw();
  const Ink inside = InkIn({440, 330, 840, 390});
  EXPECT_GT(inside.count, 500);
  // This area holds the rectangle and a margin of at least 50 px, so equal counts mean the margin
  // has no ink.
  const Ink around = InkIn({380, 280, 900, 440});
  EXPECT_EQ(around.count, inside.count) << "no ink beyond the rectangle";
}

TEST_F(DrawTest, TextsSitInTheirRectangleAsTheirAlignmentSays) {
  struct Case {
    engine::TextAnchor anchor;
    const char* name;
  };
  const Case cases[] = {
      {engine::TextAnchor::UpperLeft, "upper left"},       {engine::TextAnchor::UpperRight, "upper right"},
      {engine::TextAnchor::MiddleCenter, "middle centre"}, {engine::TextAnchor::LowerLeft, "lower left"},
      {engine::TextAnchor::LowerRight, "lower right"},
  };
  const Area box{340, 260, 940, 460};  // 600×200 around the centre
  Text* text = Label("Caption", canvas, {640, 360}, {600, 200}, "Highway");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    text->alignment = c.anchor;
    Draw();
    const Ink ink = InkIn(box);
    // Without ink the sides are meaningless, so the gaps below must not be worked out.
    ASSERT_GT(ink.count, 0);
    // Needs the anchors numbered from 0 in rows of three, left to right and from the top down:
    // lower right is 8, giving column 2 and row 2. Reordering them would check the wrong gaps.
    const int column = static_cast<int>(c.anchor) % 3, row = static_cast<int>(c.anchor) / 3;
    // Ink sides are inclusive and the box's far side is not, hence the 1: ink reaching pixel 939
    // in a box ending at 940 has a gap of 0. A centred text is judged by the difference of its two
    // gaps.
    const int gapLeft = ink.left - box.x0, gapRight = box.x1 - 1 - ink.right;
    const int gapBelow = ink.bottom - box.y0, gapAbove = box.y1 - 1 - ink.top;
    // The pen starts at the edge; glyphs keep a little of their own side bearing.
    EXPECT_LE(column == 0 ? gapLeft : column == 2 ? gapRight : std::abs(gapLeft - gapRight), 4);
    // A line is 28 px: ascenders reach near its top, the descent of "g" and "y" near its bottom.
    EXPECT_LE(row == 0 ? gapAbove : row == 2 ? gapBelow : std::abs(gapAbove - gapBelow), 8);
  }
}

TEST_F(DrawTest, WrappedTextBreaksAtTheRectanglesWidthAndShrinkToFitKeepsTextInside) {
  const std::string sentence = "The police car wakes at eighty kilometres an hour";
  Text* text = Label("Caption", canvas, {640, 360}, {300, 100}, sentence);  // x 490..790, y 310..410
  Draw();
  // Taken across the whole screen width, so that ink beyond the rectangle is seen.
  const Ink oneLine = InkIn({0, 300, 1280, 420});
  EXPECT_LT(oneLine.left, 490) << "unwrapped, a long line runs over both sides";
  EXPECT_GT(oneLine.right, 790);

  text->wrap = true;
  Draw();
  const Ink wrapped = InkIn({0, 250, 1280, 470});
  EXPECT_GE(wrapped.left, 490);
  EXPECT_LE(wrapped.right, 790);
  // Two lines of 28 px come to 56, so taller ink needs a third line.
  EXPECT_GT(wrapped.top - wrapped.bottom, 56) << "on three lines or more";

  // With wrapping off the text cannot take a second line, so a smaller size is all that can make
  // it fit.
  text->wrap = false;
  text->shrinkToFit = true;
  text->text = "eighty kilometres an hour";
  text->fontSize = 40.0f;
  Draw();
  const Ink shrunk = InkIn({0, 250, 1280, 470});
  EXPECT_GE(shrunk.left, 490);
  EXPECT_LE(shrunk.right, 790);
  EXPECT_LT(shrunk.top - shrunk.bottom, 40) << "one line, smaller";
}

TEST_F(DrawTest, ATextIsSetAgainWhenItsBoxChangesAndWhenItIsEmptiedAndFilledAgain) {
  const std::string words = "eighty kilometres an hour";
  Text* text = Label("Caption", canvas, {640, 360}, {600, 200}, words);  // x 340..940, y 260..460
  text->wrap = true;
  const Area around{0, 200, 1280, 520};
  Draw();
  const Ink wide = InkIn(around);
  // Only the rectangle changes, not the text or its settings, so the layout has to notice the new
  // width by itself.
  text->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta = {200, 200};  // x 540..740
  Draw();
  const Ink narrow = InkIn(around);
  EXPECT_GE(narrow.left, 540);
  EXPECT_LE(narrow.right, 740);
  EXPECT_GT(narrow.top - narrow.bottom, wide.top - wide.bottom) << "more lines in the narrower box";

  // An empty text must clear the old glyphs, and the same words afterwards must be laid out
  // afresh.
  text->text.clear();
  Draw();
  EXPECT_EQ(InkIn(around).count, 0);
  text->text = words;
  Draw();
  const Ink again = InkIn(around);
  EXPECT_EQ(again.count, narrow.count) << "the same text in the same box, drawn as before";
  EXPECT_EQ(again.top - again.bottom, narrow.top - narrow.bottom);
}

TEST_F(DrawTest, DigitsKeepTheirPlacesAsANumberChanges) {
  Text* speed = Label("txtSpeed", canvas, {640, 360}, {300, 80}, "188", 64);
  Draw();
  // The middle digit is centred on x 640, so starting 10 px left of that keeps the first digit,
  // which does change, out of the comparison.
  const Area tail{640 - 10, 320, 790, 400};  // the last two digits of a centred three-digit number
  const std::vector<Rgba> before = Pixels(tail);
  const Ink first = InkIn({490, 320, 790, 400});
  speed->text = "788";
  Draw();
  EXPECT_EQ(Pixels(tail), before) << "digits are all one width, so the others stay put";
  const Ink second = InkIn({490, 320, 790, 400});
  // The right end of the whole number stays too, so the text was not centred anew around a wider
  // or narrower first digit.
  EXPECT_EQ(second.right, first.right);
}

TEST_F(DrawTest, TurnedAndScaledImagesCoverTheRectanglesTheyBecome) {
  struct Case {
    const char* name;
    float degrees;
    float scale;
    std::vector<Vector2> inside, outside;  // offsets from the centre
  };
  // A 200×40 bar at the centre of the screen.
  const Case cases[] = {
      {"as laid out", 0.0f, 1.0f, {{90, 0}, {-90, 0}, {0, 15}}, {{0, 30}, {110, 0}}},
      {"a quarter turn", 90.0f, 1.0f, {{0, 90}, {0, -90}, {15, 0}}, {{90, 0}, {30, 0}}},
      {"half a quarter turn", 45.0f, 1.0f, {{60, 60}, {-60, -60}}, {{60, -60}, {-60, 60}, {90, 0}}},
      {"twice the size", 0.0f, 2.0f, {{190, 0}, {0, 35}}, {{210, 0}, {0, 45}}},
      {"turned and halved", 90.0f, 0.5f, {{0, 45}, {5, 0}}, {{0, 55}, {15, 0}, {45, 0}}},
  };
  Image* bar = Panel("Bar", canvas, {640, 360}, {200, 40}, Color::Red());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both turn and scale are set for every case, so nothing carries over from the one before. At
    // 45 degrees the offset (60, 60) is about 85 along the bar, within its half length of 100,
    // while (60, -60) is 85 across it, beyond its half height of 20.
    bar->transform()->SetLocalEulerAngles({0, 0, c.degrees});
    bar->transform()->SetLocalScale({c.scale, c.scale, 1});
    Draw();
    for (const Vector2& p : c.inside) EXPECT_EQ(At(Vector2{640, 360} + p), kRedPixel) << p.x << "," << p.y;
    for (const Vector2& p : c.outside) EXPECT_EQ(At(Vector2{640, 360} + p), kSkyPixel) << p.x << "," << p.y;
  }
}

TEST_F(DrawTest, ATurnedTextTurnsWithItsRectangle) {
  Text* text = Label("Caption", canvas, {640, 360}, {300, 60}, "HIGHWAY", 40);
  Draw();
  // A square of 480 around the text's centre, so it holds the text lying flat as well as standing
  // up.
  const Ink flat = InkIn({400, 120, 880, 600});
  EXPECT_GT(flat.right - flat.left, 2 * (flat.top - flat.bottom));
  text->transform()->SetLocalEulerAngles({0, 0, 90});
  Draw();
  const Ink turned = InkIn({400, 120, 880, 600});
  EXPECT_GT(turned.top - turned.bottom, 2 * (turned.right - turned.left)) << "standing on end";
  EXPECT_NEAR(turned.top - turned.bottom, flat.right - flat.left, 2);
  // Turned by a quarter, the 60 px height of the rectangle becomes its width, 30 to each side of
  // 640.
  EXPECT_GE(turned.left, 640 - 30);
  EXPECT_LE(turned.right, 640 + 30);
}

TEST_F(DrawTest, AMaskClipsWhatIsBelowItInTheTree) {
  GameObject* list = Box("List", canvas, {640, 360}, {100, 100});  // x 590..690
  // The list's own image is made invisible, so that only the row can colour the pixels inside the
  // mask.
  list->GetComponent<Image>()->color = Color::Clear();
  list->AddComponent<engine::RectMask2D>();
  // Centred in the list, the row would run from x 440 to 840; the mask leaves 590 to 690 of it.
  Panel("Row", list, {50, 50}, {400, 40}, Color::Red());
  Panel("Beside", canvas, {900, 360}, {40, 40}, Color::Green());
  Draw();
  EXPECT_EQ(At(595, 360), kRedPixel);
  EXPECT_EQ(At(685, 360), kRedPixel);
  EXPECT_EQ(At(585, 360), kSkyPixel) << "the row runs on beyond the mask, unseen";
  EXPECT_EQ(At(695, 360), kSkyPixel);
  EXPECT_EQ(At(900, 360), kGreenPixel) << "what is not below the mask is not clipped";
}

TEST_F(DrawTest, ControlsShowTheTintOfTheirState) {
  Panel("Backdrop", canvas, {640, 360}, {600, 300}, Color::Black());
  engine::Button* button = MakeButton("btnBuy", canvas, {640, 360}, {200, 100});
  button->navigable = false;  // the focus would highlight it
  // Read from the button itself, so the test follows its default colours.
  const engine::ColorBlock tints = button->colors;
  struct Case {
    const char* name;
    bool interactable;
    bool pressed;
    Color tint;
  };
  const Case cases[] = {
      {"normal", true, false, tints.normal},
      {"pressed", true, true, tints.pressed},
      {"disabled", false, false, tints.disabled},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    button->interactable = c.interactable;
    // The release below carries the same number as this press, so that it ends this very touch.
    if (c.pressed) engine::Input::InjectPointer(engine::TouchPhase::Began, {640, 360}, 7);
    // One frame for the control to take in the press or the changed flag, before the one that is
    // read back.
    Frame();
    Draw();
    // White times the tint, over black by the tint's alpha.
    EXPECT_NEAR(At(640, 360)[0], 255.0f * c.tint.r * c.tint.a, 1.5f);
    // The press is let go and given two frames, or the next case would begin with the button still
    // held.
    if (c.pressed) engine::Input::InjectPointer(engine::TouchPhase::Ended, {640, 360}, 7);
    Frames(2);
  }
}

TEST_F(DrawTest, CanvasesDrawBackToFrontAndATreeDrawsParentsUnderChildren) {
  GameObject* front = MakeCanvas("Front", 1);
  // The squares span x 300..500 and 400..600, so x 450 lies in both and shows which canvas is on
  // top.
  Panel("Back square", canvas, {400, 360}, {200, 200}, Color::Green());
  Panel("Front square", front, {500, 360}, {200, 200}, Color::Red());
  Draw();
  EXPECT_EQ(At(450, 360), kRedPixel) << "the higher sorting order is in front";
  front->GetComponent<engine::Canvas>()->sortingOrder = -1;
  Draw();
  EXPECT_EQ(At(450, 360), kGreenPixel);

  Image* parent = Panel("Parent", canvas, {900, 360}, {200, 200}, Color::Blue());
  // In screen terms the child spans x 850..950 and its later sibling 900..1000, inside a parent of
  // 800..1000. So 820 shows the parent alone, 870 the child, and 920 the overlap of the two.
  Panel("Child", parent->gameObject(), {100, 100}, {100, 100}, Color::Green());
  Panel("Later sibling", parent->gameObject(), {150, 100}, {100, 100}, Color::Red());
  Draw();
  EXPECT_EQ(At(820, 360), kBluePixel);
  EXPECT_EQ(At(870, 360), kGreenPixel) << "a child over its parent";
  EXPECT_EQ(At(920, 360), kRedPixel) << "a later sibling over an earlier one";
  EXPECT_EQ(At(980, 360), kRedPixel);

  // A canvas inside another's tree draws in its own turn, by its own order, not as a child.
  Panel("Earlier in the tree", canvas, {640, 600}, {100, 100}, Color::Green());
  GameObject* inner = GameObject::Create("Inner canvas", canvas->transform());
  // Stretched over the outer canvas, so the same coordinates mean the same place in both.
  inner->AddComponent<engine::RectTransform>()->Stretch();
  inner->AddComponent<engine::Canvas>()->sortingOrder = -1;
  Panel("Behind", inner, {640, 600}, {100, 100}, Color::Blue());
  Draw();
  EXPECT_EQ(At(640, 600), kGreenPixel) << "under the canvas it sits in, as its order says";
}

TEST_F(DrawTest, CanvasGroupsFadeWholeSubtreesAndHiddenThingsDrawNothing) {
  Panel("Backdrop", canvas, {640, 360}, {1000, 400}, Color::Black());
  GameObject* half = Box("Half", canvas, {340, 360}, {200, 200});
  half->GetComponent<Image>()->color = Color::White();
  half->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
  // Centred in its parent, at x 290..390 on screen, so x 260 shows the half-faded parent alone.
  GameObject* quarter = Box("Quarter", half, {100, 100}, {100, 100});
  quarter->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
  GameObject* hidden = Box("Hidden", canvas, {640, 360}, {100, 100});
  hidden->SetActive(false);
  Image* disabled = Panel("Disabled image", canvas, {840, 360}, {100, 100}, Color::White());
  disabled->SetEnabled(false);
  Draw();
  EXPECT_NEAR(At(260, 360)[0], 128, 1) << "white at half alpha over black";
  // The inner alpha is 0.5 * 0.5 = 0.25, drawn over the parent's 128: 96 + 63.75 is about 160.
  EXPECT_NEAR(At(340, 360)[0], 128 * 0.75f + 255 * 0.25f, 1)
      << "nested groups multiply: a quarter over the half-white parent";
  EXPECT_EQ(At(640, 360), (Rgba{0, 0, 0, 255})) << "an inactive object";
  EXPECT_EQ(At(840, 360), (Rgba{0, 0, 0, 255})) << "a disabled image";
}

TEST_F(DrawTest, TheFocusedControlWearsAnOutlineInTheAccentColour) {
  engine::Button* play = MakeButton("btnPlay", canvas, {640, 360}, {200, 100});  // x 540..740
  play->GetComponent<Image>()->color = Color::Black();
  engine::Button* back = MakeButton("btnBack", canvas, {200, 600}, {100, 100});
  back->GetComponent<Image>()->color = Color::Black();
  engine::FocusNavigator::SetFocus(play);
  Draw();
  // A default style, so this holds as long as the renderer draws with the defaults.
  const engine::UIRenderer::FocusStyle style;
  const Rgba accent{static_cast<uint8_t>(std::lround(style.color.r * 255)),
                    static_cast<uint8_t>(std::lround(style.color.g * 255)),
                    static_cast<uint8_t>(std::lround(style.color.b * 255)), 255};
  // The middle of the line: the control's edge, then the outset, then half the line's width. An
  // outset of 4 and a width of 3, for example, would give 740 + 5 = 745 after the fraction is cut
  // off.
  const int ring = 740 + static_cast<int>(style.outset + style.width / 2);
  EXPECT_EQ(At(ring, 360), accent) << "beside the right edge";
  EXPECT_EQ(At(640, 410 + static_cast<int>(style.outset + style.width / 2)), accent) << "above the top edge";
  EXPECT_EQ(At(742, 360), kSkyPixel) << "a gap between the control and the line";
  EXPECT_EQ(At(300, 600), kSkyPixel) << "nothing around the control without the focus";

  // The second control had no outline a moment ago; now it has one, and the first has lost its
  // own.
  engine::FocusNavigator::SetFocus(back);
  Draw();
  EXPECT_EQ(At(ring, 360), kSkyPixel) << "the outline moves with the focus";
  EXPECT_EQ(At(250 + static_cast<int>(style.outset + style.width / 2), 600), accent);
}

TEST_F(DrawTest, PicturesShowTheirUvRectAndCanKeepTheirAspect) {
  auto picture = std::make_shared<engine::Texture2D>(2, 1);
  picture->SetPixels(2, 1, {255, 0, 0, 255, 0, 0, 255, 255});  // red | blue
  // Point filtering keeps each half one pure colour; blending between the two texels would spoil
  // the exact comparison.
  picture->SetFilterMode(engine::FilterMode::Point);
  struct Case {
    const char* name;
    // Left, bottom, width and height as shares of the picture: {0.5, 0, 0.5, 1} is the blue half,
    // stretched over the whole square.
    engine::Rect uv;
    bool preserveAspect;
    Rgba left, right, top;  // at a quarter and three quarters across, and near the top
  };
  // Drawn in a 200×200 square: a 2:1 picture letterboxed is 200×100.
  const Case cases[] = {
      {"stretched", {0, 0, 1, 1}, false, kRedPixel, kBluePixel, kRedPixel},
      {"letterboxed", {0, 0, 1, 1}, true, kRedPixel, kBluePixel, kSkyPixel},
      {"the right half", {0.5f, 0, 0.5f, 1}, false, kBluePixel, kBluePixel, kBluePixel},
  };
  Image* image = Panel("Picture", canvas, {640, 360}, {200, 200}, Color::White());
  image->sprite = picture;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    image->uvRect = c.uv;
    image->preserveAspect = c.preserveAspect;
    Draw();
    EXPECT_EQ(At(590, 360), c.left);
    EXPECT_EQ(At(690, 360), c.right);
    // The square spans y 260..460. Letterboxed, the picture keeps only 310..410, so y 450 shows
    // the sky.
    EXPECT_EQ(At(590, 450), c.top);
  }
}

TEST_F(DrawTest, TextsAndPlainShapesShareOneDrawCallAndPicturesAddOneEach) {
  // Its pixels are never set, as this test counts draw calls and looks at no colours.
  auto picture = std::make_shared<engine::Texture2D>(4, 4);
  for (int i = 0; i < 10; ++i) {
    // The radii run from 0 to 9, so square and differently rounded corners must all fit in the one
    // call.
    Panel("Panel " + std::to_string(i), canvas, {100.0f + 100.0f * static_cast<float>(i), 200}, {80, 80}, Color::Red())
        ->cornerRadius = static_cast<float>(i);
  }
  for (int i = 0; i < 5; ++i)
    Label("Text " + std::to_string(i), canvas, {200.0f * static_cast<float>(i) + 200, 400}, {180, 40}, "Score 12345");
  Draw();
  EXPECT_EQ(ui.renderer().stats().drawCalls, 1);

  Panel("Icon", canvas, {640, 600}, {64, 64}, Color::White())->sprite = picture;
  Panel("Icon beside it", canvas, {740, 600}, {64, 64}, Color::White())->sprite = picture;
  Draw();
  EXPECT_EQ(ui.renderer().stats().drawCalls, 2) << "two pictures of one texture in a row share a draw";
  // This text has to lie over the pictures, so it cannot join the call drawn before them: atlas,
  // pictures, atlas makes three.
  Label("Text over them", canvas, {640, 600}, {200, 40}, "x2");
  Draw();
  EXPECT_EQ(ui.renderer().stats().drawCalls, 3) << "back to the atlas after the pictures";
}

TEST_F(DrawTest, AnImmediateModeButtonIsDrawnOverTheUiAndClickedByTheMouse) {
  Panel("Panel", canvas, {640, 360}, {1280, 720}, Color::Black());
  auto picture = std::make_shared<engine::Texture2D>(1, 1);
  picture->SetPixels(1, 1, {255, 0, 0, 255});
  int clicks = 0;
  // Filled in by the callback each time it runs, so they are valid only after a frame.
  ImVec2 min, max, pictureMin, pictureMax;
  const int id = ui.renderer().AddImmediate([&] {
    ImGui::SetNextWindowPos({100, 100});
    ImGui::Begin("Promotion", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize);
    if (ImGui::Button("Play now", {160, 60})) ++clicks;
    min = ImGui::GetItemRectMin();
    max = ImGui::GetItemRectMax();
    ImGui::ImageButton(engine::UIRenderer::TextureId(*picture), {64, 64});
    pictureMin = ImGui::GetItemRectMin();
    pictureMax = ImGui::GetItemRectMax();
    ImGui::End();
  });
  Frame();  // a window that sizes itself shows from its second frame
  Draw();
  // ImGui counts from the top left.
  const Vector2 center{(min.x + max.x) * 0.5f, 720.0f - (min.y + max.y) * 0.5f};
  EXPECT_NEAR(max.x - min.x, 160.0f, 0.5f);
  // The button's face over the window's background over the black panel.
  const ImVec4 face = ImGui::GetStyle().Colors[ImGuiCol_Button];
  const ImVec4 background = ImGui::GetStyle().Colors[ImGuiCol_WindowBg];
  // First the window's background over black, then the button's face over that. With a background
  // blue of 0.5 at alpha 0.8 and a face blue of 1 at alpha 0.5, that is 0.4 * 0.5 + 0.5 = 0.7, or
  // about 178.
  const float blue = (background.z * background.w * (1.0f - face.w) + face.z * face.w) * 255.0f;
  // The button is 160 wide, so 60 left of its centre is still 20 inside its edge and clear of the
  // label in the middle.
  EXPECT_NEAR(At(center + Vector2{-60, 0})[2], blue, 1.5f);
  const Vector2 pictureCenter{(pictureMin.x + pictureMax.x) * 0.5f, 720.0f - (pictureMin.y + pictureMax.y) * 0.5f};
  EXPECT_EQ(At(pictureCenter), kRedPixel) << "an image button shows its engine texture";

  // Press and release go in with a frame between them, so ImGui sees the button held before it is
  // let go.
  engine::Input::InjectPointer(engine::TouchPhase::Began, center);
  Frame();
  engine::Input::InjectPointer(engine::TouchPhase::Ended, center);
  Frames(2);
  EXPECT_EQ(clicks, 1);

  engine::Input::InjectPointer(engine::TouchPhase::Began, center + Vector2{300, 0});
  Frame();
  engine::Input::InjectPointer(engine::TouchPhase::Ended, center + Vector2{300, 0});
  Frames(2);
  EXPECT_EQ(clicks, 1) << "a click beside the button";
  ui.renderer().RemoveImmediate(id);
  Draw();
  EXPECT_EQ(At(center + Vector2{-60, 0}), (Rgba{0, 0, 0, 255})) << "removed, it draws no more";
}

TEST_F(DrawTest, FramesWithoutTheUiDrawnBuildNoPictureButStillRunTheOverlays) {
  Panel("Panel", canvas, {640, 360}, {200, 200}, Color::Red());
  int runs = 0;
  ui.renderer().AddImmediate([&runs] { ++runs; });
  // This stops drawing altogether, but each of the three frames must still call the overlay once.
  render->SetDrawing(false);
  Frames(3);
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(ui.renderer().stats().graphics, 0) << "a headless run between its screenshots lays nothing out for drawing";
  render->SetDrawing(true);
  Draw();
  EXPECT_EQ(runs, 4);
  EXPECT_EQ(ui.renderer().stats().graphics, 1);
  EXPECT_EQ(At(640, 360), kRedPixel);

  // This stops only the UI renderer: the camera's picture is still drawn and the overlay is still
  // called, as the fifth run shows.
  ui.renderer().SetDrawing(false);
  Draw();
  EXPECT_EQ(At(640, 360), kSkyPixel) << "the 3D view alone";
  EXPECT_EQ(runs, 5);
}

// Glyphs are baked at the size each text is drawn at and land on whole pixels, at any scale of
// the canvas and wherever the rectangle falls.
class CrispTextTest : public DrawTest, public testing::WithParamInterface<std::array<int, 2>> {
 protected:
  void SetUp() override { Open(GetParam()[0], GetParam()[1]); }
};

TEST_P(CrispTextTest, TextLandsOnWholePixelsAndGrowsWithTheCanvas) {
  // The canvas is laid out 720 units high, so a unit is 1 px on the smaller screen and 1.5 px on
  // the larger.
  const float scale = static_cast<float>(GetParam()[1]) / 720.0f;
  Text* text = Label("Caption", canvas, {640, 360}, {600, 80}, "Highway 88", 28);
  text->alignment = engine::TextAnchor::MiddleLeft;
  const auto px = [scale](float units) { return static_cast<int>(std::lround(units * scale)); };
  // The label's rectangle in pixels, with 2 px more on the left for ink at the very edge.
  const Area area{px(340) - 2, px(320), px(940), px(400)};
  Draw();
  // The ink runs from the top of the capitals to the foot of "g" and "y", about 28 * 0.86 * 0.97
  // units: 23.4 px at 720 lines and 35 px at 1080.
  const Ink ink = InkIn(area);
  // DejaVu Sans: capitals rise about 0.73 of an em, an em is 0.86 of a 28-unit line.
  EXPECT_NEAR(static_cast<float>(ink.top - ink.bottom + 1), 28.0f * 0.86f * (0.73f + 0.24f) * scale, 2.5f * scale);
  const std::vector<Rgba> reference = Pixels(area);
  int fullyInked = 0;
  // Each match adds 1. White is the text's full colour, so these are the pixels a glyph covers
  // entirely.
  for (const Rgba& p : reference) fullyInked += p == Rgba{255, 255, 255, 255};
  EXPECT_GT(fullyInked, ink.count / 4) << "stems are solid, not smeared over two pixels";

  // Moved by less than a pixel, the text moves by a whole pixel or not at all: the same picture.
  for (const float shift : {0.2f, 0.45f, 0.7f}) {
    SCOPED_TRACE(shift);
    // Divided by the scale, so the shift is in screen pixels: 0.45 px is 0.3 units on the larger
    // screen.
    text->GetComponent<engine::RectTransform>()->anchoredPosition = {640 + shift / scale, 360};
    Draw();
    const Ink moved = InkIn(area);
    const int dx = moved.left - ink.left;
    EXPECT_LE(std::abs(dx), 1);
    // The area follows the ink by dx. Any blending from a fractional position would change some
    // pixel and fail the comparison.
    EXPECT_EQ(Pixels({area.x0 + dx, area.y0, area.x1 + dx, area.y1}), reference);
  }
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, CrispTextTest,
                         testing::Values(std::array<int, 2>{1280, 720}, std::array<int, 2>{1920, 1080}),
                         [](const auto& info) {
                           // Names the runs 1280x720 and 1920x1080. GoogleTest allows only
                           // letters, digits and underscores here.
                           return std::to_string(info.param[0]) + "x" + std::to_string(info.param[1]);
                         });

// What a phone runs: the UI's program built as GLSL ES 3.00 draws the same picture.
class GlesDrawTest : public DrawTest {
 protected:
  void SetUp() override { Open(1280, 720, engine::GraphicsApi::OpenGLES3); }
};

TEST_F(GlesDrawTest, PanelsAndTextsDrawUnderOpenGLES3) {
  // Stops the test if the window did not get an ES context, since the checks below would then
  // prove nothing about ES.
  ASSERT_TRUE(window->isGles());
  Panel("Panel", canvas, {300, 200}, {200, 100}, Color::Red());
  Label("Caption", canvas, {800, 400}, {300, 60}, "Lu Highway");
  Draw();
  EXPECT_EQ(At(300, 200), kRedPixel);
  EXPECT_GT(InkIn({650, 370, 950, 430}).count, 200);
  // The ES program also draws panel and text together, in a single call.
  EXPECT_EQ(ui.renderer().stats().drawCalls, 1);
}

}  // namespace
}  // namespace uitest
