#pragma once

#include "engine/core/KeptAcrossLoads.h"

// Keeps its object alive across scene loads, one copy per process: a later copy removes itself.
class LoadLevelUnDestroy final : public engine::KeptAcrossLoads<LoadLevelUnDestroy> {};
