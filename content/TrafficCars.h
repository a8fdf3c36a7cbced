#pragma once

#include <memory>
#include <vector>

#include "engine/core/Template.h"

namespace content {

// The traffic-car templates of the pool (two copies each reach the run's cap of 15), built once.
const std::vector<std::shared_ptr<const engine::Template>>& TrafficCars();

}  // namespace content
