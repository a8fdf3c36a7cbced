#pragma once

#include "engine/core/KeptAcrossLoads.h"

// Keeps the promotion overlay's node alive across scene loads, one copy per run: the copy a
// later load of its scene brings removes itself, with what it carries.
class LoadLevelUnDestroyMaro final : public engine::KeptAcrossLoads<LoadLevelUnDestroyMaro> {};
