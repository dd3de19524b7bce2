#pragma once
// The mark on every field alien that would hurt the avatar: a spiked ring around its body and
// a warning badge at its shoulder, both shapes that read without colour. It shows while the
// alien's level is above the level the avatar plays at (the level-15 alien during the big
// prop, so then no alien is marked) and the player has the danger hints on; it follows a
// level-up in the same frame. Aliens the avatar can eat stay unmarked.
//
//   <alien>     AlienView, ...
//     lvl, skeleton
//     danger    this cue (inactive while the alien is harmless)
//       ring
//       badge

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class AlienView;
class MouseActionController;
class PlayerManager;

class DangerCue : public engine::Component {
 public:
  static constexpr const char* kName = "danger";
  // The badge is never drawn smaller than this many screen pixels per 100 of window height.
  static constexpr float kBadgeMinShare = 4.0f;

  // Adds the cue, hidden, to a field alien; `bodyRadius` in the alien's local units.
  static DangerCue* Attach(AlienView& alien, float bodyRadius);
  // The cue on an alien, or null.
  static DangerCue* Of(const AlienView& alien);

  // Whether that alien is one the avatar cannot eat and the hints are on.
  bool Wanted() const;
  bool shown() const;

  void LateUpdate() override;

 private:
  engine::Ref<AlienView> _alien;
  engine::ObjectHandle _marks;
  engine::ObjectHandle _badge;
  float _badgeUnits = 0;
  bool _shown = false;  // what the last frame left the marks at (they start hidden)
  std::shared_ptr<PlayerManager> _player;
  std::shared_ptr<MouseActionController> _controller;
};
