// Median, minimum and maximum of a set of measurements over the runs.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zt::bench {

struct Summary {
  double median = 0;
  double min = 0;
  double max = 0;
  std::size_t count = 0;
};

// Nothing when there are no values (nothing was measured).
std::optional<Summary> Summarize(std::vector<double> values);

// "1.23 [1.10-1.50]", only the median when all values agree, "n/a" for nothing.
std::string Format(const std::optional<Summary>& summary, int decimals);
std::string Format(const std::optional<double>& value, int decimals);

}  // namespace zt::bench
