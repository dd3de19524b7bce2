#pragma once
// A computer player. It steers the avatar through the same pointer queue a finger uses
// (engine::Input, screen pixels, origin bottom-left), so everything downstream sees an
// ordinary drag: it chases the nearest alien or prop it can eat, keeps away from aliens above
// its level and stays inside the field.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Math.h"

class AlienView;
class MouseActionController;

namespace engine {
class GameObject;
}

class Autoplay : public engine::Component {
 public:
  static constexpr const char* kObjectName = "Autoplay";
  // How far the steering finger may travel per second, in screen heights: a quick but
  // human hand.
  static constexpr float kFingerSpeedShare = 1.6f;

  // Adds the autoplay to the running scene (once; later calls return the same one).
  static Autoplay* Enable();
  static Autoplay* Current();

  void Update() override;
  void OnDisable() override;

  // Where the avatar is heading now, in screen pixels; empty while it has no avatar.
  std::optional<engine::Vector2> target() const { return _target; }
  int decisions() const { return _decisions; }

 private:
  // What the autoplay sees of one thing on the field, in screen pixels.
  struct Seen {
    engine::Vector2 position;
    engine::Vector2 velocity;
    float radius = 0;
    int level = 0;
    bool isProp = false;
  };

  MouseActionController* Controller();
  void Look(const AlienView& me);
  engine::Vector2 ChooseTarget(const AlienView& me, engine::Vector2 at);
  // How close the nearest threat comes to a point moving from `from` to `to` within `seconds`.
  float Clearance(engine::Vector2 from, engine::Vector2 to, float seconds, float myRadius) const;
  engine::Vector2 Flee(engine::Vector2 at, float myRadius) const;
  engine::Vector2 Inside(engine::Vector2 p) const;
  void Steer(engine::Vector2 to);
  void Release();
  float FingerSpeed() const;

  engine::Ref<MouseActionController> _controller;
  std::optional<engine::Vector2> _target;
  std::optional<engine::Vector2> _finger;
  int64_t _pressFrame = 0;
  int _decisions = 0;
  std::vector<Seen> _food;
  std::vector<Seen> _threats;
  std::unordered_map<engine::ObjectHandle, engine::Vector2> _lastSeen;
};
