/*
 * Draws the promotion list as a strip of buttons and, when due, a full-screen picture. Awake
 * publishes the overlay, reads the cached list and scales the pictures; Start then runs the
 * request for a fresh list as a routine. OnEnable hands OnGUI to the UI renderer, and each pass
 * walks the list shared through AdsTovi. Strip buttons push startx along as they are drawn, while
 * full-screen entries share one open flag and one clock. The draw methods write records that OnGUI
 * trims at the end of the pass.
 */
#include "promo/MaroAds.h"

#include <imgui.h>

#include <optional>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/platform/Application.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UISystem.h"
#include "promo/AdsTovi.h"
#include "promo/FileManager.h"
#include "promo/GameR.h"
#include "promo/PictureScale.h"
#include "promo/U3dCall.h"
#include "sdk/tools/SdkTools.h"

namespace {

using GuiRect = MaroAds::GuiRect;

// Two layers over the whole screen, drawing nothing of their own: the strip, and in front of it
// the full-screen view, which takes every tap while it is open.
constexpr const char* kStripLayer = "##MaroAdsStrip";
constexpr const char* kFullLayer = "##MaroAdsFull";
constexpr ImGuiWindowFlags kLayerFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                         ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                         ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoFocusOnAppearing;
// Behind the full-screen picture, the game dimmed.
constexpr ImU32 kVeil = IM_COL32(0, 0, 0, 140);
// Over a button while a finger holds it.
constexpr ImU32 kPressed = IM_COL32(255, 255, 255, 70);

// Opens a layer the size of the display; the caller must close it with ImGui::End. A name begun
// before in the same frame adds to that window, so the buttons of several entries share one layer.
// The front layer takes the focus, which raises it over the strip, and the strip's extra flag
// keeps a tap from raising it in turn.
void BeginLayer(const char* name, bool front) {
  ImGui::SetNextWindowPos({0.0f, 0.0f});
  ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
  if (front) ImGui::SetNextWindowFocus();
  ImGui::Begin(name, nullptr, kLayerFlags | (front ? 0 : ImGuiWindowFlags_NoBringToFrontOnFocus));
}

struct Tap {
  bool clicked = false;  // let go over it
  bool held = false;     // a finger is on it
};

// An unlabelled button over the rectangle.
Tap Button(const char* id, const GuiRect& r) {
  ImGui::SetCursorScreenPos({r.x, r.y});
  const bool clicked = ImGui::InvisibleButton(id, {r.width, r.height});
  return {clicked, ImGui::IsItemActive()};
}

// A held button lightens under the finger.
void ShowHeld(const Tap& tap, const GuiRect& r) {
  if (tap.held) ImGui::GetWindowDrawList()->AddRectFilled({r.x, r.y}, {r.x + r.width, r.y + r.height}, kPressed);
}

// The picture over the rectangle, upright (its rows run bottom first).
void Picture(const engine::Texture2D& picture, const GuiRect& r) {
  ImGui::GetWindowDrawList()->AddImage(engine::UIRenderer::TextureId(picture), {r.x, r.y}, {r.x + r.width, r.y + r.height},
                                       {0.0f, 1.0f}, {1.0f, 0.0f});
}

GuiRect SizeOf(const engine::Texture2D& picture, float x, float y) {
  return {x, y, static_cast<float>(picture.width()), static_cast<float>(picture.height())};
}

// The next record of a pass, in place of last pass's, so that a steady frame asks for no memory.
MaroAds::Drawn& Record(std::vector<MaroAds::Drawn>& drawn, size_t& count) {
  // Grows only when a pass draws more than the vector holds. A reused record still has last pass's
  // values, so the caller must write each field it relies on, and its reference lasts only until
  // the next growth.
  if (count == drawn.size()) drawn.emplace_back();
  return drawn[count++];
}

// NONE takes the store position here and the store flag in ShownIn. The two switches must group
// the states alike, or a button would be filtered by one phase and placed by another.
engine::Vector2 StripOrigin(const GameToviManager& list, GameStateMaro state) {
  switch (state) {
    case GameStateMaro::PAUSE:
    case GameStateMaro::GAMEPLAY:
    case GameStateMaro::GAMEOVER: return list.playShowPos;
    case GameStateMaro::EXIT: return list.exitShowPos;
    case GameStateMaro::MENU: return list.menuShowPos;
    case GameStateMaro::NONE: break;
  }
  return list.storeShowPos;
}

bool ShownIn(const GameTovi& entry, GameStateMaro state) {
  switch (state) {
    case GameStateMaro::PAUSE:
    case GameStateMaro::GAMEPLAY:
    case GameStateMaro::GAMEOVER: return entry.bPlayShow;
    case GameStateMaro::EXIT: return entry.bExitShow;
    case GameStateMaro::MENU: return entry.bMenuShow;
    case GameStateMaro::NONE: break;
  }
  return entry.bStoreShow;
}

// The list the last run kept, with the pictures already downloaded.
void LoadCachedList() {
  std::string error;
  const std::optional<std::string> text =
      FileManager::ReadFile(FileManager::PathForFile(AdsTovi::kCacheFile), AdsTovi::kMaxAnswerBytes, error);
  // A missing cache is worth only an info line, as the first run has none yet; a file that is
  // there but does not parse gets a warning.
  if (!text) {
    engine::Log::Info("AdsTovi: no cached promotion list: " + error);
    return;
  }
  if (!AdsTovi::ParseWeaponsXml(*text, error)) engine::Log::Warning("AdsTovi: the cached promotion list was not read: " + error);
}

}  // namespace

