#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace bench {

// The value a share `p` (0 to 1) of the samples lie at or below, nearest rank; 0 with no samples.
inline double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5)];
}

}  // namespace bench
