#pragma once

#include "sdk/selfads/SelfAdsLayout.h"

namespace engine {
class RectTransform;
}

namespace ZentuSDK::SelfAds {

class RectTransformExtensions {
 public:
  // Places `source` by a preset: its anchored position becomes (offsetX, offsetY), then its anchors
  // those of the preset (BottomStretch keeps them). The pivot stays as it is.
  static void SetAnchor(engine::RectTransform& source, AnchorPresets allign, int offsetX = 0, int offsetY = 0);
};

}  // namespace ZentuSDK::SelfAds
