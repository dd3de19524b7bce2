/*
 * Counts down one timer per prop kind and, when a timer runs out, spawns a prop that slides across
 * the field and is destroyed on arrival. Init has to run before GameStart, because GameStart loads
 * the timers from the intervals that Init copies out of the options. Update releases through
 * CreatProp, which ends in MakeProp, where the object and its tween enter two lists. Arrival takes
 * them out again, and a pause destroys whatever is still listed.
 */
#include "game/PropCreater.h"

#include <algorithm>
#include <string>

#include "defs/GameDefManager.h"
#include "defs/GameOption.h"
#include "engine/log/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/AlienCreatePosManager.h"
#include "game/GameView.h"
#include "game/ResManager.h"
#include "zub/InjectionBinder.h"

namespace {

constexpr AlienPropType kReleaseOrder[] = {AlienPropType::big, AlienPropType::levelup, AlienPropType::boom,
                                           AlienPropType::exp};

}  // namespace

void PropCreater::Inject(zub::Injector& in) {
  gameOption = in.Get<GameOption>();
  defManager = in.Get<GameDefManager>();
  resManager = in.Get<ResManager>();
  posManager = in.Get<AlienCreatePosManager>();
}

void PropCreater::Init() {
  if (!gameOption) return;
  bigPropCreateDelay = gameOption->bigPropCreateDelay;
  levelupPropCreateDelay = gameOption->levelupPropCreateDelay;
  boomPropCreateDelay = gameOption->bombPropCreateDelay;
  expPropCreateDelay = gameOption->expPropCreateDelay;
}

void PropCreater::GameStart() {
  if (!gameView) {
    if (GameView* found = GameView::FindInScene()) gameView = found->RefTo(found);
  }
  // Timers start full, so the first prop of a kind comes one whole interval after the start.
  bigPropCreateTime = static_cast<float>(bigPropCreateDelay);
  levelupPropCreateTime = static_cast<float>(levelupPropCreateDelay);
  boomPropCreateTime = static_cast<float>(boomPropCreateDelay);
  expPropCreateTime = static_cast<float>(expPropCreateDelay);
  startCheckCreateTime = true;
}

void PropCreater::OnGamePause() {
  startCheckCreateTime = false;
  ClearActiveProps();
}

void PropCreater::OnGameResumse() { startCheckCreateTime = true; }

void PropCreater::ClearActiveProps() {
  // A listed prop may already have been destroyed elsewhere; its handle then gives null and is
  // skipped.
  for (engine::ObjectHandle handle : activeProp) {
    if (engine::GameObject* prop = handle.Get()) engine::GameObject::Destroy(prop);
  }
  activeProp.clear();
  activeTween.clear();
}

int32_t PropCreater::AdStateOf(AlienPropType propType) const {
  if (!gameOption) return 0;
  switch (propType) {
    case AlienPropType::big:
      return gameOption->bigPropAdState;
    case AlienPropType::boom:
      return gameOption->bombPropAdState;
    case AlienPropType::exp:
      return gameOption->expPropAdState;
    case AlienPropType::levelup:
      return gameOption->levelUpPropAdState;
  }
  return 0;
}

float PropCreater::FieldZoom() const {
  GameView* view = gameView.get();
  if (!view || view->transform().childCount() == 0) return 1;
  const float z = view->transform().GetChild(0)->localScale().x;
  // A zero zoom would put the prop at infinity; the field never shrinks that far.
  return z > 0 ? z : 1;
}

engine::GameObject* PropCreater::CreatProp(AlienPropType propType) {
  const engine::Vector2 point = posManager ? posManager->GetOneRandomPos() : engine::Vector2{};
  return MakeProp(propType, point.x, point.y);
}

engine::GameObject* PropCreater::Gm_RandomCreaterProp() {
  const auto kind = static_cast<AlienPropType>(engine::Random::Range(0, 4));
  const engine::Vector2 point = posManager ? posManager->GM_GetAppointPos(kDeveloperSpawnPoint) : engine::Vector2{};
  return MakeProp(kind, point.x, point.y);
}

engine::GameObject* PropCreater::MakeProp(AlienPropType propType, float x, float y) {
  engine::GameObject* prop = resManager ? resManager->CreateProp(static_cast<int>(propType)) : nullptr;
  if (!prop) {
    engine::Log::Error("[PropCreater] no prop template for type " + std::to_string(static_cast<int>(propType)));
    return nullptr;
  }
  // Position and size are divided by the zoom to cancel the scale of a zoomed parent. At zoom 0.5
  // a point at x 400 is stored as 800 with scale 2, which shows as 400 at scale 1.
  const float z = FieldZoom();
  engine::Transform& root = prop->transform();
  root.SetLocalPosition({x / z, y / z, 0});
  // The bob moves the child and the crossing moves the root, so the two tweens do not write the
  // same transform.
  engine::Transform* bg = root.childCount() > 0 ? root.GetChild(0) : nullptr;
  if (bg) engine::Tweens::LocalMoveY(&bg->gameObject(), kBobHeight, kBobSeconds).SetLoops(-1, engine::LoopType::Yoyo);
  root.SetLocalScale(1 / z);

  const int32_t adState = AdStateOf(propType);
  if (engine::Transform* badge = root.Find("bg/prop/ad")) {
    badge->gameObject().SetName(std::to_string(adState));
    badge->gameObject().SetActive(adState > 0);
  }

  const engine::ObjectHandle handle = prop->handle();
  // The completion callback needs the handle of its own tween, which exists only once the chain
  // below has returned. The shared pointer lets it see the value assigned later; a plain copy
  // would capture the empty handle. The target is the mirrored x, so a start at 800 ends at -800.
  auto tween = std::make_shared<engine::TweenHandle>();
  *tween = engine::Tweens::LocalMoveX(prop, -root.localPosition().x, kCrossSeconds)
               .SetEase(engine::Ease::Linear)
               .OnComplete([this, self = RefTo(this), handle, tween] {
                 // The component or the prop may be gone before the crossing ends, so both are
                 // checked before use.
                 if (!self) return;
                 engine::GameObject* object = handle.Get();
                 if (!object) return;
                 Forget(handle, *tween);
                 engine::GameObject::Destroy(object);
               });
  activeProp.push_back(handle);
  activeTween.push_back(*tween);
  return prop;
}

void PropCreater::Forget(engine::ObjectHandle root, engine::TweenHandle tween) {
  std::erase(activeProp, root);
  std::erase_if(activeTween, [&](const engine::TweenHandle& t) { return t.id() == tween.id(); });
}

void PropCreater::Update() {
  if (!startCheckCreateTime) return;
  for (AlienPropType kind : kReleaseOrder) {
    float* timer = nullptr;
    int32_t interval = 0;
    switch (kind) {
      case AlienPropType::big:
        timer = &bigPropCreateTime;
        interval = bigPropCreateDelay;
        break;
      case AlienPropType::levelup:
        timer = &levelupPropCreateTime;
        interval = levelupPropCreateDelay;
        break;
      case AlienPropType::boom:
        timer = &boomPropCreateTime;
        interval = boomPropCreateDelay;
        break;
      case AlienPropType::exp:
        timer = &expPropCreateTime;
        interval = expPropCreateDelay;
        break;
    }
    // The test comes before the subtraction: a timer at 0.01 with a step of 0.016 falls to -0.006
    // and releases on the next frame. The reset follows even when no prop could be made, so the
    // next try waits for the interval again.
    if (*timer <= 0) {
      CreatProp(kind);
      *timer = static_cast<float>(interval);
    } else {
      *timer -= engine::Time::deltaTime();
    }
  }
}
