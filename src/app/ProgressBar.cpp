/*
 * Builds a progress line and writes it to a stream, in place on a terminal and as sparse separate
 * lines elsewhere. Update drops calls that come too soon and passes the others to Draw, which has
 * Line format the text from the time since construction; Finish bypasses that throttle.
 */
#include "app/ProgressBar.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kWidth = 20;
}

ProgressBar::ProgressBar(std::FILE* out, int total, std::string unit)
    : _out(out),
      _total(std::max(total, 0)),
      _unit(std::move(unit)),
      _terminal(::isatty(::fileno(out)) == 1),
      _start(std::chrono::steady_clock::now()) {}

std::string ProgressBar::Line(int done, int total, double elapsedSeconds, const std::string& unit) {
  // A total of zero counts as complete, and the clamp keeps the fill inside the bar when done
  // exceeds total.
  const double share = total > 0 ? std::clamp(static_cast<double>(done) / total, 0.0, 1.0) : 1.0;
  const int filled = static_cast<int>(std::floor(share * kWidth));
  std::string bar(kWidth + 2, '.');
  bar.front() = '[';
  bar.back() = ']';
  for (int i = 0; i < filled; ++i) bar[static_cast<size_t>(i) + 1] = '#';
  std::string line = fmt::format("{}  {}/{} {}", bar, done, total, unit);
  // Without progress or elapsed time there is no rate to divide by below.
  if (done <= 0 || elapsedSeconds <= 0) return line;
  const double rate = done / elapsedSeconds;
  line += fmt::format("   {:.1f} {}/s", rate, unit);
  if (done < total) {
    // After 8.8 seconds, 37 of 100 gives about 4.2 per second, and the remaining 63 round up to 15
    // seconds.
    const int left = static_cast<int>(std::ceil((total - done) / rate));
    line += fmt::format("   about {}:{:02d} left", left / 60, left % 60);
  } else {
    const int took = static_cast<int>(std::lround(elapsedSeconds));
    line += fmt::format("   took {}:{:02d}", took / 60, took % 60);
  }
  return line;
}

void ProgressBar::Update(int done) {
  const auto now = std::chrono::steady_clock::now();
  if (_terminal) {
    if (now - _drawn < std::chrono::milliseconds(100)) return;
  } else {
    const int tenth = _total > 0 ? done * 10 / _total : 10;
    // The full count is left to Finish, so a log does not get that line twice.
    if (tenth == _lastTenth || done >= _total) return;
    _lastTenth = tenth;
  }
  _drawn = now;
  Draw(done, false);
}

void ProgressBar::Finish(int done) { Draw(done, true); }

void ProgressBar::Draw(int done, bool last) {
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
  const std::string line = Line(done, _total, elapsed, _unit);
  if (_terminal) {
    // The escape sequence clears what a longer previous line left behind.
    std::fprintf(_out, "\r%s\033[K%s", line.c_str(), last ? "\n" : "");
  } else {
    std::fprintf(_out, "%s\n", line.c_str());
  }
  std::fflush(_out);
}
