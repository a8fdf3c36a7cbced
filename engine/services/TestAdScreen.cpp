/*
 * Builds test ads out of engine UI objects and keeps them in step with the state handed to
 * Present. Each call compares the ad object ids it gets with those already shown: parts whose id
 * has gone are removed, new ids get new parts, and the rest stay as built apart from the card's
 * width and the countdown. Everything hangs from one root made when first needed. A tap only
 * reports the ad's id through a callback; the part itself stays until a later Present leaves it
 * out.
 */
#include "engine/services/TestAdScreen.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// A network's test ads look the same in every app: none of the game's style.
constexpr Color kBackdrop{0.07f, 0.08f, 0.11f, 1.0f};
constexpr Color kCard{0.14f, 0.16f, 0.21f, 1.0f};
constexpr Color kBadge{0.98f, 0.62f, 0.1f, 1.0f};
constexpr Color kText{0.96f, 0.96f, 0.97f, 1.0f};
constexpr Color kTextDim{0.7f, 0.72f, 0.77f, 1.0f};
constexpr Color kEarned{0.3f, 0.8f, 0.42f, 1.0f};
constexpr Color kCloseFace{0.24f, 0.27f, 0.34f, 1.0f};
constexpr Color kStrip{0.95f, 0.95f, 0.93f, 1.0f};
constexpr Color kStripEdge{0.45f, 0.47f, 0.52f, 1.0f};
constexpr Color kStripText{0.12f, 0.13f, 0.16f, 1.0f};
constexpr float kMargin = 24.0f;
constexpr Vector2 kCardSize{760.0f, 420.0f};

GameObject* Child(const std::string& name, GameObject* parent) {
  return GameObject::Create(name, parent->transform());
}

RectTransform* Pinned(GameObject* go, Vector2 point, Vector2 offset, Vector2 size) {
  auto* rect = go->AddComponent<RectTransform>();
  rect->Pin(point, offset, size);
  return rect;
}

GameObject* Layer(const std::string& name, GameObject* parent) {
  GameObject* go = Child(name, parent);
  go->AddComponent<RectTransform>()->Stretch();
  return go;
}

// A line of the card at a height from its centre, across its width.
Text* Label(const std::string& name, GameObject* parent, float y, float height, std::string text, float fontSize,
            Color color, FontStyle style = FontStyle::Normal) {
  GameObject* go = Child(name, parent);
  auto* rect = go->AddComponent<RectTransform>();
  // Anchored to both sides of the card at mid height, so sizeDelta.x is added to the card's width:
  // a 760 wide card gives a line of 760 - 48 = 712, and the line narrows along with the card.
  rect->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
  rect->anchoredPosition = {0.0f, y};
  rect->sizeDelta = {-2.0f * kMargin, height};
  auto* label = go->AddComponent<Text>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  label->color = color;
  label->fontStyle = style;
  label->shrinkToFit = true;
  return label;
}

// Off the screen in this frame already: destruction waits for the frame's end.
void Remove(GameObject& part) {
  part.SetActive(false);
  Object::Destroy(&part);
}

// The point of the screen a strip is pinned to, as fractions from the bottom left. TopLeft and
// Custom both leave the switch for the return below it.
Vector2 BannerPoint(AdPosition position) {
  switch (position) {
    case AdPosition::Top: return {0.5f, 1.0f};
    case AdPosition::Bottom: return {0.5f, 0.0f};
    case AdPosition::BottomLeft: return {0.0f, 0.0f};
    case AdPosition::BottomRight: return {1.0f, 0.0f};
    case AdPosition::TopRight: return {1.0f, 1.0f};
    case AdPosition::Center: return {0.5f, 0.5f};
    case AdPosition::TopLeft:
    case AdPosition::Custom: break;  // this client takes no coordinates: custom banners sit top left
  }
  return {0.0f, 1.0f};
}

// Rounds up, so a second stays on show until it has fully passed: 4.2 reads "Reward in 5 s" and
// 0.1 still reads 1 s. The test for 0 comes first, so "0 s" never appears.
std::string CountdownText(double rewardIn) {
  if (rewardIn <= 0.0) return "Reward earned";
  return "Reward in " + std::to_string(static_cast<int>(std::ceil(rewardIn))) + " s";
}

}  // namespace

