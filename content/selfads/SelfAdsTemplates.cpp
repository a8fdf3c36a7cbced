/*
 * Builds the node trees of the self-promotion UI and registers one builder per resource path, so
 * that the SDK can load them like any other template. RegisterSelfAdsTemplates is the way in; it
 * only stores loaders, and a tree is put together when its template's builder runs. The builders
 * keep no state and share small helpers for canvases, buttons, pills and pictures. Node names and
 * nesting are the contract with the behaviours that look them up, so renaming or moving a node
 * breaks them. Ad pictures and game names are left blank here, and siblings added later lie over
 * earlier ones.
 */
#include "content/selfads/SelfAdsTemplates.h"

#include <memory>
#include <string>

#include "content/selfads/SelfAdsArt.h"
#include "content/ui/GarageIcons.h"
#include "content/ui/UiKit.h"
#include "engine/core/Template.h"
#include "engine/platform/Resources.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/selfads/SdkSelfAds.h"
#include "sdk/selfads/SelfAdsMgr.h"

namespace content::selfads {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using ui::Pin;
using ui::Place;
using Mgr = ZentuSDK::SelfAds::SelfAdsMgr;
namespace style = ui::style;

// Over the screens: canvas banners, then the more-games panel, then the full-screen ads.
constexpr int kBannerOrder = 90;
constexpr int kMoreGamesOrder = 100;
constexpr int kFullScreenOrder = 110;
// Fully opaque, so the full-screen ad hides the screen beneath it; the other panels use the
// default shade instead.
constexpr Color kBackdrop{0.06f, 0.07f, 0.09f, 1.0f};
constexpr float kCardRadius = 24.0f;

// Portrait canvases are laid out on a 720×1280 reference.
GameObject* OrientedCanvas(const std::string& name, bool portrait, int sortingOrder) {
  // The null parent makes the canvas a root. Landscape keeps the reference resolution that
  // ui::Canvas gives it, so the numbers in each portrait branch are in 720×1280 units and those in
  // the landscape branch are not.
  GameObject* canvas = ui::Canvas(name, nullptr, sortingOrder);
  if (portrait) canvas->GetComponent<engine::Canvas>()->referenceResolution = {720.0f, 1280.0f};
  return canvas;
}

// A panel node filling its canvas, hidden until its behaviour shows it.
GameObject* PanelNode(const std::string& name, GameObject* canvas) {
  // Only the panel is switched off. The canvas stays active, so showing the ad later takes no more
  // than activating this node.
  GameObject* panel = ui::Fill(name, canvas);
  panel->SetActive(false);
  return panel;
}

// A button whose face is a rounded panel and whose picture is the child `pictureName`.
engine::Button* PictureButton(const std::string& name, GameObject* parent, const Place& place,
                              const std::string& pictureName, float inset, Color face = style::kButton) {
  // The Button sits on the face, and the picture ignores raycasts so that a click on it reaches
  // the face. The picture has no sprite yet; preserveAspect keeps whatever is put there
  // undistorted inside the inset.
  engine::Image* image = ui::Panel(name, parent, place, face, style::kRadius);
  auto* button = image->gameObject()->AddComponent<engine::Button>();
  auto* picture = ui::Fill(pictureName, image->gameObject(), inset)->AddComponent<engine::Image>();
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  return button;
}

engine::Button* CloseButton(const std::string& name, GameObject* parent, const Place& place) {
  engine::Button* close = ui::IconButton(name, parent, place, ui::garage_icons::Close());
  close->cancel = true;
  return close;
}

// A caption on an accent pill that is part of its parent's face (a click on it is the parent's).
void Pill(const std::string& name, GameObject* parent, const Place& place, const std::string& caption, float fontSize) {
  // A radius of half the height makes the ends half circles: a pill 72 high gets a radius of 36.
  engine::Image* pill = ui::Panel(name, parent, place, style::kAccent, place.size.y * 0.5f);
  ui::Bold(ui::Label("Text", pill->gameObject(), {Pin::Center, {}, place.size}, caption, fontSize,
                     engine::TextAnchor::MiddleCenter, style::kOnAccent));
}

// --- the more-games panel

GameObject* MoreAdsCanvas(bool portrait) {
  GameObject* canvas = OrientedCanvas(portrait ? "MoreAdsCanvasV" : "MoreAdsCanvasH", portrait, kMoreGamesOrder);
  GameObject* panel =
      PanelNode(std::string(portrait ? Mgr::MoreSelfAdsPanelVertical : Mgr::MoreSelfAdsPanelHorizontal), canvas);
  ui::Shade("ImgShade", panel);
  const Vector2 card = portrait ? Vector2{660.0f, 1060.0f} : Vector2{1040.0f, 600.0f};
  GameObject* bg = ui::Card("ImgBg", panel, card)->gameObject();
  ui::Title(bg, "More Games", style::kText, "TxtTitle");

  // Tiles are close to 16:9. Upright they are stacked: centres at 200 and -160 with a height of
  // 338 leave a gap of 22. In landscape they stand side by side: centres at ±250 with a width of
  // 460 leave 40 between them and 40 to each card edge.
  const Vector2 tile = portrait ? Vector2{600.0f, 338.0f} : Vector2{460.0f, 259.0f};
  const Vector2 first = portrait ? Vector2{0.0f, 200.0f} : Vector2{-250.0f, 20.0f};
  const Vector2 second = portrait ? Vector2{0.0f, -160.0f} : Vector2{250.0f, 20.0f};
  PictureButton("BtnGame1", bg, {Pin::Center, first, tile}, "Img", 6.0f)->primary = true;
  PictureButton("BtnGame2", bg, {Pin::Center, second, tile}, "Img", 6.0f);
  ui::TextButton("BtnExit", bg, {Pin::BottomRight, {-24.0f, 48.0f}, {280.0f, 72.0f}}, "Exit Game", style::kWarning);

  const float iconSide = 120.0f;
  // This button and the close button are children of the panel, not of the card, so their places
  // are worked out from the card's half size and hold only while the card is centred. In landscape
  // the icon lands at (-520 + 24 + 60, -300 + 24 + 60) = (-436, -216), 24 inside the card's lower
  // left corner.
  PictureButton("BtnSelfAd", panel,
                {Pin::Center, {-card.x * 0.5f + 24.0f + iconSide * 0.5f, -card.y * 0.5f + 24.0f + iconSide * 0.5f},
                 {iconSide, iconSide}},
                "ImgIcon", 6.0f, style::kPanelSolid);
  // The same sum for the upper right corner, with a margin of 16 and half the button's 72: in
  // landscape (468, 248).
  CloseButton("BtnClose", panel,
              {Pin::Center, {card.x * 0.5f - 16.0f - 36.0f, card.y * 0.5f - 16.0f - 36.0f}, {72.0f, 72.0f}});
  return canvas;
}

// --- the full-screen and centred panels

void CountDown(GameObject* panel) {
  // A radius of 48 on a 96 square gives a round face.
  engine::Image* face =
      ui::Panel("ImgCountDown", panel, {Pin::TopLeft, {style::kMargin, -style::kMargin}, {96.0f, 96.0f}}, style::kPanel, 48.0f);
  const std::shared_ptr<engine::Texture> ring = CountDownRing();
  // Track and fill show the same ring texture, the track faintly. The fill is the track's child
  // and takes its whole area, so the two coincide and the fill reads as the part still lit.
  auto* track = ui::Fill("ImgCountDownBg", face->gameObject(), 6.0f)->AddComponent<engine::Image>();
  track->sprite = ring;
  track->color = {1.0f, 1.0f, 1.0f, 0.18f};
  track->raycastTarget = false;
  // Bears the same name as the round face above it; only the place in the tree tells the two
  // apart.
  auto* fill = ui::Fill("ImgCountDown", track->gameObject())->AddComponent<engine::Image>();
  fill->sprite = ring;
  fill->color = style::kAccent;
  // Radial filling lets the count-down sweep the ring by changing the fill amount, without
  // redrawing the texture.
  fill->type = engine::Image::Type::Filled;
  fill->fillMethod = engine::Image::FillMethod::Radial360;
  fill->fillOrigin = 2;
  fill->raycastTarget = false;
  ui::Bold(ui::Label("TxtCountDown", face->gameObject(), {Pin::Center, {}, {96.0f, 96.0f}}, "5", style::kTitle));
}

void ConfirmWindow(GameObject* panel, bool portrait) {
  GameObject* window = ui::Shade("ImgConfirmWindow", panel)->gameObject();
  const Vector2 card = portrait ? Vector2{620.0f, 420.0f} : Vector2{680.0f, 340.0f};
  GameObject* bg = ui::Card("ImgBg", window, card)->gameObject();
  // The message starts 40 below the card's top and is 180 shorter than the card, so it ends 140
  // above the bottom. The buttons reach up to 32 + 80 = 112, which leaves 28 free in both
  // orientations.
  engine::Text* message = ui::Label("TxtMessage", bg, {Pin::Top, {0.0f, -40.0f}, {card.x - 80.0f, card.y - 180.0f}},
                                    "Close now and the reward is lost.", style::kTitle);
  message->wrap = true;
  // Two equal buttons with 24 at each side and 24 between them, hence 72: a 620 card gives 274
  // each, a 680 card 304.
  const Vector2 button{(card.x - 72.0f) * 0.5f, 80.0f};
  engine::Button* resume = ui::TextButton("BtnResume", bg, {Pin::BottomRight, {-24.0f, 32.0f}, button}, "Keep watching",
                                          style::kAccent, style::kBody, style::kOnAccent);
  // Resume holds both the primary and the cancel role, so neither of them gives up the reward;
  // that takes a press on BtnClose itself.
  resume->primary = true;
  resume->cancel = true;
  ui::TextButton("BtnClose", bg, {Pin::BottomLeft, {24.0f, 32.0f}, button}, "Close");
}

void FullPanel(GameObject* canvas, bool portrait) {
  GameObject* panel =
      PanelNode(std::string(portrait ? Mgr::FullSelfAdsPanelVertical : Mgr::FullSelfAdsPanelHorizontal), canvas);
  ui::Shade("ImgBackdrop", panel, kBackdrop);
  GameObject* bg = ui::Fill("ImgBg", panel);
  ui::Bold(ui::Label("TxtTitle", bg, {Pin::Top, {0.0f, -40.0f}, {560.0f, 56.0f}}, "Try our other games", style::kTitle));
  // Portrait stacks the large tile over the small one, with the icon at the bottom of the screen.
  // Landscape puts the large tile on the left, spanning x -550 to 170, and the small one from 210
  // to 590 with nearly the same top edge and the icon below it.
  if (portrait) {
    PictureButton("BtnGame1", bg, {Pin::Center, {0.0f, 250.0f}, {660.0f, 371.0f}}, "Img", 6.0f)->primary = true;
    PictureButton("BtnGame2", bg, {Pin::Center, {0.0f, -190.0f}, {500.0f, 281.0f}}, "Img", 6.0f);
    PictureButton("BtnSelfAd", panel, {Pin::Bottom, {0.0f, 60.0f}, {140.0f, 140.0f}}, "ImgIcon", 6.0f, style::kPanelSolid);
  } else {
    PictureButton("BtnGame1", bg, {Pin::Center, {-190.0f, -20.0f}, {720.0f, 405.0f}}, "Img", 6.0f)->primary = true;
    PictureButton("BtnGame2", bg, {Pin::Center, {400.0f, 75.0f}, {380.0f, 214.0f}}, "Img", 6.0f);
    PictureButton("BtnSelfAd", panel, {Pin::Center, {400.0f, -140.0f}, {140.0f, 140.0f}}, "ImgIcon", 6.0f,
                  style::kPanelSolid);
  }
  CountDown(panel);
  // Shared by the close button and its cover, so that the cover hides the button exactly.
  const Place close{Pin::TopRight, {-style::kMargin, -style::kMargin}, {72.0f, 72.0f}};
  CloseButton("BtnClose", panel, close);
  // Over the close button for a moment after showing, so that a tap meant for the screen below
  // does not close the ad.
  engine::Image* disabled = ui::Panel("CloseDisable", panel, close, style::kButton);
  // The same cross as on the real button, dimmed to show that it does not work yet. The cover gets
  // no Button of its own.
  auto* cross = ui::Fill("Icon", disabled->gameObject(), close.size.y * 0.16f)->AddComponent<engine::Image>();
  cross->sprite = ui::garage_icons::Close();
  cross->color = {style::kTextDim.r, style::kTextDim.g, style::kTextDim.b, 0.4f};
  // Added last so that its shade lies over the tiles, the count-down and the close button.
  ConfirmWindow(panel, portrait);
}

void CenterPanel(GameObject* canvas, bool portrait) {
  GameObject* panel =
      PanelNode(std::string(portrait ? Mgr::FullCenterSelfAdsPanelVertical : Mgr::FullCenterSelfAdsPanelHorizontal), canvas);
  ui::Shade("ImgShade", panel);
  const Vector2 card = portrait ? Vector2{660.0f, 540.0f} : Vector2{760.0f, 600.0f};
  const Vector2 picture = portrait ? Vector2{612.0f, 344.0f} : Vector2{712.0f, 400.0f};
  // The whole card is the game's button; the picture and icon on it ignore raycasts so that clicks
  // on them count as clicks on the card.
  GameObject* game = ui::Card("BtnGame1", panel, card)->gameObject();
  game->AddComponent<engine::Button>()->primary = true;
  auto* image = ui::Group("Img", game, {Pin::Top, {0.0f, -24.0f}, picture})->AddComponent<engine::Image>();
  image->preserveAspect = true;
  image->raycastTarget = false;
  auto* icon = ui::Group("ImgIcon", game, {Pin::BottomLeft, {24.0f, 24.0f}, {112.0f, 112.0f}})->AddComponent<engine::Image>();
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  // The text starts at 152, past the icon's 24 + 112 and a gap of 16. The pill takes 24 + 200 on
  // the right, so a width of card.x - 400 leaves 24 before it. A longer name shrinks to fit.
  ui::Bold(ui::Label("TxtName", game, {Pin::BottomLeft, {152.0f, 76.0f}, {card.x - 400.0f, 52.0f}}, "", style::kTitle,
                     engine::TextAnchor::MiddleLeft))
      ->shrinkToFit = true;
  ui::Label("TxtFree", game, {Pin::BottomLeft, {152.0f, 32.0f}, {card.x - 400.0f, 36.0f}}, "Free on Google Play",
            style::kSmall, engine::TextAnchor::MiddleLeft, style::kTextDim);
  Pill("ImgPlay", game, {Pin::BottomRight, {-24.0f, 44.0f}, {200.0f, 72.0f}}, "PLAY", style::kBody);
  // Overlaps the picture's corner, so it has to come after the picture. As a child of the card it
  // moves with it, yet it is a button in its own right.
  CloseButton("BtnClose", game, {Pin::TopRight, {-12.0f, -12.0f}, {72.0f, 72.0f}});
}

GameObject* FullAdsCanvas(bool portrait) {
  GameObject* canvas = OrientedCanvas(portrait ? "FullAdsCanvasV" : "FullAdsCanvasH", portrait, kFullScreenOrder);
  FullPanel(canvas, portrait);
  CenterPanel(canvas, portrait);
  return canvas;
}

// --- banners and icons

GameObject* BannerCanvas(bool portrait) {
  GameObject* canvas = OrientedCanvas(portrait ? "BannerSelfAdsCanvasV" : "BannerSelfAdsCanvasH", portrait, kBannerOrder);
  // An empty container for the banner. Unlike the panels above it is active from the start.
  ui::Fill(std::string(Mgr::BannerPanel), canvas);
  return canvas;
}

// The face of a banner or an icon: the root of its template.
GameObject* WidgetFace(const std::string& name, Vector2 size, float radius) {
  // Without a parent the face is the template's root; whoever instantiates it decides where it
  // goes.
  engine::Image* face = ui::Panel(name, nullptr, {Pin::Center, {}, size}, style::kPanelSolid, radius);
  face->gameObject()->AddComponent<engine::Button>();
  return face->gameObject();
}

engine::Image* WidgetPicture(GameObject* face, const Place& place) {
  auto* picture = ui::Group("ImgIcon", face, place)->AddComponent<engine::Image>();
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  return picture;
}

GameObject* Banner() {
  GameObject* face = WidgetFace("BtnBannerSelfAds1", {640.0f, 100.0f}, 16.0f);
  WidgetPicture(face, {Pin::Left, {14.0f, 0.0f}, {76.0f, 76.0f}});
  // Starts 16 past the picture, which ends at 14 + 76 = 90, and ends at 466, short of the pill's
  // left edge at 640 - 16 - 130 = 494.
  ui::Bold(ui::Label("TxtName", face, {Pin::Left, {106.0f, 14.0f}, {360.0f, 40.0f}}, "", style::kBody,
                     engine::TextAnchor::MiddleLeft))
      ->shrinkToFit = true;
  ui::Label("TxtFree", face, {Pin::Left, {106.0f, -20.0f}, {360.0f, 30.0f}}, "Ad - free game", style::kSmall,
            engine::TextAnchor::MiddleLeft, style::kTextDim);
  Pill("ImgGet", face, {Pin::Right, {-16.0f, 0.0f}, {130.0f, 60.0f}}, "GET", style::kBody);
  return face;
}

// Shown at half its size in the menu and the pause screen, where it fits the room they leave.
GameObject* MediumRectangle() {
  GameObject* face = WidgetFace("BtnBannerSelfAds2", {420.0f, 350.0f}, kCardRadius);
  // Margins of 12 at the top and sides. The picture ends 235 below the top, leaving 115 for the
  // name and the pill beneath it.
  WidgetPicture(face, {Pin::Top, {0.0f, -12.0f}, {396.0f, 223.0f}});
  engine::Text* name = ui::Bold(ui::Label("TxtName", face, {Pin::BottomLeft, {18.0f, 24.0f}, {230.0f, 72.0f}}, "",
                                           style::kTitle, engine::TextAnchor::MiddleLeft));
  // The name has only 230 units beside the pill, so it may break into lines and then shrink.
  name->wrap = true;
  name->shrinkToFit = true;
  Pill("ImgGet", face, {Pin::BottomRight, {-18.0f, 30.0f}, {140.0f, 60.0f}}, "GET", style::kTitle);
  return face;
}

GameObject* Icon() {
  GameObject* face = WidgetFace("BtnIconSelfAds", {96.0f, 96.0f}, 22.0f);
  WidgetPicture(face, {Pin::Center, {}, {84.0f, 84.0f}});
  return face;
}

void Register(std::string_view path, engine::Template::Builder build) {
  const std::string name(path);
  // The loader runs after this function has returned, so it holds its own copies: `path` is only a
  // view, and `name` owns the text. Registering builds nothing.
  engine::Resources::Register(name, [name, build] { return std::make_shared<engine::Template>(name, build); });
}

}  // namespace

void RegisterSelfAdsTemplates() {
  // False builds landscape and true portrait, so each flag must match the H or V of its path. The
  // banner, rectangle and icon have one form for both orientations.
  Register(Mgr::MoreAdsCanvasPathH, [] { return MoreAdsCanvas(false); });
  Register(Mgr::MoreAdsCanvasPathV, [] { return MoreAdsCanvas(true); });
  Register(Mgr::FullAdsCanvasPathH, [] { return FullAdsCanvas(false); });
  Register(Mgr::FullAdsCanvasPathV, [] { return FullAdsCanvas(true); });
  Register(Mgr::BannerSelfAdsCanvasH, [] { return BannerCanvas(false); });
  Register(Mgr::BannerSelfAdsCanvasV, [] { return BannerCanvas(true); });
  Register(ZentuSDK::SelfAds::SdkSelfAds::BannerTemplate, Banner);
  Register(ZentuSDK::SelfAds::SdkSelfAds::MediumRectangleTemplate, MediumRectangle);
  Register(ZentuSDK::SelfAds::SdkSelfAds::IconTemplate, Icon);
}

}  // namespace content::selfads
