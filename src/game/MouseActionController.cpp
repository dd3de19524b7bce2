/*
 * Turns pointer, key and pad input into movement of the avatar root, and rebuilds the alien under
 * that root when the level or the big prop changes. Update decides each frame in a fixed order:
 * stopped, focus lost, pointer drag, keys, idle count. Pointer and keys both end in DragTo, which
 * applies the start offset and the limits. The flag stopMoving gates Update and is copied to the
 * actor as contactsPaused, so code that changes it must also call ApplyRunningToActor. Services
 * from Inject and the handles set by the game view are needed before an avatar can be built.
 */
#include "game/MouseActionController.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "art/AlienArt.h"
#include "art/AlienRig.h"
#include "core/AppEventType.h"
#include "defs/GameDefManager.h"
#include "defs/GameOption.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/AlienView.h"
#include "game/AlienViewCreater.h"
#include "game/PlayField.h"
#include "game/ResManager.h"
#include "game/SkeletonAnimation.h"
#include "player/PlayerManager.h"
#include "zub/IEventDispatcher.h"
#include "zub/InjectionBinder.h"

namespace {

using engine::Transform;
using engine::Vector3;

// The life bar floats this far above the top of the avatar's alien, and is as wide as the
// alien within these bounds, so it reads at every level and in Giant mode.
constexpr float kLifeBarGap = 16;
// Three segments of 34 and two gaps of 6 in the field template: 102 + 12 = 114. Change it together
// with them.
constexpr float kLifeBarWidth = 114;  // the three segments at scale 1
// With the 114 base width, these bounds keep the bar between 68.4 and 148.2 wide.
constexpr float kLifeBarMinScale = 0.6f;
constexpr float kLifeBarMaxScale = 1.3f;
// The halo's diameter, in radii of the alien's body.
constexpr float kHaloBodyRadii = 3.0f;
// Body radius as a share of the rig's bodySize; with the three radii above, the halo's diameter is
// 1.26 times the scaled body size.
constexpr float kAvatarBodyShare = 0.42f;

// The unturned avatar faces left; facing right is a half turn about the y axis, which mirrors it.
constexpr Vector3 kFacingLeft{0, 0, 0};
constexpr Vector3 kFacingRight{0, 180, 0};

// The revive and game-over screens are named after their views; a copy may carry "(Clone)".
constexpr std::array<std::string_view, 2> kEndScreens{"GameFailView", "GameOverView"};

// Resolved on each use and null once the object is gone, so callers test the result.
Transform* TransformOf(engine::ObjectHandle handle) {
  engine::GameObject* object = handle.Get();
  return object ? &object->transform() : nullptr;
}

bool IsLive(const Transform& t) { return !t.gameObject().IsDestroying(); }

}  // namespace

void MouseActionController::Inject(zub::Injector& in) {
  dispatcher = in.Get<zub::IEventDispatcher>();
  playerManager = in.Get<PlayerManager>();
  viewCreater = in.Get<AlienViewCreater>();
  defManager = in.Get<GameDefManager>();
  resManager = in.Get<ResManager>();
  gameOption = in.Get<GameOption>();
}

Transform* MouseActionController::avatarTransform() const { return TransformOf(avatar); }
Transform* MouseActionController::lifeBarTransform() const { return TransformOf(lifeBar); }
Transform* MouseActionController::basePlateTransform() const { return TransformOf(basePlate); }

// The walk runs from the end and stops before child 0, the life bar. In the frame of a swap the
// children are bar, old actor, new actor, and the new one is returned.
AlienView* MouseActionController::CurrentAvatarView() const {
  Transform* root = avatarTransform();
  if (!root) return nullptr;
  // A replaced actor stays a child until the end of its frame; the live one comes after it.
  for (int i = root->childCount() - 1; i >= 1; --i) {
    Transform* child = root->GetChild(i);
    if (!IsLive(*child)) continue;
    if (auto* view = child->gameObject().GetComponent<AlienView>()) return view;
  }
  return nullptr;
}

void MouseActionController::Init() {
  // Without options the default limit of the field stays in force.
  if (gameOption) NotMoveCheckLimit = static_cast<float>(gameOption->noActionCheckTime);
  UpdateDragLimits();
}

