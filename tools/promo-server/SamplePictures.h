#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The development server's sample pictures, drawn by code in the game's flat style: buttons of
// 64 × 64 pixels for the strip and a 400 × 240 full-screen picture (sizes at an 800-pixel-wide
// screen, which the client scales to its own).
namespace promo_server {

// The names it draws.
std::vector<std::string> SamplePictureNames();
// The PNG file of that name; none for a name it does not draw.
std::optional<std::string> SamplePicture(std::string_view name);

}  // namespace promo_server
