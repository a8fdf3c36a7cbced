#pragma once

#include "sdk/core/EnumNames.h"

namespace ZentuSDK::SelfAds {

// Where a banner sits on its parent.
#define ZENTU_VALUES(X) X(TOP, 0) X(BOTTOM, 1) X(CENTER, 2)
ZENTU_DEFINE_ENUM(BannerPosition, ZENTU_VALUES)
#undef ZENTU_VALUES

#define ZENTU_VALUES(X) X(Banner, 0) X(MediumRectangle, 1)
ZENTU_DEFINE_ENUM(BannerSize, ZENTU_VALUES)
#undef ZENTU_VALUES

// Where a widget is pinned on its parent; the stretches span the parent along an edge or wholly.
#define ZENTU_VALUES(X)                                                                     \
  X(TopLeft, 0) X(TopCenter, 1) X(TopRight, 2) X(MiddleLeft, 3) X(MiddleCenter, 4)          \
  X(MiddleRight, 5) X(BottomLeft, 6) X(BottomCenter, 7) X(BottomRight, 8) X(BottomStretch, 9) \
  X(VertStretchLeft, 10) X(VertStretchRight, 11) X(VertStretchCenter, 12) X(HorStretchTop, 13) \
  X(HorStretchMiddle, 14) X(HorStretchBottom, 15) X(StretchAll, 16)
ZENTU_DEFINE_ENUM(AnchorPresets, ZENTU_VALUES)
#undef ZENTU_VALUES

}  // namespace ZentuSDK::SelfAds