TestAdScreen::TestAdScreen(std::function<void(int)> onClose, std::function<void(int)> onBannerTap)
    : onClose_(std::move(onClose)), onBannerTap_(std::move(onBannerTap)) {}

TestAdScreen::~TestAdScreen() {
  // The root is kept across scene loads, so no scene change takes it away, and the button
  // listeners under it hold a plain pointer to this screen.
  if (GameObject* root = root_.get()) Object::Destroy(root);
}

GameObject* TestAdScreen::Root() {
  if (GameObject* root = root_.get()) return root;
  GameObject* root = GameObject::Create("TestAds");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  Object::DontDestroyOnLoad(root);
  // Banners below, the full-screen ad over them.
  Layer("TestAdBanners", root);
  // Must stay the second child: BuildFullScreen finds this layer as child 1, and BuildBanner finds
  // the banners' layer as child 0.
  Layer("TestAdFullScreen", root);
  root_ = root;
  return root;
}

void TestAdScreen::Present(const std::optional<FullScreen>& full, const std::vector<Banner>& banners) {
  // A game that shows no ads never gets the extra canvas. Once there is a root, empty input has to
  // go through, since that is how the last ad is taken down.
  if (!root_ && !full && banners.empty()) return;
  PresentBanners(banners);
  PresentFullScreen(full);
}

void TestAdScreen::PresentFullScreen(const std::optional<FullScreen>& full) {
  // A page belongs to one ad object: if 3 gives way to 4 within one call, the page of 3 goes here
  // and that of 4 is built below. Destruction is deferred, so without the resets the handles could
  // still find the old parts.
  if (full_ && (!full || full->object != fullObject_)) {
    Remove(*full_);
    full_.Reset();
    card_.Reset();
    countdown_.Reset();
  }
  if (!full) return;
  if (!full_) {
    full_ = BuildFullScreen(*full);
    fullObject_ = full->object;
  }
  // As wide as it can be up to its own width, in landscape and in portrait.
  if (RectTransform* card = card_.get(); card && card->canvas()) {
    // In reference units: a canvas 1280 wide leaves 1232, so the card keeps its 760, while one 720
    // wide gives 672. Worked out at every call because the screen may turn while the ad is up.
    card->sizeDelta.x = std::min(kCardSize.x, card->canvas()->size().x - 2.0f * kMargin);
  }
  // The label exists only for an ad that had rewardIn when its page was built.
  if (Text* countdown = countdown_.get(); countdown && full->rewardIn) {
    countdown->text = CountdownText(*full->rewardIn);
    countdown->color = *full->rewardIn <= 0.0 ? kEarned : kText;
  }
}

void TestAdScreen::PresentBanners(const std::vector<Banner>& banners) {
  // Drops the strips no longer asked for, and also entries whose object is already gone, so that
  // the loop below builds those again. The iterator moves on by hand because erase returns the
  // next entry.
  for (auto it = banners_.begin(); it != banners_.end();) {
    const bool wanted = std::any_of(banners.begin(), banners.end(), [&](const Banner& b) { return b.object == it->first; });
    if (wanted && it->second) {
      ++it;
      continue;
    }
    if (GameObject* strip = it->second.get()) Remove(*strip);
    it = banners_.erase(it);
  }
  for (const Banner& banner : banners) {
    // An existing strip is left alone, so its size and position are those its banner had when it
    // was built.
    if (!banners_.contains(banner.object)) banners_[banner.object] = BuildBanner(banner);
  }
}

