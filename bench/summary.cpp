/*
 * Reduces the figures of repeated runs to order statistics and turns them into table cells. An
 * empty input becomes nullopt and then "n/a", so a missing measurement never looks like a measured
 * 0.
 */
#include "summary.h"

#include <algorithm>
#include <cstdio>

namespace zt::bench {

std::optional<Summary> Summarize(std::vector<double> values) {
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  Summary summary;
  summary.count = n;
  summary.min = values.front();
  summary.max = values.back();
  // Needs the sort above: {4, 1, 2, 9} becomes {1, 2, 4, 9}, giving (2 + 4) / 2 = 3.
  summary.median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return summary;
}

std::string Format(const std::optional<double>& value, int decimals) {
  if (!value) return "n/a";
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, *value);
  return text;
}

std::string Format(const std::optional<Summary>& summary, int decimals) {
  if (!summary) return "n/a";
  std::string text = Format(summary->median, decimals);
  if (summary->min != summary->max)
    text += " [" + Format(summary->min, decimals) + "-" + Format(summary->max, decimals) + "]";
  return text;
}

}  // namespace zt::bench
