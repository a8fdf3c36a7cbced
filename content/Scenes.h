#pragma once

namespace content {

// Registers every scene of the game in build order ("Garage" is build index 0), and the templates
// and pictures they show.
void RegisterScenes();

}  // namespace content
