#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips what is below it in the tree to its own rectangle, for drawing and for pointers (a
// scrolling list).
class RectMask2D final : public Component {};

}  // namespace engine
