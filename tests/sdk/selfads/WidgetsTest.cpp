/*
 * Shows banners and icons on a screen and checks where they sit, which game they show and what a
 * tap on them does. The manager creates a widget and returns it at once, but the widget takes its
 * first pick with the next frame, so tests run a frame before they read the game or tap. Later
 * picks follow at each refresh time. Widgets share the manager's draws in the order they ask for
 * them. Taps are followed through the analytics events and, for the canvas banner, the states its
 * listener is told.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/selfads/RectTransformExtensions.h"
#include "sdk/selfads/SdkSelfAds.h"
#include "tests/sdk/selfads/SelfAdsFixture.h"

namespace ZentuSDK::SelfAds::test {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Two weights of 10 give the ranges [0, 10) and [10, 20), so in these tests a draw of 0 means
// pkg.car and a draw of 10 means pkg.ray.
const std::vector<Game> kTwo = {{"Lu Car Racing", "pkg.car", "10", "CarRacingIcon", "", "CarRacingImage", ""},
                                {"Ray Shot", "pkg.ray", "10", "RayShotIcon", "", "RayShotImage", ""}};

// A screen to place widgets in: a canvas with a 1000×600 panel in its middle.
class WidgetsTest : public SelfAdsTest {
 protected:
  // The catalogue is set here, before a test body makes the manager, because it is read at
  // start-up.
  WidgetsTest() {
    SetLocalCatalogue(Catalogue(kTwo));
    GameObject* canvas = GameObject::Create("Screen");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    screen = GameObject::Create("ScreenPanel", canvas->transform());
    RectTransform* rect = screen->AddComponent<RectTransform>();
    rect->sizeDelta = {1000.0f, 600.0f};
  }

  // Gives the area a widget covers in canvas units, its scale included, by mapping two opposite
  // corners of its own rectangle. Two corners are enough only while nothing is rotated.
  static engine::Rect CanvasRect(const engine::Component* widget) {
    const engine::RectLayout layout = widget->GetComponent<RectTransform>()->Resolve();
    const Vector2 low = layout.toCanvas.Apply(layout.rect.min()), high = layout.toCanvas.Apply(layout.rect.max());
    return {low.x, low.y, high.x - low.x, high.y - low.y};
  }
  // Gives -1 when the picture is switched off or has no sprite, so a hidden picture cannot match
  // an expected width.
  static int PictureWidth(const SdkSelfAds* widget) {
    const auto* image = widget->transform()->Find("ImgIcon")->gameObject()->GetComponent<engine::Image>();
    return image->enabled() && image->sprite ? image->sprite->width() : -1;
  }

  // Belongs to the scene. Once a test has destroyed the canvas above it, it must not be used
  // again.
  GameObject* screen = nullptr;
};

TEST_F(WidgetsTest, SetAnchorPlacesByThePresetsTableAndKeepsThePivot) {
  struct Row {
    AnchorPresets preset;
    Vector2 min, max;
  };
  // Equal min and max pin the widget to a point, while a stretching preset spreads them along its
  // axis. The y axis runs upwards, so 1 is the top edge.
  const Row rows[] = {
      {AnchorPresets::TopLeft, {0, 1}, {0, 1}},           {AnchorPresets::TopCenter, {0.5f, 1}, {0.5f, 1}},
      {AnchorPresets::TopRight, {1, 1}, {1, 1}},          {AnchorPresets::MiddleLeft, {0, 0.5f}, {0, 0.5f}},
      {AnchorPresets::MiddleCenter, {0.5f, 0.5f}, {0.5f, 0.5f}}, {AnchorPresets::MiddleRight, {1, 0.5f}, {1, 0.5f}},
      {AnchorPresets::BottomLeft, {0, 0}, {0, 0}},        {AnchorPresets::BottomCenter, {0.5f, 0}, {0.5f, 0}},
      {AnchorPresets::BottomRight, {1, 0}, {1, 0}},       {AnchorPresets::VertStretchLeft, {0, 0}, {0, 1}},
      {AnchorPresets::VertStretchRight, {1, 0}, {1, 1}},  {AnchorPresets::VertStretchCenter, {0.5f, 0}, {0.5f, 1}},
      {AnchorPresets::HorStretchTop, {0, 1}, {1, 1}},     {AnchorPresets::HorStretchMiddle, {0, 0.5f}, {1, 0.5f}},
      {AnchorPresets::HorStretchBottom, {0, 0}, {1, 0}},  {AnchorPresets::StretchAll, {0, 0}, {1, 1}},
      // Only the position changes.
      {AnchorPresets::BottomStretch, {0.2f, 0.3f}, {0.4f, 0.5f}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(Name(row.preset));
    auto* rect = GameObject::Create("Widget", screen->transform())->AddComponent<RectTransform>();
    // Odd starting values that no other row expects, so an anchor left unset would show. The
    // BottomStretch row expects exactly these anchors back, and the pivot and size have to survive
    // every preset.
    rect->SetAnchors({0.2f, 0.3f}, {0.4f, 0.5f});
    rect->pivot = {0.1f, 0.9f};
    rect->sizeDelta = {40.0f, 30.0f};
    RectTransformExtensions::SetAnchor(*rect, row.preset, 12, -7);
    EXPECT_EQ(rect->anchorMin, row.min);
    EXPECT_EQ(rect->anchorMax, row.max);
    EXPECT_EQ(rect->anchoredPosition, (Vector2{12.0f, -7.0f}));
    EXPECT_EQ(rect->pivot, (Vector2{0.1f, 0.9f}));
    EXPECT_EQ(rect->sizeDelta, (Vector2{40.0f, 30.0f}));
  }
}

TEST_F(WidgetsTest, AnIconIsPinnedByItsPresetAtItsOffsetCutToWholeUnitsAndPulses) {
  SelfAdsMgr& manager = Manager({0});
  // Offsets are cut towards zero, not rounded or floored: 174.9 becomes 174, and -93.1 becomes -93
  // where flooring would give -94.
  const struct {
    AnchorPresets preset;
    Vector2 offset;
    Vector2 anchor;
    Vector2 placed;
    float scale;
  } cases[] = {
      {AnchorPresets::BottomLeft, {174.9f, 186.2f}, {0, 0}, {174, 186}, 1.0f},
      {AnchorPresets::TopLeft, {39.0f, -93.1f}, {0, 1}, {39, -93}, 0.8f},
      {AnchorPresets::BottomLeft, {45.0f, 50.0f}, {0, 0}, {45, 50}, 0.9f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << Name(c.preset) << " " << c.offset.x << ", " << c.offset.y);
    SdkSelfAds* icon = manager.ShowSelfAdIcon(c.preset, c.offset, screen->transform(), {c.scale, c.scale, c.scale}, 10.0f);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->kind(), SdkSelfAds::Kind::Icon);
    EXPECT_EQ(icon->transform()->parent(), screen->transform());
    const RectTransform* rect = icon->GetComponent<RectTransform>();
    EXPECT_EQ(rect->anchorMin, c.anchor);
    EXPECT_EQ(rect->anchorMax, c.anchor);
    EXPECT_EQ(rect->anchoredPosition, c.placed);
    EXPECT_EQ(icon->transform()->localScale().x, c.scale);
    // The offset runs from the parent's corner to the icon's own corner on that side.
    const engine::Rect parent = CanvasRect(screen->GetComponent<RectTransform>());
    const engine::Rect placed = CanvasRect(icon);
    // Compares like with like: bottom edges for an anchor at the bottom, top edges for one at the
    // top.
    const Vector2 corner{placed.x, c.anchor.y == 0 ? placed.y : placed.y + placed.height};
    const Vector2 from{parent.x, c.anchor.y == 0 ? parent.y : parent.y + parent.height};
    EXPECT_NEAR(corner.x - from.x, c.placed.x, 1e-3f);
    EXPECT_NEAR(corner.y - from.y, c.placed.y, 1e-3f);
    // The icon is 96 units wide at full scale, so 0.8 gives 76.8. This is measured before time
    // passes, as the pulse changes the size.
    EXPECT_NEAR(placed.width, 96.0f * c.scale, 1e-3f);
    // The pulse: 92 % of the size half a second later, whole again at the second.
    Advance(0.5);
    // The pulse multiplies the scale the caller asked for and does not replace it: 0.8 shrinks to
    // 0.736, not to 0.92.
    EXPECT_NEAR(icon->transform()->localScale().x, c.scale * 0.92f, 0.002f);
    Advance(0.5);
    EXPECT_NEAR(icon->transform()->localScale().x, c.scale, 0.002f);
  }
}

TEST_F(WidgetsTest, ABannerSitsOnItsParentsEdgeOrCentreByItsPosition) {
  SelfAdsMgr& manager = Manager({0});
  const engine::Rect parent = CanvasRect(screen->GetComponent<RectTransform>());
  // Pivot and anchor are the same point in each row. That puts the banner's own edge on the
  // parent's edge, so it lies inside the parent and does not straddle the border.
  const struct {
    BannerPosition position;
    Vector2 pivot;
    Vector2 anchor;
  } cases[] = {{BannerPosition::TOP, {0.5f, 1}, {0.5f, 1}},
               {BannerPosition::BOTTOM, {0.5f, 0}, {0.5f, 0}},
               {BannerPosition::CENTER, {0.5f, 0.5f}, {0.5f, 0.5f}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Name(c.position));
    SdkSelfAds* banner = manager.ShowSelfAdBanner(nullptr, screen->transform(), c.position, BannerSize::Banner,
                                                  engine::Vector3::One(), 10.0f);
    ASSERT_NE(banner, nullptr);
    const RectTransform* rect = banner->GetComponent<RectTransform>();
    EXPECT_EQ(rect->pivot, c.pivot);
    EXPECT_EQ(rect->anchorMin, c.anchor);
    EXPECT_EQ(rect->anchorMax, c.anchor);
    const engine::Rect placed = CanvasRect(banner);
    EXPECT_FLOAT_EQ(placed.center().x, parent.center().x);
    switch (c.position) {
      case BannerPosition::TOP: EXPECT_FLOAT_EQ(placed.y + placed.height, parent.y + parent.height); break;
      case BannerPosition::BOTTOM: EXPECT_FLOAT_EQ(placed.y, parent.y); break;
      case BannerPosition::CENTER: EXPECT_FLOAT_EQ(placed.center().y, parent.center().y); break;
    }
  }
}

TEST_F(WidgetsTest, AWidgetShowsANewPickEveryRefreshOfRealTimeAndTheMediumRectangleItsLargePicture) {
  // The banner was made first and picks first: 0 gives it pkg.car and 10 gives the icon pkg.ray.
  // At the refresh 10 and 0 swap the two.
  SelfAdsMgr& manager = Manager({0, 10, 10, 0});
  // Stops scaled time. A refresh that still comes proves that it is counted in real time, so a
  // paused game keeps changing its ads.
  engine::Time::SetTimeScale(0.0f);
  SdkSelfAds* banner = manager.ShowSelfAdBanner(nullptr, screen->transform(), BannerPosition::CENTER,
                                                BannerSize::MediumRectangle, {0.5f, 0.5f, 0.5f}, 10.0f);
  SdkSelfAds* icon = manager.ShowSelfAdIcon(AnchorPresets::BottomLeft, {100, 100}, screen->transform(), engine::Vector3::One(), 10.0f);
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "SelfAds: RefreshTime: 10"));
  EXPECT_EQ(banner->selfAd(), nullptr) << "the first pick comes with the first frame";
  Frames(1);
  EXPECT_EQ(Package(banner->selfAd()), "pkg.car");
  EXPECT_EQ(Package(icon->selfAd()), "pkg.ray");
  // The two pictures differ in width, which tells them apart: 640 for the large one and 256 for
  // the icon.
  EXPECT_EQ(PictureWidth(banner), 640) << "the large picture";
  EXPECT_EQ(PictureWidth(icon), 256) << "the icon";
  EXPECT_EQ(banner->transform()->Find("TxtName")->gameObject()->GetComponent<engine::Text>()->text, "Lu Car Racing");
  Advance(9.9);
  EXPECT_EQ(Package(banner->selfAd()), "pkg.car");
  // 9.9 + 0.2 = 10.1 seconds, just past the refresh time of 10.
  Advance(0.2);
  EXPECT_EQ(Package(banner->selfAd()), "pkg.ray");
  EXPECT_EQ(Package(icon->selfAd()), "pkg.car");
  EXPECT_EQ(banner->transform()->Find("TxtName")->gameObject()->GetComponent<engine::Text>()->text, "Ray Shot");
}

TEST_F(WidgetsTest, ACanvasBannerReportsItsClickTwiceAndOpensTheStore) {
  SelfAdsMgr& manager = Manager({10});
  SdkSelfAds* banner = manager.ShowBannerSelfAdCanvas(Recorder(), BannerPosition::BOTTOM, BannerSize::Banner, 10.0f);
  ASSERT_NE(banner, nullptr);
  engine::Transform* slot = manager.bannerSelfAdsPanel(false);
  EXPECT_EQ(banner->transform()->parent(), slot);
  EXPECT_EQ(banner->transform()->localScale(), engine::Vector3::One());
  Frames(1);
  // Drops the events of showing the banner, so that only those of the tap are left.
  Analytics::Analytics::EventList.clear();
  Tap(banner->gameObject());
  // The banner's own click event comes first, then that of the canvas call that wraps it, and the
  // store is opened last.
  EXPECT_EQ(Events(), (std::vector<std::string>{"SelfAds_ShowSelfAdBanner_Click", "SelfAds_ShowBannerSelfAdCanvas_Click",
                                                "Other_Download_pkg.ray"}));
  // The impression dates from before the tap. It is still here because clearing the events does
  // not touch the recorded states.
  EXPECT_EQ(states, (std::vector<std::string>{"OnAdDidRecordImpression", "OnAdClick"}));

  // A second banner goes into the same canvas.
  manager.ShowBannerSelfAdCanvas(nullptr, BannerPosition::TOP, BannerSize::Banner, 10.0f);
  EXPECT_EQ(manager.bannerSelfAdsPanel(false), slot);
  // The first banner is not replaced; both are now children of the slot.
  EXPECT_EQ(slot->childCount(), 2);
}

TEST_F(WidgetsTest, AnIconOpensTheStoreOfTheGameItShowsAndWithNoGameOnlySaysSo) {
  SelfAdsMgr& manager = Manager({10});
  SdkSelfAds* icon = manager.ShowSelfAdIcon(AnchorPresets::MiddleCenter, {}, screen->transform(), engine::Vector3::One(), 10.0f);
  Frames(1);
  Analytics::Analytics::EventList.clear();
  Tap(icon->gameObject());
  EXPECT_EQ(Events(), (std::vector<std::string>{"SelfAds_ShowSelfAdIcon_Click", "Other_Download_pkg.ray"}));

  SetLocalCatalogue(Catalogue({}));
  // The running manager keeps the catalogue it read, so it has to go before the empty one can take
  // effect. The old icon goes with it.
  engine::Object::Destroy(manager.gameObject());
  engine::Object::Destroy(icon->gameObject());
  Frames(1);
  // An empty catalogue does not prevent an icon from being made; it merely has no game to show.
  SdkSelfAds* empty = Manager().ShowSelfAdIcon(AnchorPresets::MiddleCenter, {}, screen->transform(), engine::Vector3::One(), 10.0f);
  Frames(1);
  Analytics::Analytics::EventList.clear();
  Tap(empty->gameObject());
  // Without a game not even the click event is sent.
  EXPECT_TRUE(Events().empty());
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "SelfAds: the catalogue has no game to open"));
}

TEST_F(WidgetsTest, AWidgetGoesWithItsScreenAndNeedsOneToBePlacedIn) {
  SelfAdsMgr& manager = Manager({0});
  manager.ShowSelfAdIcon(AnchorPresets::BottomLeft, {50, 50}, screen->transform(), engine::Vector3::One(), 10.0f);
  Frames(1);
  EXPECT_EQ(SdkSelfAds::Shown().size(), 1u);
  // Destroys the canvas at the root, and the widget two levels below goes with it. Shown() must
  // then no longer list it.
  engine::Object::Destroy(screen->transform()->root()->gameObject());
  Frames(1);
  EXPECT_TRUE(SdkSelfAds::Shown().empty());

  // Without a parent nothing is made: the caller gets null and the log names the template, so the
  // result has to be checked before use.
  EXPECT_EQ(manager.ShowSelfAdBanner(nullptr, nullptr, BannerPosition::TOP, BannerSize::Banner, engine::Vector3::One(), 10.0f),
            nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "SelfAds: SelfAds/BtnBannerSelfAds1 needs a parent"), 1);
}

}  // namespace
}  // namespace ZentuSDK::SelfAds::test
