/*
 * Runs coroutines and delayed calls on game time, both from Tick. Resume publishes the task in
 * g_running, so an awaitable reached inside the coroutine writes its wake time, frame and
 * predicate into that task, and a later Tick reads them to decide whether to resume it. Cancelling
 * only marks an entry, and Tick removes the marked ones after walking each list, so a callback may
 * stop or start others, or stop itself, during the walk.
 */
#include "engine/routine/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/services/Services.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
// The routine being resumed on this thread, for the awaitables it reaches.
thread_local RoutineTask* g_running = nullptr;
// Game time is a float sum of frame steps; allow for its rounding when a wait is due.
constexpr float kTimeSlack = 1e-4f;

bool Alive(ObjectHandle owner) { return owner.index == 0 || owner.IsValid(); }
}  // namespace

// Control passes straight to the awaiting routine, or back to Resume when there is none. With A
// awaiting B the stack is [A, B]; B ends, is popped, and A continues within the same resume. The
// finished frame stays suspended here, so its stored error can still be read.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  RoutineTask* task = g_running;
  if (task && !task->stack.empty() && task->stack.back() == h) task->stack.pop_back();
  if (h.promise().continuation) return h.promise().continuation;
  if (task) task->finished = true;
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> awaiting) noexcept {
  _h.promise().continuation = awaiting;
  if (g_running) g_running->stack.push_back(_h);
  return _h;
}

// An error of the inner routine surfaces at the co_await, where the outer one may catch it;
// uncaught, it climbs to the root and Resume logs it.
void Routine::await_resume() {
  if (_h && _h.promise().error) std::rethrow_exception(_h.promise().error);
}

void Wait::await_suspend(std::coroutine_handle<>) const noexcept {
  if (RoutineTask* t = Scheduler::Running()) {
    t->wakeTime = Time::time() + std::max(0.0f, seconds);
    // The next frame at the earliest, so a wait of 0 cannot end in the frame it began.
    t->wakeFrame = Time::frameCount() + 1;
    t->until = nullptr;
  }
}

void NextFrame::await_suspend(std::coroutine_handle<>) const noexcept {
  if (RoutineTask* t = Scheduler::Running()) {
    t->wakeTime = Time::time();
    t->wakeFrame = Time::frameCount() + 1;
    t->until = nullptr;
  }
}

void WaitUntil::await_suspend(std::coroutine_handle<>) const noexcept {
  if (RoutineTask* t = Scheduler::Running()) {
    t->wakeTime = Time::time();
    t->wakeFrame = Time::frameCount() + 1;
    t->until = predicate;
  }
}

Scheduler::Scheduler(Scene& scene) : _scene(scene) {
  scene.AddObserver(this);
  scene.services().Set<Scheduler>(this);
}

Scheduler::~Scheduler() {
  _scene.RemoveObserver(this);
  // Destroys the coroutine frames while the scheduler can still be found, as destructors of their
  // locals may run here.
  _tasks.clear();
  _scene.services().Unset<Scheduler>(this);
}

Scheduler* Scheduler::Current() {
  Services* services = Services::Current();
  return services ? services->Find<Scheduler>() : nullptr;
}
RoutineTask* Scheduler::Running() { return g_running; }

RoutineId Scheduler::Start(ObjectHandle owner, const void* component, Routine routine) {
  if (routine.done()) return {};
  auto task = std::make_unique<RoutineTask>();
  task->id = RoutineId{_nextId++};
  task->owner = owner;
  task->component = component;
  // Taken before the move below empties `routine`.
  task->stack.push_back(routine.handle());
  task->root = std::move(routine);
  RoutineTask& ref = *task;
  _tasks.push_back(std::move(task));
  Resume(ref);
  return ref.id;
}

void Scheduler::Resume(RoutineTask& task) {
  // A routine may start another while it runs, so the outer task is put back afterwards.
  RoutineTask* previous = g_running;
  g_running = &task;
  task.stack.back().resume();
  g_running = previous;
  if (task.root.done()) {
    task.finished = true;
    if (auto err = task.root.handle().promise().error) {
      try {
        std::rethrow_exception(err);
      } catch (const std::exception& e) {
        Log::Error(std::string("[Routine] ") + e.what());
      } catch (...) {
        Log::Error("[Routine] unknown error");
      }
    }
  }
}

