/*
 * Plays by moving one injected finger. Once the finger is down, an Update gathers what is on the
 * field, picks a goal, clamps it to the field and moves the finger a limited step towards it. Look
 * refills _food and _threats, which the choice of goal then reads, so it has to run first. Speeds
 * come from comparing positions with those the previous Look stored. Pressing, releasing and
 * steering fall on separate frames, and _finger is set exactly while a touch is held.
 */
#include "game/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "game/AlienView.h"
#include "game/MouseActionController.h"

namespace {

using engine::Vector2;

// Extra room kept between the avatar's body and a bigger alien's, in avatar radii.
constexpr float kSafetyShare = 0.9f;
// How far ahead a threat's path is watched, seconds.
constexpr float kLookAhead = 0.6f;
// Aliens enter from outside the screen; the avatar waits for them this far inside.
constexpr float kEdgeShare = 0.08f;
// Weighed against an alien's 1 + level / avatar level: a prop at 2.5 beats an alien of the
// avatar's own level, worth 2, at the same distance.
constexpr float kPropValue = 2.5f;

}  // namespace

Autoplay* Autoplay::Current() {
  engine::Scene* scene = engine::Scene::Current();
  if (!scene) return nullptr;
  for (engine::Transform* root : scene->roots()) {
    if (auto* found = root->gameObject().GetComponentInChildren<Autoplay>(true)) return found;
  }
  return nullptr;
}

Autoplay* Autoplay::Enable() {
  if (Autoplay* existing = Current()) return existing;
  return engine::GameObject::Create(kObjectName)->AddComponent<Autoplay>();
}

MouseActionController* Autoplay::Controller() {
  // The scene is searched only while the held reference is empty.
  if (_controller) return _controller.get();
  engine::Scene* scene = engine::Scene::Current();
  if (!scene) return nullptr;
  for (engine::Transform* root : scene->roots()) {
    if (auto* found = root->gameObject().GetComponentInChildren<MouseActionController>()) {
      _controller = found->RefTo(found);
      return found;
    }
  }
  return nullptr;
}

float Autoplay::FingerSpeed() const { return engine::Canvas::screenSize().y * kFingerSpeedShare; }

void Autoplay::OnDisable() { Release(); }

// Without a held finger this injects nothing, so repeated calls are harmless.
void Autoplay::Release() {
  if (_finger) engine::Input::InjectUp(*_finger);
  _finger.reset();
}

void Autoplay::Update() {
  MouseActionController* controller = Controller();
  AlienView* me = controller ? controller->CurrentAvatarView() : nullptr;
  engine::Transform* avatar = controller ? controller->avatarTransform() : nullptr;
  if (!controller || controller->stopMoving || !me || !me->alien || !avatar) {
    Release();
    _target.reset();
    return;
  }
  // World positions serve as screen pixels here, with no conversion.
  const Vector2 at = avatar->position().xy();
  if (!_finger) {
    // Pressing on the avatar itself makes the finger's offset zero: the avatar goes where it goes.
    engine::Input::InjectDown(at);
    _finger = at;
    _pressFrame = engine::Time::frameCount();
    return;
  }
  // The press gets two frames to reach the controller: pressed on frame 100, a missing drag is
  // tolerated on 101 and 102 and gives up the touch from 103.
  if (!controller->mouseDown && engine::Time::frameCount() - _pressFrame > 2) {
    // A pause dropped the drag; a touch from before the pause is not remembered, so touch again.
    Release();
    return;
  }
  Look(*me);
  const Vector2 goal = Inside(ChooseTarget(*me, at));
  _target = goal;
  ++_decisions;
  Steer(goal);
}

void Autoplay::Look(const AlienView& me) {
  _food.clear();
  _threats.clear();
  engine::Scene* scene = engine::Scene::Current();
  if (!scene) return;
  std::vector<engine::GameObject*> active;
  scene->CollectActive(active);
  // The floor keeps the velocity division finite when no time has passed.
  const float dt = std::max(engine::Time::deltaTime(), 1e-3f);
  std::unordered_map<engine::ObjectHandle, Vector2> seenNow;
  for (engine::GameObject* object : active) {
    if (object->IsDestroying()) continue;
    auto* body = object->GetComponent<engine::Collider2D>();
    if (!body || !body->isActiveAndEnabled()) continue;
    Seen seen;
    seen.position = body->worldCenter();
    seen.radius = body->worldRadius();
    if (object->CompareTag(AlienView::kPropTag)) {
      seen.isProp = true;
    } else if (auto* view = object->GetComponent<AlienView>()) {
      if (view == &me || view->isAvatar || !view->alien) continue;
      seen.level = view->alien->level;
    } else {
      continue;
    }
    // Something seen for the first time has no earlier position and keeps the default velocity.
    if (auto last = _lastSeen.find(object->handle()); last != _lastSeen.end())
      seen.velocity = (seen.position - last->second) / dt;
    seenNow[object->handle()] = seen.position;
    // Only a strictly higher level is a threat; an alien of equal level counts as food.
    if (!seen.isProp && seen.level > me.alien->level) {
      _threats.push_back(seen);
    } else {
      _food.push_back(seen);
    }
  }
  // Replacing the map, rather than adding to it, forgets objects that have left the field.
  _lastSeen = std::move(seenNow);
}

