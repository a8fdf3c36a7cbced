#pragma once

// This program's build: a hash of every source of the game and of how it was compiled, written at
// build time (BuildId.cmake).
extern const char kLuBuildId[];
