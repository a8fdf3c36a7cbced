#pragma once

// Counts the allocations through operator new made while armed: the render tests replace the
// global operator new and delete to show that a steady frame makes none.
struct Allocations {
  static inline bool armed = false;
  static inline long count = 0;
};
