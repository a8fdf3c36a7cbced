/*
 * Turns a named preset into the two anchor corners that tie a rectangle to its parent, given as
 * fractions of the parent's width and height from the lower left. Equal corners pin it to a point;
 * corners that differ along an axis make it stretch along that axis.
 */
#include "sdk/selfads/RectTransformExtensions.h"

#include "engine/ui/RectTransform.h"

namespace ZentuSDK::SelfAds {

void RectTransformExtensions::SetAnchor(engine::RectTransform& source, AnchorPresets allign, int offsetX, int offsetY) {
  source.anchoredPosition = {static_cast<float>(offsetX), static_cast<float>(offsetY)};
  // The order is minimum x, minimum y, maximum x, maximum y, with y growing upwards: 0, 1, 0, 1 is
  // the top left corner.
  const auto anchors = [&source](float minX, float minY, float maxX, float maxY) {
    source.SetAnchors({minX, minY}, {maxX, maxY});
  };
  switch (allign) {
    case AnchorPresets::TopLeft: anchors(0.0f, 1.0f, 0.0f, 1.0f); break;
    case AnchorPresets::TopCenter: anchors(0.5f, 1.0f, 0.5f, 1.0f); break;
    case AnchorPresets::TopRight: anchors(1.0f, 1.0f, 1.0f, 1.0f); break;
    case AnchorPresets::MiddleLeft: anchors(0.0f, 0.5f, 0.0f, 0.5f); break;
    case AnchorPresets::MiddleCenter: anchors(0.5f, 0.5f, 0.5f, 0.5f); break;
    case AnchorPresets::MiddleRight: anchors(1.0f, 0.5f, 1.0f, 0.5f); break;
    case AnchorPresets::BottomLeft: anchors(0.0f, 0.0f, 0.0f, 0.0f); break;
    case AnchorPresets::BottomCenter: anchors(0.5f, 0.0f, 0.5f, 0.0f); break;
    case AnchorPresets::BottomRight: anchors(1.0f, 0.0f, 1.0f, 0.0f); break;
    case AnchorPresets::BottomStretch: break;
    // The corners (0, 0) and (0, 1) share their x but span the full height, which is the left edge
    // from bottom to top.
    case AnchorPresets::VertStretchLeft: anchors(0.0f, 0.0f, 0.0f, 1.0f); break;
    case AnchorPresets::VertStretchRight: anchors(1.0f, 0.0f, 1.0f, 1.0f); break;
    case AnchorPresets::VertStretchCenter: anchors(0.5f, 0.0f, 0.5f, 1.0f); break;
    case AnchorPresets::HorStretchTop: anchors(0.0f, 1.0f, 1.0f, 1.0f); break;
    case AnchorPresets::HorStretchMiddle: anchors(0.0f, 0.5f, 1.0f, 0.5f); break;
    case AnchorPresets::HorStretchBottom: anchors(0.0f, 0.0f, 1.0f, 0.0f); break;
    case AnchorPresets::StretchAll: anchors(0.0f, 0.0f, 1.0f, 1.0f); break;
  }
}

}  // namespace ZentuSDK::SelfAds
