/*
 * Paints the spinner and switch pictures in code. Each is drawn on the first request and kept in a
 * static, so later callers share the same texture and must not alter it.
 */
#include "content/ads/AdsArt.h"

#include "content/ui/IconPainter.h"
#include "content/ui/UiKit.h"
#include "engine/render/Texture.h"

namespace content::ads {
namespace {

using ui::IconPainter;
namespace style = ui::style;

constexpr int kSpinnerSide = 128;
// Centre, radius and thickness are common to track and arc, which makes the arc lie exactly over
// the track.
constexpr engine::Vector2 kCentre{0.5f, 0.5f};
constexpr float kRingRadius = 0.42f;
constexpr float kRingThickness = 0.1f;

// A pill the size of the switch: twice as wide as high.
std::shared_ptr<engine::Texture2D> Pill(engine::Color color) {
  // Units are picture heights, so the width runs to 2. The shape spans 0.02 to 1.98, and its
  // radius of 0.48 is half its height of 0.96, which gives fully round ends.
  IconPainter p(128, 64);
  p.RoundedRect({0.02f, 0.02f, 1.96f, 0.96f}, 0.48f, color);
  return p.ToTexture();
}

}  // namespace

std::shared_ptr<engine::Texture2D> SpinnerTrack() {
  static const auto texture = [] {
    IconPainter p(kSpinnerSide, kSpinnerSide);
    p.Ring(kCentre, kRingRadius, kRingThickness, {1.0f, 1.0f, 1.0f, 0.16f});
    return p.ToTexture();
  }();
  return texture;
}

std::shared_ptr<engine::Texture2D> SpinnerArc() {
  static const auto texture = [] {
    IconPainter p(kSpinnerSide, kSpinnerSide);
    p.Arc(kCentre, kRingRadius, kRingThickness, 0.0f, 100.0f, style::kAccent);
    return p.ToTexture();
  }();
  return texture;
}

std::shared_ptr<engine::Texture2D> SwitchOn() {
  static const auto texture = Pill(style::kSuccess);
  return texture;
}

std::shared_ptr<engine::Texture2D> SwitchOff() {
  static const auto texture = Pill({0.36f, 0.38f, 0.44f, 1.0f});
  return texture;
}

std::shared_ptr<engine::Texture2D> SwitchKnob() {
  static const auto texture = [] {
    IconPainter p(64, 64);
    p.Circle(kCentre, 0.42f, style::kText);
    return p.ToTexture();
  }();
  return texture;
}

}  // namespace content::ads
