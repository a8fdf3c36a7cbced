#pragma once

#include <memory>
#include <string_view>

#include "sdk/selfads/SelfAd.h"

namespace engine {
class Image;
}

namespace ZentuSDK::SelfAds {

// Puts a self-ad's picture into a UI image slot.
class SelfAdPicture {
 public:
  // The slot shows `picture`; with none it shows nothing (rather than a plain rectangle). A null
  // slot is left alone.
  static void Show(engine::Image* slot, const std::shared_ptr<engine::Sprite>& picture);
  // The ad's icon, else the default icon; nothing without an ad.
  static void ShowIcon(engine::Image* slot, const SelfAdRef& ad);
  // The ad's large picture, else the fallback; nothing without an ad.
  static void ShowImage(engine::Image* slot, const SelfAdRef& ad, std::string_view fallback);
};

}  // namespace ZentuSDK::SelfAds
