#include "game/MouseActionController.h"

#include <array>
#include <string>
#include <string_view>

#include "core/AppEventType.h"
#include "defs/GameDefManager.h"
#include "defs/GameOption.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "game/AlienView.h"
#include "game/AlienViewCreater.h"
#include "game/ResManager.h"
#include "player/PlayerManager.h"
#include "zub/IEventDispatcher.h"
#include "zub/InjectionBinder.h"

namespace {

using engine::Transform;
using engine::Vector3;

struct LifeBarPlace {
  float x, y, scale;
};

// By level (rows 1..15) and alien group (columns 1..3): each group's aliens carry their heads
// at different heights, so the bar sits over each one by hand.
constexpr std::array<std::array<LifeBarPlace, 3>, 15> kLifeBarPlaces{{
    {{{0, 68, 0.5f}, {0, 85, 0.5f}, {0, 70, 0.5f}}},
    {{{0, 122, 0.7f}, {0, 100, 0.5f}, {0, 95, 0.5f}}},
    {{{0, 122, 0.7f}, {0, 120, 0.6f}, {0, 95, 0.5f}}},
    {{{0, 122, 0.7f}, {0, 150, 0.6f}, {0, 115, 0.6f}}},
    {{{0, 160, 0.8f}, {0, 150, 0.6f}, {0, 110, 0.6f}}},
    {{{0, 180, 0.8f}, {0, 170, 0.8f}, {0, 175, 0.8f}}},
    {{{0, 162, 1}, {0, 170, 0.8f}, {0, 200, 1}}},
    {{{0, 192, 1}, {0, 170, 0.8f}, {0, 200, 1}}},
    {{{0, 192, 1}, {0, 190, 1}, {0, 200, 1}}},
    {{{0, 242, 1}, {0, 220, 1}, {-20, 220, 1}}},
    {{{0, 210, 1}, {0, 286, 1}, {0, 290, 1.2f}}},
    {{{0, 230, 1}, {0, 240, 1}, {0, 250, 1.2f}}},
    {{{0, 230, 1}, {0, 280, 1.2f}, {0, 255, 1.2f}}},
    {{{0, 380, 1.4f}, {0, 310, 1.5f}, {0, 300, 1.2f}}},
    {{{-60, 440, 2}, {30, 420, 1.5f}, {0, 355, 1.4f}}},
}};

constexpr Vector3 kFacingLeft{0, 0, 0};
constexpr Vector3 kFacingRight{0, 180, 0};

// The revive and game-over screens are named after their views; a copy may carry "(Clone)".
constexpr std::array<std::string_view, 2> kEndScreens{"GameFailView", "GameOverView"};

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
  if (gameOption) NotMoveCheckLimit = static_cast<float>(gameOption->noActionCheckTime);
  const engine::Vector2 screen = engine::Canvas::screenSize();
  xMaxLimit = screen.x - pianYi;
  yMaxLimit = screen.y - pianYi;
}

void MouseActionController::GameStart() {
  CreateUserAvatar(0);
  ResetLifeBar();
  stopMoving = false;
}

AlienView* MouseActionController::CreateUserAvatar(int32_t level) {
  Transform* root = avatarTransform();
  if (!root) {
    engine::Log::Error("[MouseActionController] no avatar root; the game view has not been set up");
    return nullptr;
  }
  if (root->childCount() > 1) {
    engine::GameObject::Destroy(&root->GetChild(1)->gameObject());
    // The controller sits on the scene's service object, not on the avatar, so the facing it
    // resets is the avatar's: a fresh actor starts unmirrored, label and bar included.
    root->SetLocalEulerAngles(kFacingLeft);
    if (Transform* bar = lifeBarTransform()) bar->SetLocalEulerAngles(kFacingLeft);
  }
  for (int i = 1; i < root->childCount(); ++i) root->GetChild(i)->gameObject().SetActive(false);

  if (level == 0) level = playerManager ? playerManager->player.level() : 0;
  AlienView* actor = viewCreater ? viewCreater->CreateAnimalView(level, root) : nullptr;
  if (!actor) {
    engine::Log::Error("[MouseActionController] could not build the avatar of level " + std::to_string(level));
    return nullptr;
  }
  const int32_t group = playerManager ? playerManager->currentAlienGroup() : 1;
  const float s = defManager ? defManager->GetAlienSize((group - 1) * GameDefManager::kLevelsPerGroup + level) : 1;
  Transform& t = actor->transform();
  t.SetLocalScale(s);
  t.SetLocalPosition({0, 0, 0});
  t.SetLocalEulerAngles({0, 0, 0});
  actor->SetIsAvatar();
  UpdateLifeBarPostion(level);
  if (Transform* plate = basePlateTransform(); plate && actor->GetLevelPos())
    plate->SetPosition(actor->GetLevelPos()->position());
  return actor;
}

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
  if (!isBigPropEffect) CreateUserAvatar(0);
}

