#pragma once
// Tweens: values animated over time, each owned by a target object and killed with it.
//
//   Tweens::LocalMoveY(obj, 120, 0.5f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
//   Tweens::Scale(badge, 1.2f, 0.2f).OnComplete([] { ... });
//
// The start value is captured when the tween starts playing (after its delay), so
// chained tweens continue from wherever the previous one left the object.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

class TweenManager;

// A weak handle to a tween; every call is a no-op once the tween has ended.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(uint64_t id) : _id(id) {}

  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetDelay(float seconds);
  // loops: total number of plays; -1 loops forever (and never completes).
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
  TweenHandle& OnComplete(std::function<void()> callback);
  TweenHandle& OnUpdate(std::function<void()> callback);
  void Pause();
  void Play();
  // Stops the tween; with complete it first jumps to the end and runs OnComplete.
  void Kill(bool complete = false);
  bool IsActive() const;
  bool IsPlaying() const;
  uint64_t id() const { return _id; }

 private:
  uint64_t _id = 0;
};

// What a tween animates: `start` captures the value when playing begins, `apply` sets
// the value for an eased progress (0 to 1, may overshoot).
struct TweenDriver {
  std::function<void()> start;
  std::function<void(float eased)> apply;
};

class TweenManager : public SceneObserver {
 public:
  explicit TweenManager(Scene& scene);
  ~TweenManager() override;
  // Registers with the scene's engine while it lives.
  static TweenManager* Current();

  TweenHandle Create(ObjectHandle target, float duration, TweenDriver driver);
  void Update(float dt);

  // By target: every tween of that object.
  int Kill(ObjectHandle target, bool complete = false);
  int Pause(ObjectHandle target);
  int Play(ObjectHandle target);
  void KillAll();
  size_t activeCount() const { return _tweens.size(); }

  struct State;
  State* Find(uint64_t id);
  void Complete(State& s);

  void OnObjectDestroyed(GameObject& object) override;

 private:
  void Advance(State& s, float dt);
  Scene& _scene;
  std::vector<std::unique_ptr<State>> _tweens;
  std::unordered_map<uint64_t, State*> _byId;
  // By the slot of their target, so that an object's death finds its tweens at once.
  std::unordered_map<uint32_t, std::vector<State*>> _byTarget;
  uint64_t _nextId = 1;
  bool _updating = false;
};

struct TweenManager::State {
  uint64_t id;
  ObjectHandle target;
  float duration;
  TweenDriver driver;
  Ease ease = Ease::OutQuad;
  float delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  std::function<void()> onComplete;
  std::function<void()> onUpdate;
  float elapsed = 0;  // time spent playing after the delay
  float delayElapsed = 0;
  bool started = false;
  bool paused = false;
  bool dead = false;
};

// Builders for the common tweens of scene objects.
struct Tweens {
  static TweenHandle Move(GameObject* target, Vector3 to, float duration);
  static TweenHandle LocalMove(GameObject* target, Vector3 to, float duration);
  static TweenHandle LocalMoveX(GameObject* target, float to, float duration);
  static TweenHandle LocalMoveY(GameObject* target, float to, float duration);
  static TweenHandle Scale(GameObject* target, Vector3 to, float duration);
  static TweenHandle Scale(GameObject* target, float to, float duration) {
    return Scale(target, {to, to, to}, duration);
  }
  static TweenHandle LocalRotate(GameObject* target, Vector3 to, float duration);
  // A float from `from` to `to`, handed to `setter` each frame; owned by `owner`.
  static TweenHandle Float(GameObject* owner, float from, float to, float duration, std::function<void(float)> setter);
  // A float read from `getter` when the tween starts.
  static TweenHandle To(GameObject* owner, std::function<float()> getter, std::function<void(float)> setter, float to,
                        float duration);
  static TweenHandle Custom(GameObject* owner, float duration, TweenDriver driver);
  // An empty tween: a delay that completes (for "then" chains and timers).
  static TweenHandle Interval(GameObject* owner, float duration);

  static int Kill(GameObject* target, bool complete = false);
  static int Pause(GameObject* target);
  static int Play(GameObject* target);
};

// Runs tweens and callbacks one after another: Append(a).Append(b).AppendCallback(f).
class Sequence {
 public:
  explicit Sequence(GameObject* owner);
  Sequence& Append(std::function<TweenHandle()> makeTween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& OnComplete(std::function<void()> callback);
  // Starts the chain; the steps are created one by one as the previous step completes.
  TweenHandle Play();

 private:
  struct Step {
    std::function<TweenHandle()> make;
    float interval = 0;
    std::function<void()> callback;
  };
  GameObject* _owner;
  std::shared_ptr<std::vector<Step>> _steps = std::make_shared<std::vector<Step>>();
  std::function<void()> _onComplete;
};

}  // namespace engine
