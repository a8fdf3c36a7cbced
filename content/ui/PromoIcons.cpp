#include "content/ui/PromoIcons.h"

#include "content/ui/IconPainter.h"
#include "content/ui/UiKit.h"
#include "engine/render/Texture.h"

namespace content::ui::promo_icons {
namespace {

constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kDisc{0.08f, 0.09f, 0.12f, 0.92f};

}  // namespace

std::shared_ptr<engine::Texture2D> DefaultButton() {
  static const auto t = [] {
    // Twice the size it shows at on a 1280-pixel-wide screen, so the scaling only ever shrinks it.
    IconPainter p(192, 192);
    p.RoundedRect({0.02f, 0.02f, 0.96f, 0.96f}, 0.2f, style::kAccent);
    for (float x : {0.22f, 0.53f}) {
      for (float y : {0.22f, 0.53f}) p.RoundedRect({x, y, 0.25f, 0.25f}, 0.06f, style::kOnAccent);
    }
    return p.ToTexture();
  }();
  return t;
}

std::shared_ptr<engine::Texture2D> Close() {
  static const auto t = [] {
    // 45 × 46, as the overlay sizes it, at three times over.
    IconPainter p(135, 138);
    const engine::Vector2 c{0.5f, 0.5f};
    p.Circle(c, 0.46f, kDisc);
    p.Ring(c, 0.43f, 0.05f, kWhite);
    p.Line({0.32f, 0.32f}, {0.68f, 0.68f}, 0.09f, kWhite);
    p.Line({0.32f, 0.68f}, {0.68f, 0.32f}, 0.09f, kWhite);
    return p.ToTexture();
  }();
  return t;
}

}  // namespace content::ui::promo_icons