void MaroAds::Awake() {
  // The copy a second load of the scene brings goes at the end of the frame and does nothing.
  if (gameObject()->destroyPending()) return;
  engine::SceneInstance<MaroAds>::Publish(this);
  if (!gameImg || !gameClose) engine::Log::Error("MaroAds: the scene gives the overlay no picture; a white one stands in");
  // The list comes before FitToScreen, which loads the pictures of the entries it finds there.
  LoadCachedList();
  FitToScreen();
}

void MaroAds::FitToScreen() {
  // On a screen 1200 pixels wide the scale is 1200 / 800 = 1.5: the default picture becomes 90 by
  // 90, and the close button 67.5 by 69, cut to 67 by 69. Scaled reads the scales, so they are set
  // first.
  fittedWidth_ = engine::Screen::width();
  xScale = static_cast<float>(fittedWidth_) / kReferenceWidth;
  yScale = xScale;
  gameImgTmp = Scaled(gameImg, kButtonSize, kButtonSize);
  gameCloseTmp = Scaled(gameClose, kCloseWidth, kCloseHeight);
  AdsTovi::gameToviManager.loadTextures(xScale, yScale);
}

void MaroAds::Start() {
  // Only the published overlay asks, so a copy waiting to be destroyed starts no second request.
  if (maroAds() == this) StartRoutine(AdsTovi::getAds());
}

void MaroAds::OnEnable() {
  engine::UISystem* ui = engine::UISystem::Active();
  if (!ui || maroAds() != this) return;
  // Removed again in OnDisable, before this can go.
  immediate_ = ui->renderer().AddImmediate([this] { OnGUI(); });
}

void MaroAds::OnDisable() {
  // 0 stands for "not registered". The UI system may be gone before the overlay is, and then there
  // is nothing left to remove the callback from.
  if (engine::UISystem* ui = engine::UISystem::Active(); ui && immediate_) ui->renderer().RemoveImmediate(immediate_);
  immediate_ = 0;
}

std::shared_ptr<engine::Texture2D> MaroAds::Scaled(const std::shared_ptr<engine::Texture2D>& picture, float width,
                                                   float height) {
  // Starts from the scene's own picture rather than the last scaled one, so repeated changes of
  // width do not blur it further.
  engine::DecodedImage image{1, 1, {255, 255, 255, 255}};
  if (picture) image = {picture->width(), picture->height(), picture->pixels()};
  return promo::ResizedTexture(image, promo::ScaledSize(width, height, xScale, yScale));
}

void MaroAds::DownloadImg() {
  for (const GameTovi& entry : AdsTovi::gameToviManager.gameToviS) DownloadImg(entry);
}

void MaroAds::DownloadImg(const GameTovi& gametovi) {
  // The name comes with the list and becomes part of a path, so one that could lead out of the SDK
  // file folder must stop here.
  if (!ZentuSDK::Tools::SdkTools::IsPlainFileName(gametovi.filename)) {
    engine::Log::Warning("AdsTovi: the picture name \"" + gametovi.filename + "\" of " + gametovi.package +
                         " is not a plain file name; not downloaded");
    return;
  }
  StartRoutine(FileManager::DownloadFile(gametovi.img, FileManager::PathForFile(gametovi.filename)));
}

