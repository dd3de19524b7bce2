/*
 * Forwards each call to the scene's AsyncTaskScript, which runs the coroutines and holds the
 * repeating callbacks; nothing is stored here.
 */
#include "runtime/AsyncTaskUtils.h"

#include "engine/log/Log.h"

namespace {
AsyncTaskScript* HostOrWarn(const char* what) {
  AsyncTaskScript* host = AsyncTaskScript::Instance();
  if (!host) engine::Log::Warning(std::string("[AsyncTaskUtils] ") + what + " outside play mode: dropped");
  return host;
}
}  // namespace

engine::RoutineId AsyncTaskUtils::Invoke(std::function<void()> task, float time) {
  AsyncTaskScript* host = HostOrWarn("Invoke");
  if (!host) return {};
  return host->StartCoroutine(InvokeDelay(std::move(task), time));
}

void AsyncTaskUtils::StartRepeatingOneOne(AsyncTaskScript::Task callback) {
  if (AsyncTaskScript* host = HostOrWarn("StartRepeatingOneOne")) host->StartRepeating(std::move(callback));
}

void AsyncTaskUtils::StopRepeatingOneOne(const AsyncTaskScript::Task& callback) {
  // No warning, unlike the starting calls: without a host nothing is repeating, so there is
  // nothing to stop.
  if (AsyncTaskScript* host = AsyncTaskScript::Instance()) host->EndRepeating(callback);
}

engine::RoutineId AsyncTaskUtils::StartRoutine(engine::Routine routine) {
  AsyncTaskScript* host = HostOrWarn("StartRoutine");
  if (!host) return {};
  return host->StartCoroutine(std::move(routine));
}

// Both parameters are taken by value because they must live in the coroutine frame until the wait
// ends, long after the caller has returned.
engine::Routine AsyncTaskUtils::InvokeDelay(std::function<void()> task, float time) {
  co_await engine::Wait{time};
  // Calling an empty std::function would throw, so an empty task just waits and ends.
  if (task) task();
}
