#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Template.h"

namespace content {

// The player's vehicles by car id (0 to 10; car 6 is a motorbike), built once.
const std::vector<std::shared_ptr<const engine::Template>>& PlayerCars();
// Their names as the garage shows them, by car id.
std::vector<std::string> PlayerCarNames();
// The ghost of the best run: one translucent look of each vehicle, by car id, drawn only.
void BuildGhostCar();

}  // namespace content
