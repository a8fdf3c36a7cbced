#pragma once

namespace content {

// Registers the road scenes "Play0" and "Play1", one per map.
void RegisterRoadScenes();

}  // namespace content
