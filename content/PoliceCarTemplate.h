#pragma once

namespace content {

// Registers the built-in resource "PoliceCar": the chaser that a road scene creates when it has
// none of its own.
void RegisterPoliceCar();

}  // namespace content