void MouseActionController::UpdateDragLimits() {
  // The band is laid out on the canvas, so the letterbox and the window size move it on screen.
  const engine::Vector2 low{-PlayField::kHalfWidth + pianYi, PlayField::kBottom + pianYi};
  const engine::Vector2 high{PlayField::kHalfWidth - pianYi, PlayField::kTop - pianYi};
  if (engine::Canvas* canvas = engine::Canvas::main()) {
    const engine::Vector2 a = canvas->CanvasToScreen(low);
    const engine::Vector2 b = canvas->CanvasToScreen(high);
    xMinLimit = a.x;
    yMinLimit = a.y;
    xMaxLimit = b.x;
    yMaxLimit = b.y;
    return;
  }
  // With no canvas the limits fall back to the whole screen, and pianYi then counts as screen
  // pixels instead of design units.
  const engine::Vector2 screen = engine::Canvas::screenSize();
  xMinLimit = pianYi;
  yMinLimit = pianYi;
  xMaxLimit = screen.x - pianYi;
  yMaxLimit = screen.y - pianYi;
}

void MouseActionController::GameStart() {
  CreateUserAvatar(0);
  ResetLifeBar();
  stopMoving = false;
  // The idle time of the last game (it may have ended with the finger up) is not this one's.
  NotMoveCheckTime = 0;
  // The new actor copied stopMoving while it could still be true, so it has to be told again now
  // that the game runs.
  ApplyRunningToActor();
}

void MouseActionController::ApplyRunningToActor() {
  if (AlienView* actor = CurrentAvatarView()) actor->contactsPaused = stopMoving;
}

// Replaces the actor in steps: save the remaining invincibility, destroy and hide the old actor,
// build the new one, then fit bar, halo and plate to it. If the build fails, the old actor is
// already gone and null is returned.
AlienView* MouseActionController::CreateUserAvatar(int32_t level) {
  Transform* root = avatarTransform();
  if (!root) {
    engine::Log::Error("[MouseActionController] no avatar root; the game view has not been set up");
    return nullptr;
  }
  // A rebuilt avatar keeps what is left of the invincibility of the one it replaces.
  float invincibleLeft = 0;
  // Read before the destruction below, because CurrentAvatarView skips actors marked for it.
  // Invincible until 12.0 at time 10.5 leaves 1.5 seconds; a result of zero or less is ignored
  // further down.
  if (AlienView* previous = CurrentAvatarView(); previous && previous->isInvincible)
    invincibleLeft = previous->invincibleUntil - engine::Time::time();
  if (root->childCount() > 1) {
    engine::GameObject::Destroy(&root->GetChild(1)->gameObject());
    // The controller sits on the scene's service object, not on the avatar, so the facing it
    // resets is the avatar's: a fresh actor starts unmirrored, label and bar included.
    root->SetLocalEulerAngles(kFacingLeft);
    if (Transform* bar = lifeBarTransform()) bar->SetLocalEulerAngles(kFacingLeft);
  }
  // The destroyed actor remains a child until the frame ends, so it is hidden here to keep two
  // aliens from showing. This must precede the build, or the new actor would be hidden as well.
  for (int i = 1; i < root->childCount(); ++i) root->GetChild(i)->gameObject().SetActive(false);

  if (level == 0) level = playerManager ? playerManager->player.level() : 0;
  AlienView* actor = viewCreater ? viewCreater->CreateAnimalView(level, root) : nullptr;
  if (!actor) {
    engine::Log::Error("[MouseActionController] could not build the avatar of level " + std::to_string(level));
    return nullptr;
  }
  const int32_t group = playerManager ? playerManager->currentAlienGroup() : 1;
  // Sizes are numbered through all groups: level 3 of group 2 is entry kLevelsPerGroup + 3.
  const float s = defManager ? defManager->GetAlienSize((group - 1) * GameDefManager::kLevelsPerGroup + level) : 1;
  Transform& t = actor->transform();
  t.SetLocalScale(s);
  t.SetLocalPosition({0, 0, 0});
  t.SetLocalEulerAngles({0, 0, 0});
  actor->SetIsAvatar();
  // An avatar rebuilt during a pause must not start judging contacts.
  actor->contactsPaused = stopMoving;
  if (invincibleLeft > 0) actor->InivincibleAnim(invincibleLeft);
  UpdateLifeBarPostion(level);
  // Out-of-range values are clamped here, so level 0 would use the rig of level 1. The local
  // `held` keeps the rig available while the reference is in use.
  const auto held = art::AlienArt::Rig(std::clamp(group, 1, 3), std::clamp(level, 1, 15));
  const art::AlienRig& rig = *held;
  const float bodyRadius = rig.bodySize * kAvatarBodyShare * SkeletonAnimation::kUnitsPerArtPixel * s;
  // A diameter, not yet a scale: a body radius of 40 gives 120, which LateUpdate divides by the
  // sprite's width.
  _haloScale = bodyRadius * kHaloBodyRadii;
  // Done after the actor is scaled and placed, since the label's world position depends on both.
  if (Transform* plate = basePlateTransform(); plate && actor->GetLevelPos())
    plate->SetPosition(actor->GetLevelPos()->position());
  return actor;
}