// Samples seven evenly spaced instants, both ends included, with each side moving in a straight
// line. The result is the gap between the outlines, so an overlap is negative, and without threats
// it is the largest float.
float Autoplay::Clearance(Vector2 from, Vector2 to, float seconds, float myRadius) const {
  float worst = std::numeric_limits<float>::max();
  constexpr int kSamples = 6;
  for (const Seen& threat : _threats) {
    for (int i = 0; i <= kSamples; ++i) {
      const float t = seconds * static_cast<float>(i) / kSamples;
      const Vector2 me = from + (to - from) * (static_cast<float>(i) / kSamples);
      const Vector2 them = threat.position + threat.velocity * t;
      worst = std::min(worst, Vector2::Distance(me, them) - threat.radius - myRadius);
    }
  }
  return worst;
}

// Sums a push away from each threat's position now and 0.3 and 0.6 seconds ahead. A push weighs
// one over the gap, so a gap of 10 pixels gives 0.1 and a gap of 1 or less gives 1. With radii of
// 20 for the avatar and 50 for the threat, gaps above 90 are ignored. A zero result tells
// ChooseTarget that there is nothing to flee.
Vector2 Autoplay::Flee(Vector2 at, float myRadius) const {
  Vector2 away{};
  for (const Seen& threat : _threats) {
    for (float t : {0.0f, kLookAhead * 0.5f, kLookAhead}) {
      const Vector2 them = threat.position + threat.velocity * t;
      Vector2 d = at - them;
      const float gap = d.Length() - threat.radius - myRadius;
      if (gap > myRadius * 2 + threat.radius) continue;
      // Aliens cross horizontally: stepping out of their lane is the quickest escape.
      if (std::fabs(d.y) < 1) d.y = at.y < engine::Canvas::screenSize().y / 2 ? 1 : -1;
      // Doubling favours the vertical way out: (3, 4) becomes (3, 8).
      d.y *= 2;
      const float len = std::max(d.Length(), 1.0f);
      away = away + d / (len * std::max(gap, 1.0f));
    }
  }
  return away;
}

Vector2 Autoplay::Inside(Vector2 p) const {
  const Vector2 screen = engine::Canvas::screenSize();
  const float margin = screen.x * kEdgeShare;
  // Where the avatar can go: the controller's drag limits, or the screen without them.
  Vector2 low{margin, margin};
  Vector2 high{screen.x - margin, screen.y - margin};
  if (MouseActionController* controller = _controller.get(); controller && controller->xMaxLimit > 0) {
    // The horizontal range is the tighter of margin and drag limit, while the vertical one is the
    // controller's alone. With margin 80, width 1000 and limits 50 to 980, x stays within 80 to
    // 920.
    low = {std::max(low.x, controller->xMinLimit), controller->yMinLimit};
    high = {std::min(high.x, controller->xMaxLimit), controller->yMaxLimit};
  }
  // std::clamp needs ordered bounds, hence the max on the upper one.
  p.x = std::clamp(p.x, low.x, std::max(low.x, high.x));
  p.y = std::clamp(p.y, low.y, std::max(low.y, high.y));
  return p;
}

Vector2 Autoplay::ChooseTarget(const AlienView& me, Vector2 at) {
  auto* myBody = me.gameObject().GetComponent<engine::Collider2D>();
  const float myRadius = myBody ? myBody->worldRadius() : 20;
  const float speed = std::max(FingerSpeed(), 1.0f);
  const float safety = myRadius * kSafetyShare;

  const Vector2 away = Flee(at, myRadius);
  // Fleeing takes precedence over food. With radius 20 and finger speed 1600, the goal lies
  // max(60, 400) = 400 pixels away.
  if (away.Length() > 0) {
    const float len = away.Length();
    return at + away / len * std::max(myRadius * 3, speed * 0.25f);
  }

  const Vector2 screen = engine::Canvas::screenSize();
  float best = 0;
  std::optional<Vector2> choice;
  for (const Seen& food : _food) {
    // Where it will be when the avatar gets there: one refinement of the intercept is plenty.
    float t = Vector2::Distance(at, food.position) / speed;
    Vector2 aim = food.position + food.velocity * t;
    t = Vector2::Distance(at, aim) / speed;
    aim = Inside(food.position + food.velocity * t);
    if (food.position.x < -food.radius || food.position.x > screen.x + food.radius) {
      // Still outside the screen: worth waiting for only when it is coming in.
      const bool entering = (food.position.x < 0) == (food.velocity.x > 0);
      if (!entering) continue;
    }
    if (Clearance(at, aim, t, myRadius) < safety) continue;
    const float value = food.isProp ? kPropValue : 1 + static_cast<float>(food.level) / me.alien->level;
    // The added 0.25 seconds keeps the score finite at zero distance. A level 2 alien for a level
    // 4 avatar, 0.25 seconds away, scores 1.5 / 0.5 = 3 and beats a prop one second away at 2.5 /
    // 1.25 = 2.
    const float score = value / (t + 0.25f);
    if (score > best) {
      best = score;
      choice = aim;
    }
  }
  if (choice) return *choice;
  // Nothing worth the risk: wait in the middle band, where the most is seen coming.
  const Vector2 centre = screen / 2;
  // If even the way to the centre is too tight, the avatar stays where it is.
  return Clearance(at, centre, Vector2::Distance(at, centre) / speed, myRadius) >= safety ? centre : at;
}

void Autoplay::Steer(Vector2 to) {
  if (!_finger) return;
  // On a screen 1000 pixels high, a frame of 1/60 second or shorter allows about 27 pixels; longer
  // frames allow proportionally more.
  const float step = FingerSpeed() * std::max(engine::Time::deltaTime(), 1.0f / 60);
  Vector2 delta = to - *_finger;
  const float len = delta.Length();
  if (len > step) delta = delta * (step / len);
  *_finger = *_finger + delta;
  engine::Input::InjectMove(*_finger);
}
