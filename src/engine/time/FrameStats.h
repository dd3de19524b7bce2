#pragma once
// How a windowed run kept time: the intervals between frame starts (as a histogram in
// half milliseconds, so it stays small however long the run) and the CPU the whole
// process used meanwhile. Engine::Run logs its summary when the loop ends.

#include <array>
#include <cstdint>
#include <ctime>
#include <string>

namespace engine {

class FrameStats {
 public:
  static constexpr double kBinSeconds = 0.0005;
  static constexpr int kBins = 500;  // the last bin takes everything from 250 ms up

  FrameStats() : _cpuStart(std::clock()) {}
  void Add(double interval);

  int64_t frames() const { return _count; }
  // The interval that `fraction` of all intervals do not exceed (to half a millisecond).
  double Percentile(double fraction) const;
  double max() const { return _max; }
  double FractionOver(double seconds) const;
  double cpuSeconds() const { return static_cast<double>(std::clock() - _cpuStart) / CLOCKS_PER_SEC; }
  // "frames 600, interval p50 33.5 ms, p99 34.0 ms, max 36.1 ms, 0.5 % over 34 ms, CPU 4.2 ms a frame"
  std::string Summary(double lateSeconds) const;

 private:
  std::array<int64_t, kBins> _bins{};
  int64_t _count = 0;
  double _max = 0;
  std::clock_t _cpuStart;
};

}  // namespace engine