// Shows every segment without looking at the hit points; UpdateLifeBar is the one that follows
// them.
void MouseActionController::ResetLifeBar() {
  Transform* bar = lifeBarTransform();
  if (!bar) return;
  bar->gameObject().SetActive(true);
  for (int i = 0; i < kLifeSegments && i < bar->childCount(); ++i) bar->GetChild(i)->gameObject().SetActive(true);
}

void MouseActionController::UpdateLifeBar() {
  Transform* bar = lifeBarTransform();
  if (!bar || !playerManager) return;
  const int32_t hp = playerManager->player.currentHpCount;
  // With 2 hit points segments 0 and 1 show and segment 2 is hidden; zero hides all of them, and
  // more than three changes nothing further.
  for (int i = 0; i < kLifeSegments && i < bar->childCount(); ++i) bar->GetChild(i)->gameObject().SetActive(i < hp);
}

void MouseActionController::CreateLevelUpEffectAtAvatar() {
  AlienView* current = CurrentAvatarView();
  if (current && resManager) resManager->CreateLevelUpEffect(current->transform().position());
}

void MouseActionController::UpdateUserAlien() {
  AlienView* current = CurrentAvatarView();
  engine::Log::Info("[MouseActionController] UpdateUserAlien " +
                    (current ? current->gameObject().name() : std::string("(no avatar)")));
  CreateLevelUpEffectAtAvatar();
  // While the big prop lasts the avatar keeps its big alien. The new level is picked up when
  // ReviewAlienScale rebuilds with level 0.
  if (!isBigPropEffect) CreateUserAvatar(0);
}

void MouseActionController::SetBigAlien() {
  // Keeps a level-up from replacing the big alien through UpdateUserAlien.
  isBigPropEffect = true;
  CreateUserAvatar(kBigPropLevel);
  CreateLevelUpEffectAtAvatar();
}

void MouseActionController::ReviewAlienScale(bool playLevelEffect) {
  isBigPropEffect = false;
  CreateUserAvatar(0);
  if (playLevelEffect) CreateLevelUpEffectAtAvatar();
}

void MouseActionController::GamePause() {
  // Drops a drag held into the pause, so after resuming the avatar waits for a new press instead
  // of jumping to the pointer.
  mouseDown = false;
  stopMoving = true;
  ApplyRunningToActor();
}

void MouseActionController::GameReview() {
  stopMoving = false;
  NotMoveCheckTime = 0;
  if (Transform* root = avatarTransform()) root->SetLocalScale(1);
  ApplyRunningToActor();
}

void MouseActionController::ClearUserAlien() {
  Transform* root = avatarTransform();
  if (!root) return;
  // Starts at 1 to spare the life bar, which the next avatar uses again.
  for (int i = 1; i < root->childCount(); ++i) engine::GameObject::Destroy(&root->GetChild(i)->gameObject());
}

void MouseActionController::SetAvatarInivincible() {
  Transform* root = avatarTransform();
  if (!root) return;
  // Passes no duration, unlike the rebuild in CreateUserAvatar, which hands over only what was
  // left.
  if (auto* view = root->gameObject().GetComponentInChildren<AlienView>()) view->InivincibleAnim();
}

