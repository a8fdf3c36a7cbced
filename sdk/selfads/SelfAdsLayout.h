#pragma once

namespace ZentuSDK::SelfAds {

// Where a banner sits on its parent.
enum class BannerPosition { TOP = 0, BOTTOM = 1, CENTER = 2 };
enum class BannerSize { Banner = 0, MediumRectangle = 1 };

// Where a widget is pinned on its parent; the stretches span the parent along an edge or wholly.
enum class AnchorPresets {
  TopLeft = 0, TopCenter = 1, TopRight = 2,
  MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
  BottomLeft = 6, BottomCenter = 7, BottomRight = 8,
  BottomStretch = 9,
  VertStretchLeft = 10, VertStretchRight = 11, VertStretchCenter = 12,
  HorStretchTop = 13, HorStretchMiddle = 14, HorStretchBottom = 15,
  StretchAll = 16,
};

}  // namespace ZentuSDK::SelfAds
