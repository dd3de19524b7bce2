#pragma once
// Delayed and repeating work on the main loop, run by the task host AsyncTaskScript.
// Main thread only. Outside play mode there is no host: the calls log a warning and do
// nothing (routine ids come back empty).

#include <functional>

#include "engine/routine/Routine.h"
#include "runtime/AsyncTaskScript.h"

class AsyncTaskUtils {
 public:
  // Runs `task` once, `time` seconds of (scaled) game time from now. Every call is its
  // own; nothing cancels it short of the host going away.
  static engine::RoutineId Invoke(std::function<void()> task, float time);
  // Runs `callback` once per second from the host's next one-second tick after it is
  // taken in. Keep the Delegate to stop it.
  static void StartRepeatingOneOne(AsyncTaskScript::Task callback);
  static void StopRepeatingOneOne(const AsyncTaskScript::Task& callback);
  static engine::RoutineId StartRoutine(engine::Routine routine);
  static engine::Routine InvokeDelay(std::function<void()> task, float time);
};