void MouseActionController::UpdateLifeBarPostion(int32_t playerLevel) {
  Transform* bar = lifeBarTransform();
  if (!bar || !playerManager) return;
  const int32_t group = playerManager->currentAlienGroup();
  // Outside these ranges the bar stays where it was, whereas the halo's rig lookup clamps instead.
  if (group < 1 || group > 3 || playerLevel < 1 || playerLevel > 15) return;
  // Placed from the alien's own drawing: its top at rest, at the size the avatar shows it.
  const auto held = art::AlienArt::Rig(group, playerLevel);
  const art::AlienRig& rig = *held;
  const float size =
      defManager ? defManager->GetAlienSize((group - 1) * GameDefManager::kLevelsPerGroup + playerLevel) : 1;
  const float k = SkeletonAnimation::kUnitsPerArtPixel * size;
  const float top = (rig.top + rig.bob) * k;
  const float width = (rig.right - rig.left) * k;
  // A 114 wide alien gives scale 1; 171 would give 1.5 and is held at 1.3, and 57 would give 0.5
  // and is raised to 0.6.
  const float scale = std::clamp(width / kLifeBarWidth, kLifeBarMinScale, kLifeBarMaxScale);
  bar->SetLocalPosition({0, top + kLifeBarGap, 0});
  bar->SetLocalScale(scale);
}

// Compares the pointer with its place at the last check, not with where the drag began. From
// checkX 300 a pointer at 280 faces left; an equal position keeps the facing.
void MouseActionController::FaceDrag(float pointerX) {
  if (pointerX == checkX) return;
  const Vector3 facing = pointerX < checkX ? kFacingLeft : kFacingRight;
  Transform* root = avatarTransform();
  if (root) {
    root->SetLocalEulerAngles(facing);
    for (int i = 1; i < root->childCount(); ++i) {
      Transform* actor = root->GetChild(i);
      // The root's turn also mirrors its children. Giving the actor's first child and the life bar
      // the same turn again cancels it, 180 + 180 = 360, so they stay readable.
      if (actor->childCount() > 0) actor->GetChild(0)->SetLocalEulerAngles(facing);
    }
    if (root->childCount() > 0) root->GetChild(0)->SetLocalEulerAngles(facing);
  }
  checkX = pointerX;
}

bool MouseActionController::EndScreenShowing() const {
  engine::Scene* scene = engine::Scene::Current();
  if (!scene) return false;
  std::vector<engine::GameObject*> active;
  // Only active objects are collected, so an end screen that is hidden does not hold back the
  // pause screen.
  scene->CollectActive(active);
  for (engine::GameObject* object : active) {
    for (std::string_view name : kEndScreens) {
      if (object->name().starts_with(name)) return true;
    }
  }
  return false;
}

// A screen 1080 pixels high gives 1296 pixels per second.
float MouseActionController::SteerSpeed() const { return engine::Canvas::screenSize().y * kSteerSpeedShare; }

void MouseActionController::RequestPause() {
  if (stopMoving || !dispatcher) return;
  dispatcher->Dispatch(AppEventType::GamePause);
  if (!EndScreenShowing()) dispatcher->Dispatch(AppEventType::GamePauseViewOpen);
}

void MouseActionController::IdleCheck() {
  NotMoveCheckTime += engine::Time::deltaTime();
  if (NotMoveCheckTime < NotMoveCheckLimit) return;
  // Cleared before the request, so if the game keeps running the next request comes after a full
  // limit, not on the next frame.
  NotMoveCheckTime = 0;
  RequestPause();
}

// The lower limit is applied last on each axis, so it wins if the limits ever cross; z passes
// through.
Vector3 MouseActionController::Clamped(Vector3 target) const {
  if (target.x > xMaxLimit) target.x = xMaxLimit;
  if (target.x < xMinLimit) target.x = xMinLimit;
  if (target.y > yMaxLimit) target.y = yMaxLimit;
  if (target.y < yMinLimit) target.y = yMinLimit;
  return target;
}

