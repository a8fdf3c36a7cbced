#pragma once

namespace content {

// Registers the first scene, "Garage", which holds the game context.
void RegisterGarageScene();

}  // namespace content