// Fills card_ and, for an ad with a countdown, countdown_ along the way; the caller keeps the
// returned page and its object id.
GameObject* TestAdScreen::BuildFullScreen(const FullScreen& full) {
  GameObject* layer = Root()->transform()->GetChild(1)->gameObject();
  // The backdrop catches every finger: nothing of the game under the ad can be pressed.
  GameObject* screen = Child("TestAdScreen", layer);
  screen->AddComponent<RectTransform>()->Stretch();
  screen->AddComponent<Image>()->color = kBackdrop;

  GameObject* card = Child("TestAdCard", screen);
  card_ = Pinned(card, {0.5f, 0.5f}, {0.0f, 0.0f}, kCardSize);
  auto* face = card->AddComponent<Image>();
  face->color = kCard;
  face->cornerRadius = 16.0f;
  // Heights count from the centre of a card 420 high, so its edges lie at 210 and -210 and the
  // lines run from the badge down to the countdown.
  Label("txtTestAdBadge", card, 120.0f, 90.0f, "Test Ad", 64.0f, kBadge, FontStyle::Bold);
  Label("txtTestAdKind", card, 40.0f, 50.0f, full.kind, 40.0f, kText);
  Label("txtTestAdUnit", card, -20.0f, 30.0f, full.unitId, 20.0f, kTextDim);
  if (full.rewardIn) {
    countdown_ = Label("txtTestAdCountdown", card, -110.0f, 60.0f, CountdownText(*full.rewardIn), 40.0f, kText,
                       FontStyle::Bold);
  }

  GameObject* close = Child(kCloseName, screen);
  // Pinned to the page and not to the card, so it keeps to the screen's corner whatever width the
  // card takes.
  Pinned(close, {1.0f, 1.0f}, {-kMargin, -kMargin}, {160.0f, 72.0f});
  auto* closeFace = close->AddComponent<Image>();
  closeFace->color = kCloseFace;
  closeFace->cornerRadius = 12.0f;
  auto* button = close->AddComponent<Button>();
  button->cancel = true;
  button->primary = true;
  // Copied out because `full` is the caller's and may be gone when the click comes.
  const int object = full.object;
  button->onClick.AddListener([this, object] { onClose_(object); });
  GameObject* caption = Child("Text", close);
  caption->AddComponent<RectTransform>()->Stretch(6.0f);
  auto* text = caption->AddComponent<Text>();
  text->text = "Close";
  text->fontSize = 28.0f;
  text->fontStyle = FontStyle::Bold;
  text->color = kText;
  return screen;
}

GameObject* TestAdScreen::BuildBanner(const Banner& banner) {
  GameObject* layer = Root()->transform()->GetChild(0)->gameObject();
  // A 320x50 banner becomes a strip of 640x100 reference units.
  const Vector2 size{static_cast<float>(banner.size.width) * kReferenceUnitsPerDp,
                     static_cast<float>(banner.size.height) * kReferenceUnitsPerDp};
  // Two banners at one position get the same name; only the object id tells them apart.
  GameObject* strip = Child(std::string(kBannerPrefix) + std::string(Name(banner.position)), layer);
  Pinned(strip, BannerPoint(banner.position), {0.0f, 0.0f}, size);
  // This colour fills the whole strip; the face, inset by 3 units, leaves just a border of it in
  // sight.
  strip->AddComponent<Image>()->color = kStripEdge;
  auto* button = strip->AddComponent<Button>();
  button->navigable = false;
  const int object = banner.object;
  button->onClick.AddListener([this, object] { onBannerTap_(object); });
  GameObject* face = Child("TestAdFace", strip);
  face->AddComponent<RectTransform>()->Stretch(3.0f);
  auto* faceImage = face->AddComponent<Image>();
  faceImage->color = kStrip;
  // The face covers nearly all of the strip but has no button, so it must let the pointer through
  // to the strip.
  faceImage->raycastTarget = false;

  // A strip 100 high gets the full 40, one 60 high gets 24.
  const float fontSize = std::min(40.0f, size.y * 0.4f);
  GameObject* label = Child("txtTestAd", face);
  label->AddComponent<RectTransform>()->Stretch(4.0f);
  auto* text = label->AddComponent<Text>();
  text->text = "Test Ad  " + std::to_string(banner.size.width) + "x" + std::to_string(banner.size.height);
  text->fontSize = fontSize;
  text->fontStyle = FontStyle::Bold;
  text->color = kStripText;
  text->shrinkToFit = true;
  return strip;
}

}  // namespace engine
