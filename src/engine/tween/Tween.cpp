/*
 * Runs timed changes of object properties and plain values. A tween is a State owned by
 * TweenManager; callers hold a TweenHandle that looks it up by id on each call, so a handle to a
 * finished tween does nothing. Update takes tweens through delay, start, looping and easing, while
 * the driver's start and apply callbacks read and write the value. Ending a tween marks it dead,
 * and the sweep at the end of Update frees it. Tweens builds the drivers, and Sequence chains
 * steps through completion callbacks.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/services/Services.h"

namespace engine {
namespace {
// Looks in the manager in use on the calling thread; an id of 0 finds nothing.
TweenManager::State* FindState(uint64_t id) {
  TweenManager* manager = TweenManager::Current();
  return manager && id ? manager->Find(id) : nullptr;
}

ObjectHandle HandleOf(GameObject* o) { return o ? o->handle() : ObjectHandle{}; }
}  // namespace

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto* s = FindState(_id)) s->ease = ease;
  return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (auto* s = FindState(_id)) s->delay = std::max(0.0f, seconds);
  return *this;
}
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  if (auto* s = FindState(_id)) {
    // Any negative count becomes -1, which loops without end; 0 becomes a single run.
    s->loops = loops < 0 ? -1 : std::max(1, loops);
    s->loopType = type;
  }
  return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (auto* s = FindState(_id)) s->onComplete = std::move(callback);
  return *this;
}
TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
  if (auto* s = FindState(_id)) s->onUpdate = std::move(callback);
  return *this;
}
void TweenHandle::Pause() {
  if (auto* s = FindState(_id)) s->paused = true;
}
void TweenHandle::Play() {
  if (auto* s = FindState(_id)) s->paused = false;
}
void TweenHandle::Kill(bool complete) {
  auto* s = FindState(_id);
  if (!s) return;
  if (complete) {
    // A tween still in its delay has not read its start value yet, so start has to run before
    // apply can write a meaningful end value.
    if (!s->started) {
      s->started = true;
      if (s->driver.start) s->driver.start();
    }
    // An even number of yoyo runs finishes where it began: 2 loops end at 0, 3 loops at 1. An
    // endless tween is completed at 1.
    bool endsAtStart = s->loopType == LoopType::Yoyo && s->loops > 0 && s->loops % 2 == 0;
    if (s->driver.apply) s->driver.apply(Evaluate(s->ease, endsAtStart ? 0.0f : 1.0f));
    TweenManager::Current()->Complete(*s);
  } else {
    s->dead = true;
  }
}
bool TweenHandle::IsActive() const { return FindState(_id) != nullptr; }
bool TweenHandle::IsPlaying() const {
  auto* s = FindState(_id);
  return s && !s->paused;
}

TweenManager::TweenManager(Scene& scene) : _scene(scene) {
  scene.AddObserver(this);
  scene.services().Set<TweenManager>(this);
}

TweenManager::~TweenManager() {
  _scene.RemoveObserver(this);
  _scene.services().Unset<TweenManager>(this);
}

TweenManager* TweenManager::Current() {
  Services* services = Services::Current();
  return services ? services->Find<TweenManager>() : nullptr;
}

TweenManager::State* TweenManager::Find(uint64_t id) {
  auto it = _byId.find(id);
  // Dead tweens stay in the map until the sweep in Update, so they are treated as missing here.
  if (it == _byId.end() || it->second->dead) return nullptr;
  // Index 0 means the tween has no target, so no object's end can stop it.
  if (it->second->target.index != 0 && !it->second->target.IsValid()) return nullptr;
  return it->second;
}

TweenHandle TweenManager::Create(ObjectHandle target, float duration, TweenDriver driver) {
  auto s = std::make_unique<State>();
  s->id = _nextId++;
  s->target = target;
  s->duration = std::max(0.0f, duration);
  s->driver = std::move(driver);
  // The maps hold raw pointers; they stay good when _tweens grows because each State has its own
  // allocation.
  _byId[s->id] = s.get();
  if (target.index != 0) _byTarget[target.index].push_back(s.get());
  uint64_t id = s->id;
  _tweens.push_back(std::move(s));
  return TweenHandle(id);
}

void TweenManager::Complete(State& s) {
  if (s.dead) return;
  // Marked before the callback runs, so a Kill from inside it finds no live tween and cannot
  // complete it twice.
  s.dead = true;
  if (s.onComplete) {
    auto callback = std::move(s.onComplete);
    callback();
  }
}

void TweenManager::Advance(State& s, float dt) {
  if (s.dead || s.paused) return;
  if (s.target.index != 0 && !s.target.IsValid()) {
    s.dead = true;
    return;
  }
  if (!s.started) {
    s.delayElapsed += dt;
    if (s.delayElapsed < s.delay) return;
    // Time beyond the delay goes into the tween: with a delay of 0.5 and 0.51 elapsed, the first
    // step is 0.01.
    dt = s.delayElapsed - s.delay;
    s.started = true;
    if (s.driver.start) s.driver.start();
    // The start callback may have killed this tween.
    if (s.dead) return;
  }
  s.elapsed += dt;
  const bool yoyo = s.loopType == LoopType::Yoyo;
  // The small margin lets a sum of float steps that falls just short still finish on this frame. A
  // duration of 0 finishes here whatever its loop count, which keeps it from the division below.
  if (s.duration <= 0 || (s.loops > 0 && s.elapsed + 1e-4f >= s.duration * static_cast<float>(s.loops))) {
    bool endsAtStart = yoyo && s.loops > 0 && s.loops % 2 == 0;
    if (s.driver.apply) s.driver.apply(Evaluate(s.ease, endsAtStart ? 0.0f : 1.0f));
    if (s.onUpdate) s.onUpdate();
    Complete(s);
    return;
  }
  float cycles = s.elapsed / s.duration;
  float loopIndex = std::floor(cycles);
  float local = cycles - loopIndex;
  // Odd runs go backwards. With a duration of 2 and 2.5 elapsed, cycles is 1.25 and local 0.25,
  // which becomes 0.75 under Yoyo.
  if (yoyo && static_cast<long>(loopIndex) % 2 == 1) local = 1 - local;
  if (s.driver.apply) s.driver.apply(Evaluate(s.ease, local));
  if (s.onUpdate) s.onUpdate();
}

void TweenManager::Update(float dt) {
  _updating = true;
  // Callbacks may add tweens during the loop. Fixing the count leaves those for the next Update,
  // and indexing survives a reallocation of the vector.
  size_t n = _tweens.size();
  for (size_t i = 0; i < n; ++i) {
    Advance(*_tweens[i], dt);
  }
  _updating = false;
  for (auto& t : _tweens) {
    if (!t->dead) continue;
    // Both maps must drop their pointers before the State is freed below.
    _byId.erase(t->id);
    if (t->target.index == 0) continue;
    if (auto it = _byTarget.find(t->target.index); it != _byTarget.end()) {
      std::erase(it->second, t.get());
      if (it->second.empty()) _byTarget.erase(it);
    }
  }
  std::erase_if(_tweens, [](auto& t) { return t->dead; });
}

int TweenManager::Kill(ObjectHandle target, bool complete) {
  // Ids are gathered first because completion callbacks may add tweens and so change _tweens
  // during the walk. Each id is looked up again when its turn comes, so one already ended by an
  // earlier callback is passed over, though still counted.
  std::vector<uint64_t> ids;
  for (auto& t : _tweens)
    if (!t->dead && t->target == target) ids.push_back(t->id);
  for (auto id : ids) TweenHandle(id).Kill(complete);
  return static_cast<int>(ids.size());
}

int TweenManager::Pause(ObjectHandle target) {
  int n = 0;
  for (auto& t : _tweens)
    if (!t->dead && t->target == target) {
      t->paused = true;
      ++n;
    }
  return n;
}

int TweenManager::Play(ObjectHandle target) {
  int n = 0;
  for (auto& t : _tweens)
    if (!t->dead && t->target == target) {
      t->paused = false;
      ++n;
    }
  return n;
}

void TweenManager::KillAll() {
  // No completion callbacks run, and the tweens are freed by the next Update.
  for (auto& t : _tweens) t->dead = true;
}

void TweenManager::OnObjectDestroyed(GameObject& object) {
  auto it = _byTarget.find(object.handle().index);
  if (it == _byTarget.end()) return;
  for (State* t : it->second) {
    // The map is keyed by index alone, so the whole handle is compared before a tween is ended.
    if (t->target == object.handle()) t->dead = true;
  }
}

namespace {
TweenManager& Manager() {
  TweenManager* manager = TweenManager::Current();
  if (!manager) throw std::logic_error("no tween manager is running");
  return *manager;
}

TweenHandle VectorTween(GameObject* target, float duration, std::function<Vector3()> get,
                        std::function<void(Vector3)> set, std::function<Vector3(Vector3)> goal) {
  // Shared by both callbacks: start fills them and apply reads them. The start value is thus read
  // once the delay is over, not when the tween is made. Both check the handle first, since get and
  // set use a raw object pointer.
  auto from = std::make_shared<Vector3>();
  auto to = std::make_shared<Vector3>();
  ObjectHandle h = HandleOf(target);
  TweenDriver d;
  d.start = [from, to, get, goal, h] {
    if (!h.IsValid()) return;
    *from = get();
    *to = goal(*from);
  };
  d.apply = [from, to, set, h](float t) {
    if (!h.IsValid()) return;
    set(*from + (*to - *from) * t);
  };
  return Manager().Create(h, duration, std::move(d));
}
}  // namespace

TweenHandle Tweens::Move(GameObject* o, Vector3 to, float duration) {
  return VectorTween(
      o, duration, [o] { return o->transform().position(); }, [o](Vector3 v) { o->transform().SetPosition(v); },
      [to](Vector3) { return to; });
}

TweenHandle Tweens::LocalMove(GameObject* o, Vector3 to, float duration) {
  return VectorTween(
      o, duration, [o] { return o->transform().localPosition(); },
      [o](Vector3 v) { o->transform().SetLocalPosition(v); }, [to](Vector3) { return to; });
}

TweenHandle Tweens::LocalMoveX(GameObject* o, float to, float duration) {
  return VectorTween(
      o, duration, [o] { return o->transform().localPosition(); },
      [o](Vector3 v) {
        // Writes x alone over the current position, so a LocalMoveY on the same object can run at
        // the same time.
        auto p = o->transform().localPosition();
        o->transform().SetLocalPosition({v.x, p.y, p.z});
      },
      [to](Vector3 from) {
        return Vector3{to, from.y, from.z};
      });
}

TweenHandle Tweens::LocalMoveY(GameObject* o, float to, float duration) {
  return VectorTween(
      o, duration, [o] { return o->transform().localPosition(); },
      [o](Vector3 v) {
        auto p = o->transform().localPosition();
        o->transform().SetLocalPosition({p.x, v.y, p.z});
      },
      [to](Vector3 from) {
        return Vector3{from.x, to, from.z};
      });
}

TweenHandle Tweens::Scale(GameObject* o, Vector3 to, float duration) {
  return VectorTween(
      o, duration, [o] { return o->transform().localScale(); }, [o](Vector3 v) { o->transform().SetLocalScale(v); },
      [to](Vector3) { return to; });
}

TweenHandle Tweens::LocalRotate(GameObject* o, Vector3 to, float duration) {
  return VectorTween(
      o, duration, [o] { return o->transform().localEulerAngles(); },
      [o](Vector3 v) { o->transform().SetLocalEulerAngles(v); }, [to](Vector3) { return to; });
}

TweenHandle Tweens::Float(GameObject* owner, float from, float to, float duration, std::function<void(float)> setter) {
  TweenDriver d;
  // The start value is fixed by the caller, so there is no start callback; To reads its own
  // through the getter when the tween starts.
  d.apply = [from, to, setter = std::move(setter)](float t) { setter(from + (to - from) * t); };
  return Manager().Create(HandleOf(owner), duration, std::move(d));
}

TweenHandle Tweens::To(GameObject* owner, std::function<float()> getter, std::function<void(float)> setter, float to,
                       float duration) {
  auto from = std::make_shared<float>(0.0f);
  TweenDriver d;
  d.start = [from, getter = std::move(getter)] { *from = getter(); };
  d.apply = [from, to, setter = std::move(setter)](float t) { setter(*from + (to - *from) * t); };
  return Manager().Create(HandleOf(owner), duration, std::move(d));
}

TweenHandle Tweens::Custom(GameObject* owner, float duration, TweenDriver driver) {
  return Manager().Create(HandleOf(owner), duration, std::move(driver));
}

TweenHandle Tweens::Interval(GameObject* owner, float duration) {
  // With an empty driver nothing is written; the tween just takes up time and then fires its
  // callbacks.
  return Manager().Create(HandleOf(owner), duration, {}).SetEase(Ease::Linear);
}

// A null target gives 0 before Manager() is reached, which would throw with no manager in use.
int Tweens::Kill(GameObject* target, bool complete) { return target ? Manager().Kill(target->handle(), complete) : 0; }
int Tweens::Pause(GameObject* target) { return target ? Manager().Pause(target->handle()) : 0; }
int Tweens::Play(GameObject* target) { return target ? Manager().Play(target->handle()) : 0; }

Sequence::Sequence(GameObject* owner) : _owner(owner) {}

Sequence& Sequence::Append(std::function<TweenHandle()> makeTween) {
  // Stores the maker, not a tween, so each tween is created when its turn comes.
  _steps->push_back({std::move(makeTween), 0, nullptr});
  return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
  _steps->push_back({nullptr, seconds, nullptr});
  return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  _steps->push_back({nullptr, 0, std::move(callback)});
  return *this;
}
Sequence& Sequence::OnComplete(std::function<void()> callback) {
  _onComplete = std::move(callback);
  return *this;
}

TweenHandle Sequence::Play() {
  // The holder tween stands for the whole chain: killing it (or its owner dying) stops
  // the remaining steps.
  TweenHandle holder = Tweens::Interval(_owner, 1e9f);
  auto steps = _steps;
  // Copied now, so a callback set on the Sequence after Play does not reach this run.
  auto onComplete = _onComplete;
  auto run = std::make_shared<std::function<void(size_t)>>();
  // The function must not own itself through its captures, or it would never be freed.
  std::weak_ptr<std::function<void(size_t)>> weakRun = run;
  *run = [steps, onComplete, holder, weakRun, owner = _owner](size_t i) mutable {
    // Callback steps run one after another within this loop; a tween step leaves it, and its
    // completion calls back in with the next index.
    while (true) {
      // Tested before each step, as the callback just run may have killed the holder.
      if (!holder.IsActive()) return;
      if (i >= steps->size()) {
        // Ended first, so onComplete already sees the sequence as inactive.
        TweenHandle(holder).Kill();
        if (onComplete) onComplete();
        return;
      }
      auto& step = (*steps)[i];
      if (step.callback) {
        step.callback();
        ++i;
        continue;
      }
      TweenHandle t = step.make ? step.make() : Tweens::Interval(owner, step.interval);
      auto* s = Manager().Find(t.id());
      if (!s) {
        ++i;
        continue;
      }
      // A completion callback set by the step's maker is kept and runs before the chain moves on.
      auto previous = std::move(s->onComplete);
      auto self = weakRun.lock();
      s->onComplete = [previous, self, i] {
        if (previous) previous();
        if (self) (*self)(i + 1);
      };
      return;
    }
  };
  // The chain keeps itself alive through the step callbacks; the holder's own completion
  // callback owns the first reference.
  TweenHandle(holder).OnComplete([run] {});
  (*run)(0);
  // Leading callbacks have already run by now, and a sequence made up of callbacks alone returns a
  // handle that is no longer active.
  return holder;
}

}  // namespace engine
