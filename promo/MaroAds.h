#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneInstance.h"
#include "engine/core/Vector2.h"
#include "promo/GameTovi.h"

namespace engine {
class Texture2D;
}

// The promotion overlay, drawn with the engine's immediate-mode interface (Dear ImGui) over the
// game's screens: a strip of picture buttons where the list puts it for the game's phase, and now
// and then a full-screen picture with a close button, paced by the list. At creation it loads the
// cached list and its pictures, then asks the promotion server for a fresh one. Sizes follow the
// screen's width, 800 pixels being the reference. A tap opens the entry: its store page, or a web
// address in the browser.
class MaroAds final : public engine::Component {
 public:
  // Positions and sizes below are of an 800-pixel-wide screen.
  static constexpr float kReferenceWidth = 800.0f;
  static constexpr float kButtonSize = 60.0f;
  static constexpr float kCloseWidth = 45.0f;
  static constexpr float kCloseHeight = 46.0f;
  static constexpr float kStripGap = 5.0f;

  // A rectangle in screen pixels from the top left, as the immediate-mode interface counts.
  struct GuiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    bool operator==(const GuiRect&) const = default;
  };
  // What a pass drew of an entry.
  struct Drawn {
    std::string package;
    GuiRect rect;   // the button, or the full-screen picture
    GuiRect close;  // the full-screen picture's close button
  };

  // The overlay: the last to wake, while it lives.
  static MaroAds* maroAds() { return engine::SceneInstance<MaroAds>::Get(); }
  // Screen width ÷ 800, for both axes: at creation, and again when the width changes.
  static inline float xScale = 1.0f;
  static inline float yScale = 1.0f;

  // Set in the scene: the picture of an entry without its own, and the close button's.
  std::shared_ptr<engine::Texture2D> gameImg;
  std::shared_ptr<engine::Texture2D> gameClose;
  // The two at their size on this screen.
  std::shared_ptr<engine::Texture2D> gameImgTmp;
  std::shared_ptr<engine::Texture2D> gameCloseTmp;

  // Where the next strip button goes, and the gap after it.
  float startx = 20.0f;
  float starty = 10.0f;
  float space = 10.0f;
  bool bSwitchPage = true;    // a full-screen showing may start
  double preShowTime = 0.0;   // game time of the last full-screen opening or closing
  bool bShowFullAds = false;  // the full-screen view is open

  // The last pass's strip buttons and full-screen pictures, in list order.
  std::vector<Drawn> stripDrawn;
  std::vector<Drawn> fullDrawn;

  // Downloads every entry's picture, or one entry's, into its file in the SDK file folder.
  void DownloadImg();
  void DownloadImg(const GameTovi& gametovi);
  // One pass of the immediate-mode interface: the strip, and the full-screen view when its time
  // has come. Runs inside the interface's frame.
  void OnGUI();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowAdsBtn(GameTovi& gametovi, int index);
  void ShowAdsFullads(GameTovi& gametovi, int index);
  // Its store page, or its web address in the browser.
  static void Open(const GameTovi& gametovi);
  // Scales the pictures, the default ones and the list's, to the screen's width.
  void FitToScreen();
  // The scene's picture at its size here, or a white square when the scene gave none.
  static std::shared_ptr<engine::Texture2D> Scaled(const std::shared_ptr<engine::Texture2D>& picture, float width,
                                                   float height);

  int immediate_ = 0;
  int fittedWidth_ = 0;
  // Records of the pass under way.
  size_t strips_ = 0;
  size_t fulls_ = 0;
};
