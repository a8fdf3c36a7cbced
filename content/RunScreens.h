#pragma once

class InputSystem;

namespace content {

// The screens of a road scene, laid out for a phone held in landscape: the HUD (read-outs along
// the top, the driving controls of the three control schemes for both thumbs), the countdown, the
// pause and game-over screens and the loading overlay. Returns the input component, which switches
// the HUD's control groups.
InputSystem* BuildRunScreens();

}  // namespace content
