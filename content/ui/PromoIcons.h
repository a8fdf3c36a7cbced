#pragma once

#include <memory>

namespace engine {
class Texture2D;
}

// The promotion overlay's own pictures, painted by code once per process.
namespace content::ui::promo_icons {

// The button of a promoted app whose picture has not come: four tiles, "more games", on the accent.
std::shared_ptr<engine::Texture2D> DefaultButton();
// The full-screen picture's close button: a cross on a dark disc.
std::shared_ptr<engine::Texture2D> Close();

}  // namespace content::ui::promo_icons
