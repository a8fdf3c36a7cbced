#pragma once

namespace engine {

// Sends Bullet's memory through lists of freed blocks by size, so that a world whose objects come
// and go (pooled cars, recycled road) settles into using the same blocks over and over, with no
// heap traffic. Blocks are never given back while the process runs. It must be in place before
// Bullet allocates anything, and then stay: the physics library sets it up before main.
void UseRecyclingBulletMemory();

}  // namespace engine