void MaroAds::OnGUI() {
  GameToviManager& list = AdsTovi::gameToviManager;
  // A window resized or a phone turned: the overlay scales anew.
  if (engine::Screen::width() != fittedWidth_) {
    FitToScreen();
    // FitToScreen has just reloaded the list's pictures, so a pending update is already done and
    // would only load them twice.
    AdsTovi::bUpdateImageToBtn = false;
  }
  if (AdsTovi::bUpdateImageToBtn) {
    list.loadTextures(xScale, yScale);
    AdsTovi::bUpdateImageToBtn = false;
  }
  const GameStateMaro state = GameR::gameState;
  const engine::Vector2 origin = StripOrigin(list, state);
  // At a scale of 1.5 the origin {0, 410} gives startx 0 and starty 615, and the gap is 7.5
  // pixels.
  startx = origin.x * xScale;
  starty = origin.y * yScale;
  space = kStripGap * xScale;
  strips_ = 0;
  fulls_ = 0;
  for (size_t i = 0; i < list.gameToviS.size(); ++i) {
    GameTovi& entry = list.gameToviS[i];
    const int index = static_cast<int>(i);
    // Type 0 is a strip button and type 1 a full-screen picture; an entry of another type is
    // passed over.
    if (entry.adtype == 0) {
      if (ShownIn(entry, state)) ShowAdsBtn(entry, index);
    } else if (entry.adtype == 1 && state != GameStateMaro::GAMEPLAY && entry.texture) {
      const double now = engine::Time::ElapsedTime();
      // A preShowTime of 0 means nothing was shown yet, so the first showing does not wait. Later
      // the interval runs from the last opening or closing: with showinterval 30 and a closing at
      // 100, 130 is not yet due and 130.5 is.
      const bool due = bSwitchPage && (preShowTime == 0.0 || now - preShowTime > entry.showinterval);
      if (due && entry.hasShowCount < entry.showcount) {
        // Holds back further showings until the close button sets it again, so one opening counts
        // once against showcount.
        bSwitchPage = false;
        bShowFullAds = true;
        preShowTime = now;
        ++entry.hasShowCount;
      }
      // Tested apart from the pacing above, because the view must be drawn on the passes after the
      // one that opened it. In GAMEPLAY it is not drawn but stays open.
      if (bShowFullAds) ShowAdsFullads(entry, index);
    }
  }
  // Drops the records left over from a longer pass.
  stripDrawn.resize(strips_);
  fullDrawn.resize(fulls_);
}

void MaroAds::ShowAdsBtn(GameTovi& gametovi, int index) {
  const engine::Texture2D& picture = gametovi.texture ? *gametovi.texture : *gameImgTmp;
  const GuiRect rect = SizeOf(picture, startx, starty);
  Drawn& drawn = Record(stripDrawn, strips_);
  drawn.package = gametovi.package;
  drawn.rect = rect;
  BeginLayer(kStripLayer, false);
  // The buttons share one window and one label, so the index is what tells them apart for ImGui.
  ImGui::PushID(index);
  const Tap tap = Button("button", rect);
  if (tap.clicked) Open(gametovi);
  Picture(picture, rect);
  ShowHeld(tap, rect);
  ImGui::PopID();
  ImGui::End();
  // With 90-pixel buttons and a gap of 7.5, a strip that starts at 0 puts its second button at
  // 97.5.
  startx += rect.width + space;
}

void MaroAds::ShowAdsFullads(GameTovi& gametovi, int index) {
  const engine::Texture2D& picture = *gametovi.texture;
  const ImVec2 screen = ImGui::GetIO().DisplaySize;
  const auto w = static_cast<float>(picture.width());
  const auto h = static_cast<float>(picture.height());
  const GuiRect rect{(screen.x - w) / 2.0f, (screen.y - h) / 2.0f, w, h};
  // Lines up the right edges of button and picture. On a 1200 by 800 display a 600 by 400 picture
  // lies at 300, 200, and a 67-pixel close button at 600 + 300 - 67 = 833, ending at 900 with the
  // picture.
  const GuiRect close = SizeOf(*gameCloseTmp, w + (screen.x - w) / 2.0f - static_cast<float>(gameCloseTmp->width()), rect.y);
  BeginLayer(kFullLayer, true);
  // Once a pass, as a second veil would darken the screen further.
  if (fulls_ == 0) ImGui::GetWindowDrawList()->AddRectFilled({0.0f, 0.0f}, screen, kVeil);
  Drawn& drawn = Record(fullDrawn, fulls_);
  drawn.package = gametovi.package;
  drawn.rect = rect;
  drawn.close = close;
  ImGui::PushID(index);
  // The close button lies over the picture, and ImGui gives a press to the first of two
  // overlapping items, so it must come before the picture's button.
  const Tap closing = Button("close", close);
  Tap opening;
  if (closing.clicked) {
    // The interval to the next showing counts from here. The picture's button is left out of this
    // pass, so one tap cannot both close the view and open the entry.
    preShowTime = engine::Time::ElapsedTime();
    bShowFullAds = false;
    bSwitchPage = true;
  } else {
    opening = Button("picture", rect);
    if (opening.clicked) Open(gametovi);
  }
  Picture(picture, rect);
  ShowHeld(opening, rect);
  // Drawn after the picture so that it lies on top, the reverse of the order in which the buttons
  // are tested.
  Picture(*gameCloseTmp, close);
  ShowHeld(closing, close);
  ImGui::PopID();
  ImGui::End();
}

void MaroAds::Open(const GameTovi& gametovi) {
  // One field holds either kind of target: text that begins with "http", so "https" too, is an
  // address, and the rest is a package name.
  if (gametovi.package.starts_with("http")) {
    engine::Application::OpenURL(gametovi.package);
  } else {
    U3dCall::OpenDownload(gametovi.package);
  }
}
