#pragma once

#include <memory>

namespace engine {
class Texture2D;
}

// The pictures of self-promotion, drawn by code in the game's flat style.
namespace content::selfads {

// Registers the icons and large pictures of the local catalogue's games, and the fallbacks
// "DefaultIcon", "DefaultImage1" and "DefaultImage2", as sprites under "SelfAds/Image/". Each is
// painted when first shown.
void RegisterSelfAdsArt();

// A full ring, for the count-down's fill and its track.
std::shared_ptr<engine::Texture2D> CountDownRing();

}  // namespace content::selfads
