#pragma once
// A progress line on standard error for long tool runs:
//   [##########..........]  37/100 games   4.2 games/s   about 0:15 left
// On a terminal it redraws in place; into a file or pipe it writes a line at every tenth
// of the way, so a log stays short.

#include <chrono>
#include <cstdio>
#include <string>

class ProgressBar {
 public:
  ProgressBar(std::FILE* out, int total, std::string unit);

  // Shows `done` of the total; on a terminal at most ten times a second.
  void Update(int done);
  // The final line, always drawn, ending the line.
  void Finish(int done);

  static std::string Line(int done, int total, double elapsedSeconds, const std::string& unit);

 private:
  void Draw(int done, bool last);

  std::FILE* _out;
  int _total;
  std::string _unit;
  bool _terminal;
  int _lastTenth = -1;
  std::chrono::steady_clock::time_point _start;
  std::chrono::steady_clock::time_point _drawn;
};
