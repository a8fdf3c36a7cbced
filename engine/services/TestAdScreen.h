#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/services/AdNetworkTypes.h"

namespace engine {

class GameObject;
class RectTransform;
class Text;

// What the simulated ad network puts on the screen, drawn by the engine's UI on a canvas above
// every screen of the game and kept across scene loads: a full-screen test ad labelled "Test Ad"
// with its close control "btnTestAdClose" (Escape and the gamepad's B work it too) and, for a
// rewarded ad, its countdown; and a strip for each banner on display, labelled as a test ad, that
// a tap opens ("btnTestAdBanner" + the banner's position, as "btnTestAdBannerBottom").
class TestAdScreen {
 public:
  static constexpr int kSortingOrder = 30000;
  // Banner sizes are density-independent pixels of a phone about 360 of them tall in landscape.
  static constexpr float kReferenceUnitsPerDp = 2.0f;
  static constexpr const char* kCloseName = "btnTestAdClose";
  static constexpr const char* kBannerPrefix = "btnTestAdBanner";

  struct FullScreen {
    int object = 0;
    std::string kind;  // what is shown: "Interstitial", "Rewarded" or "Banner" (a tapped banner's page)
    std::string unitId;
    // A rewarded ad's countdown: seconds left, 0 once the reward is earned.
    std::optional<double> rewardIn;
  };
  struct Banner {
    int object = 0;
    std::string unitId;
    AdSize size;
    AdPosition position = AdPosition::Bottom;
  };

  // The controls report the ad object they belong to.
  TestAdScreen(std::function<void(int object)> onClose, std::function<void(int object)> onBannerTap);
  ~TestAdScreen();
  TestAdScreen(const TestAdScreen&) = delete;
  TestAdScreen& operator=(const TestAdScreen&) = delete;

  // Makes the screen show this: builds, updates and removes its parts.
  void Present(const std::optional<FullScreen>& full, const std::vector<Banner>& banners);

 private:
  GameObject* Root();
  void PresentFullScreen(const std::optional<FullScreen>& full);
  void PresentBanners(const std::vector<Banner>& banners);
  GameObject* BuildFullScreen(const FullScreen& full);
  GameObject* BuildBanner(const Banner& banner);

  std::function<void(int)> onClose_;
  std::function<void(int)> onBannerTap_;
  Handle<GameObject> root_;
  Handle<GameObject> full_;
  int fullObject_ = 0;
  Handle<RectTransform> card_;
  Handle<Text> countdown_;
  std::map<int, Handle<GameObject>> banners_;
};

}  // namespace engine
