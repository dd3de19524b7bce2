/*
 * Sorts frame intervals into bins of equal width and answers percentile and lateness questions
 * from the counts, so those answers are good to one bin rather than exact. The longest interval is
 * kept exactly and tightens the percentile.
 */
#include "engine/time/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

void FrameStats::Add(double interval) {
  if (interval < 0) interval = 0;
  const int bin = std::min(kBins - 1, static_cast<int>(interval / kBinSeconds));
  ++_bins[static_cast<size_t>(bin)];
  ++_count;
  _max = std::max(_max, interval);
}

double FrameStats::Percentile(double fraction) const {
  if (_count == 0) return 0;
  const auto wanted = static_cast<int64_t>(std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(_count)));
  int64_t seen = 0;
  for (int i = 0; i < kBins; ++i) {
    seen += _bins[static_cast<size_t>(i)];
    // The answer is the upper edge of the bin where the count is reached, capped by the longest
    // interval. With three frames of 33.7 ms and a fraction of 0.5, wanted is 2, bin 67 ends at
    // 34.0 ms and the cap gives 33.7. The last bin has no upper edge, hence _max.
    if (seen >= std::max<int64_t>(wanted, 1)) return i == kBins - 1 ? _max : std::min(_max, (i + 1) * kBinSeconds);
  }
  return _max;
}

double FrameStats::FractionOver(double seconds) const {
  if (_count == 0) return 0;
  int64_t over = 0;
  // Bins wholly above the bound; the bin holding it counts as under.
  for (int i = static_cast<int>(seconds / kBinSeconds) + 1; i < kBins; ++i) over += _bins[static_cast<size_t>(i)];
  return static_cast<double>(over) / static_cast<double>(_count);
}

std::string FrameStats::Summary(double lateSeconds) const {
  char line[200];
  std::snprintf(
      line, sizeof line,
      "frames %lld, interval p50 %.1f ms, p99 %.1f ms, max %.1f ms, %.1f %% over %.0f ms, CPU %.2f ms a frame",
      static_cast<long long>(_count), Percentile(0.5) * 1000, Percentile(0.99) * 1000, _max * 1000,
      FractionOver(lateSeconds) * 100, lateSeconds * 1000,
      _count ? cpuSeconds() * 1000 / static_cast<double>(_count) : 0.0);
  return line;
}

}  // namespace engine
