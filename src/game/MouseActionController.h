#pragma once
// The player's hand on the game: builds the avatar (an alien of the player's level at the size
// its level and group dictate), drags it with the finger keeping the finger's offset, turns it
// to face the drag every directionCheckDelay seconds, keeps it inside the play field (pianYi
// design units inside the band between the HUD and the bomb row, see PlayField), shows the hit
// points on a three-segment life bar just above the alien, marks it with a halo, and pauses
// the game when nobody drags for NotMoveCheckLimit seconds. While the big prop lasts the
// avatar is the level-15 alien of the group.
//
// Keys and pads steer too: they move a finger of their own at kSteerSpeedShare screen heights a
// second (at full deflection), and the avatar follows it through the very same drag, so a key
// held for a while moves the avatar as far as a drag of that finger would, and never faster.
// A game that leaves the player (focus lost, minimised, sent to the background) pauses the
// way an idle one does.
//
// The avatar lives in screen pixels, outside the zoomed field, so the zoom leaves its size
// alone. Its root's child 0 is the life bar and child 1 the current alien actor.

#include <cstdint>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Math.h"
#include "game/PlayField.h"

class AlienView;
class AlienViewCreater;
class GameDefManager;
class GameOption;
class PlayerManager;
class ResManager;

namespace engine {
class Transform;
}

namespace zub {
class IEventDispatcher;
class Injector;
}  // namespace zub

class MouseActionController : public engine::Component {
 public:
  static constexpr int kLifeSegments = 3;
  static constexpr int kBigPropLevel = 15;
  // How far keys or a stick pushed all the way move the avatar per second, in screen heights.
  static constexpr float kSteerSpeedShare = 1.2f;

  void Inject(zub::Injector& in);

  // Reads the idle limit from the options and the drag limits from the canvas.
  void Init();
  // The drag limits in screen pixels for the canvas as it is now laid out.
  void UpdateDragLimits();
  void GameStart();
  // Builds the avatar's alien at `level` (0: the player's level) and returns its actor.
  AlienView* CreateUserAvatar(int32_t level);
  void ResetLifeBar();
  void UpdateLifeBar();
  void UpdateUserAlien();
  void SetBigAlien();
  void ReviewAlienScale(bool playLevelEffect);
  void GamePause();
  void GameReview();
  void ClearUserAlien();
  void SetAvatarInivincible();
  void UpdateLifeBarPostion(int32_t playerLevel);
  // The idle pause: GamePause, then the pause screen unless a revive or game-over screen is up.
  // Does nothing unless the avatar is being played.
  void RequestPause();
  // Pixels per second of the keys' finger at full deflection.
  float SteerSpeed() const;

  void Update() override;
  // The halo follows the avatar after everything has moved this frame.
  void LateUpdate() override;

  // The avatar's current actor (avatar child 1), or null.
  AlienView* CurrentAvatarView() const;
  engine::Transform* avatarTransform() const;
  engine::Transform* lifeBarTransform() const;
  engine::Transform* basePlateTransform() const;

  std::shared_ptr<zub::IEventDispatcher> dispatcher;
  std::shared_ptr<PlayerManager> playerManager;
  std::shared_ptr<AlienViewCreater> viewCreater;
  std::shared_ptr<GameDefManager> defManager;
  std::shared_ptr<ResManager> resManager;
  std::shared_ptr<GameOption> gameOption;

  // Given by the game view: the avatar root, its life bar (three segment children) and the
  // marker placed at the avatar's level label.
  engine::ObjectHandle avatar;
  engine::ObjectHandle lifeBar;
  engine::ObjectHandle basePlate;
  // The player's mark: drawn under the avatar, following it, sized to its alien.
  engine::ObjectHandle halo;

  engine::Vector3 startAvatarPos{};
  engine::Vector3 startMousePos{};
  bool mouseDown = false;
  bool stopMoving = true;
  float directionCheckDelay = 0.1f;
  float nextCheckTime = 0;
  float checkX = 0;
  float NotMoveCheckTime = 0;
  float NotMoveCheckLimit = 5;
  bool isBigPropEffect = false;
  float pianYi = PlayField::kAvatarMargin;
  float xMinLimit = 0;
  float yMinLimit = 0;
  float xMaxLimit = 0;
  float yMaxLimit = 0;
  // The keys' finger, while keys or a pad steer.
  bool keyDrag = false;
  engine::Vector2 keyFinger{};

 private:
  // Contacts are judged only while the game runs: the frame that pauses it (a completed
  // mission, the last hit point) ends the eating.
  void ApplyRunningToActor();
  void CreateLevelUpEffectAtAvatar();
  void FaceDrag(float pointerX);
  // Drags the avatar to keep its offset to `pointer`; faces the drag every directionCheckDelay.
  void DragTo(engine::Vector2 pointer);
  engine::Vector3 Clamped(engine::Vector3 target) const;
  // One frame of steering by keys or pad; false when none is pressed.
  bool SteerByKeys();
  void IdleCheck();
  bool EndScreenShowing() const;

  float _haloScale = 1;
};