void Scheduler::Stop(RoutineId id) {
  for (auto& t : _tasks)
    if (t->id == id) t->cancelled = true;
}

void Scheduler::StopAll(ObjectHandle owner, const void* component) {
  for (auto& t : _tasks)
    if (t->owner == owner && (!component || t->component == component)) t->cancelled = true;
}

bool Scheduler::IsRunning(RoutineId id) const {
  for (auto& t : _tasks)
    if (t->id == id) return !t->finished && !t->cancelled;
  return false;
}

void Scheduler::Invoke(ObjectHandle owner, const void* component, std::string name, std::function<void()> call,
                       float delay, float rate) {
  _invokes.push_back(
      {owner, component, std::move(name), std::move(call), Time::time() + std::max(0.0f, delay), rate, _invokeOrder++});
}

void Scheduler::CancelInvoke(ObjectHandle owner, const void* component, const std::string* name) {
  for (auto& e : _invokes)
    if (e.owner == owner && e.component == component && (!name || e.name == *name)) e.cancelled = true;
}

bool Scheduler::IsInvoking(ObjectHandle owner, const void* component, const std::string& name) const {
  for (auto& e : _invokes)
    if (!e.cancelled && e.owner == owner && e.component == component && e.name == name) return true;
  return false;
}

void Scheduler::Tick() {
  const float now = Time::time() + kTimeSlack;
  // Delayed calls first, in order of due time; a call may schedule or cancel others.
  std::vector<size_t> due;
  for (size_t i = 0; i < _invokes.size(); ++i)
    if (!_invokes[i].cancelled && _invokes[i].due <= now) due.push_back(i);
  std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
    return _invokes[a].due != _invokes[b].due ? _invokes[a].due < _invokes[b].due
                                              : _invokes[a].order < _invokes[b].order;
  });
  std::vector<uint64_t> dueOrders;
  for (size_t i : due) dueOrders.push_back(_invokes[i].order);
  // Each entry is looked up again by its order number, since a call may append to _invokes and
  // move its elements. Calls added meanwhile wait for the next Tick.
  for (uint64_t order : dueOrders) {
    auto it = std::find_if(_invokes.begin(), _invokes.end(), [&](auto& e) { return e.order == order; });
    if (it == _invokes.end() || it->cancelled) continue;
    if (!Alive(it->owner)) {
      it->cancelled = true;
      continue;
    }
    auto call = it->call;
    if (it->rate >= 0) {
      // Counts from the due time, not from now, so the rhythm does not drift: due 1.0 at rate 0.5,
      // run at 1.6, becomes 1.5 and runs again next Tick.
      it->due += std::max(it->rate, 0.0001f);
    } else {
      it->cancelled = true;
    }
    call();
  }
  std::erase_if(_invokes, [](auto& e) { return e.cancelled || !Alive(e.owner); });

  // Indexed because a resumed routine may append tasks; one started here is reached too, but the
  // wakeFrame set by its wait holds it until the next frame.
  for (size_t i = 0; i < _tasks.size(); ++i) {
    RoutineTask& t = *_tasks[i];
    if (t.finished || t.cancelled) continue;
    if (!Alive(t.owner)) {
      t.cancelled = true;
      continue;
    }
    if (Time::frameCount() < t.wakeFrame || Time::time() + kTimeSlack < t.wakeTime) continue;
    if (t.until && !t.until()) continue;
    Resume(t);
  }
  Cull();
}

void Scheduler::Cull() {
  std::erase_if(_tasks, [](auto& t) { return t->finished || t->cancelled; });
}

// Delayed calls stay scheduled through deactivation; only destruction cancels them.
void Scheduler::OnObjectDeactivated(GameObject& object) {
  for (auto& t : _tasks)
    if (t->owner == object.handle()) t->cancelled = true;
}

void Scheduler::OnObjectDestroyed(GameObject& object) {
  for (auto& t : _tasks)
    if (t->owner == object.handle()) t->cancelled = true;
  for (auto& e : _invokes)
    if (e.owner == object.handle()) e.cancelled = true;
}

}  // namespace engine
