#pragma once
// Runs a program many times with different arguments, a number of processes at a time,
// and hands back what each printed. Processes, not threads: each run is a whole game with
// the engine's process-wide state to itself. Arguments go to the program as they are
// (posix_spawn, no shell).

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct WorkerResult {
  int exitCode = -1;  // the exit status, or 128 + the signal that ended it
  std::string out;
  std::string err;  // the last few kilobytes of standard error
};

class WorkerPool {
 public:
  WorkerPool(std::filesystem::path program, int processes);

  // Runs every argument list, at most `processes` at once. `done` gets each finished run's
  // index and result on this thread, in the order they finish; returning false starts no
  // new runs and ends the running ones. `tick` is called about four times a second.
  // Returns false when a run could not be started (its result then holds why in `err`).
  bool Run(const std::vector<std::vector<std::string>>& runs,
           const std::function<bool(size_t, const WorkerResult&)>& done, const std::function<void()>& tick = nullptr);

  static int DefaultProcesses();

 private:
  std::filesystem::path _program;
  int _processes;
};