void MouseActionController::SetBigAlien() {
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
  mouseDown = false;
  stopMoving = true;
}

void MouseActionController::GameReview() {
  stopMoving = false;
  if (Transform* root = avatarTransform()) root->SetLocalScale(1);
}

void MouseActionController::ClearUserAlien() {
  Transform* root = avatarTransform();
  if (!root) return;
  for (int i = 1; i < root->childCount(); ++i) engine::GameObject::Destroy(&root->GetChild(i)->gameObject());
}

void MouseActionController::SetAvatarInivincible() {
  Transform* root = avatarTransform();
  if (!root) return;
  if (auto* view = root->gameObject().GetComponentInChildren<AlienView>()) view->InivincibleAnim();
}

void MouseActionController::UpdateLifeBarPostion(int32_t playerLevel) {
  Transform* bar = lifeBarTransform();
  if (!bar || !playerManager) return;
  const int32_t group = playerManager->currentAlienGroup();
  if (group < 1 || group > 3 || playerLevel < 1 || playerLevel > 15) return;
  const LifeBarPlace& place = kLifeBarPlaces[playerLevel - 1][group - 1];
  bar->SetLocalPosition({place.x, place.y, 0});
  bar->SetLocalScale(place.scale);
}

void MouseActionController::FaceDrag(float pointerX) {
  if (pointerX == checkX) return;
  const Vector3 facing = pointerX < checkX ? kFacingLeft : kFacingRight;
  Transform* root = avatarTransform();
  if (root) {
    root->SetLocalEulerAngles(facing);
    for (int i = 1; i < root->childCount(); ++i) {
      Transform* actor = root->GetChild(i);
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
  scene->CollectActive(active);
  for (engine::GameObject* object : active) {
    for (std::string_view name : kEndScreens) {
      if (object->name().starts_with(name)) return true;
    }
  }
  return false;
}

void MouseActionController::IdleCheck() {
  NotMoveCheckTime += engine::Time::deltaTime;
  if (NotMoveCheckTime < NotMoveCheckLimit) return;
  NotMoveCheckTime = 0;
  if (!dispatcher) return;
  dispatcher->Dispatch(AppEventType::GamePause);
  if (!EndScreenShowing()) dispatcher->Dispatch(AppEventType::GamePauseViewOpen);
}

void MouseActionController::Update() {
  if (stopMoving) return;
  const engine::Vector2 pointer = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0)) {
    mouseDown = true;
    Transform* root = avatarTransform();
    startAvatarPos = root ? root->position() : Vector3{};
    startMousePos = pointer;
    nextCheckTime = engine::Time::time + directionCheckDelay;
    checkX = pointer.x;
  }
  if (engine::Input::GetMouseButtonUp(0)) {
    mouseDown = false;
  } else if (mouseDown) {
    NotMoveCheckTime = 0;
    if (engine::Time::time >= nextCheckTime) {
      nextCheckTime = engine::Time::time + directionCheckDelay;
      FaceDrag(pointer.x);
    }
    Vector3 target = Vector3(pointer) - startMousePos + startAvatarPos;
    if (target.x > xMaxLimit) target.x = xMaxLimit;
    if (target.x < pianYi) target.x = pianYi;
    if (target.y > yMaxLimit) target.y = yMaxLimit;
    if (target.y < pianYi) target.y = pianYi;
    if (Transform* root = avatarTransform()) root->SetPosition(target);
    return;
  }
  IdleCheck();
}
