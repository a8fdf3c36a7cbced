#pragma once

// A lane of the road, counted from the left: the lane of a spawn point and of a traffic car.
enum class Way { One = 0, Two = 1, Three = 2, Foure = 3 };

inline constexpr int kWayCount = 4;
