#pragma once

#include <memory>

namespace engine {
class Texture2D;
}

// The pictures of the SDK's loading overlay and consent dialogs, drawn by code in the game's flat
// style.
namespace content::ads {

// The loading spinner's track: a faint full ring.
std::shared_ptr<engine::Texture2D> SpinnerTrack();
// The part of the ring that turns.
std::shared_ptr<engine::Texture2D> SpinnerArc();
// The switch's background, on and off, and its knob.
std::shared_ptr<engine::Texture2D> SwitchOn();
std::shared_ptr<engine::Texture2D> SwitchOff();
std::shared_ptr<engine::Texture2D> SwitchKnob();

}  // namespace content::ads