void MouseActionController::DragTo(engine::Vector2 pointer) {
  // Runs on each frame of a held press, so a finger resting still on the screen does not count as
  // idle.
  NotMoveCheckTime = 0;
  if (engine::Time::time() >= nextCheckTime) {
    nextCheckTime = engine::Time::time() + directionCheckDelay;
    FaceDrag(pointer.x);
  }
  // Refreshed on each move, so a resized window takes effect in the middle of a drag.
  UpdateDragLimits();
  // Press at (100, 100) with the avatar at (300, 200): a pointer at (130, 90) puts it at (330,
  // 190), before clamping.
  const Vector3 target = Clamped(Vector3(pointer) - startMousePos + startAvatarPos);
  if (Transform* root = avatarTransform()) root->SetPosition(target);
}

bool MouseActionController::SteerByKeys() {
  const engine::Vector2 steer = engine::Input::steering();
  if (steer.x == 0 && steer.y == 0) {
    // Letting go ends this drag, so the next key press starts from wherever the avatar is by then.
    keyDrag = false;
    return false;
  }
  Transform* root = avatarTransform();
  if (!keyDrag) {
    // A new drag of the keys' finger, pressed where the avatar is.
    keyDrag = true;
    startAvatarPos = root ? root->position() : Vector3{};
    keyFinger = startAvatarPos.xy();
    startMousePos = keyFinger;
    nextCheckTime = engine::Time::time() + directionCheckDelay;
    checkX = keyFinger.x;
  }
  // Scaled by frame time: at 1296 pixels per second, a frame of 1/60 second moves the finger 21.6
  // pixels.
  keyFinger = keyFinger + steer * (SteerSpeed() * engine::Time::deltaTime());
  DragTo(keyFinger);
  // At an edge the finger stops with the avatar, so turning back moves it at once.
  const Vector3 held = Clamped(Vector3(keyFinger) - startMousePos + startAvatarPos);
  // Converts the clamped avatar position back into a finger position. With a right limit of 800, a
  // finger that reached 820 returns to 800; otherwise those 20 pixels would have to be steered
  // back first.
  keyFinger = (held - startAvatarPos + startMousePos).xy();
  return true;
}

void MouseActionController::Update() {
  if (stopMoving) {
    keyDrag = false;
    return;
  }
  if (engine::Input::focusLost()) {
    // The release may happen while the game has no focus, so the press is forgotten here.
    mouseDown = false;
    keyDrag = false;
    RequestPause();
    return;
  }
  engine::Input::ClaimSteering();
  const engine::Vector2 pointer = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0)) {
    mouseDown = true;
    // A press takes over from the keys, which cannot steer again until it is released.
    keyDrag = false;
    Transform* root = avatarTransform();
    startAvatarPos = root ? root->position() : Vector3{};
    startMousePos = pointer;
    nextCheckTime = engine::Time::time() + directionCheckDelay;
    checkX = pointer.x;
  }
  if (engine::Input::GetMouseButtonUp(0)) {
    // A press and release within one frame ends here as well, so such a tap moves nothing by
    // pointer.
    mouseDown = false;
  } else if (mouseDown) {
    DragTo(pointer);
    return;
  }
  // Idle time grows only in frames with neither a drag nor steering.
  if (!mouseDown && SteerByKeys()) return;
  IdleCheck();
}

void MouseActionController::LateUpdate() {
  engine::GameObject* mark = halo.Get();
  if (!mark) return;
  Transform* root = avatarTransform();
  AlienView* actor = CurrentAvatarView();
  // The halo needs a live, active actor, so it disappears with the avatar and returns with the
  // next one.
  const bool shown = root && actor && actor->gameObject().activeSelf();
  if (mark->activeSelf() != shown) mark->SetActive(shown);
  if (!shown) return;
  // The halo and the avatar share the field as parent, so local positions agree.
  mark->transform().SetLocalPosition(root->localPosition());
  // Stands in for the sprite's width when there is no image or sprite; the lower bound of 1 below
  // prevents a division by zero.
  float side = 256;
  if (auto* image = mark->GetComponent<engine::Image>(); image && image->sprite())
    side = static_cast<float>(std::max(1, image->sprite()->width()));
  // A diameter of 120 on a sprite 256 wide gives a scale of about 0.47.
  mark->transform().SetLocalScale(_haloScale / side);
}
