/*
 * Looks up the field's child objects, hands them to the spawners and the avatar controller, and
 * runs field-wide actions on them: backdrop, zoom, pause, clearing and hit effects. Awake and Init
 * both do the lookup, so Init also works on a field that has not woken. Inject has to come before
 * Init, because Init skips a service that is still null. No list of aliens is kept; the alien
 * operations walk the children of alienPar afresh on each call.
 */
#include "game/GameView.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/AlienView.h"
#include "game/MouseActionController.h"
#include "game/ResManager.h"
#include "game/SkeletonAnimation.h"
#include "player/PlayerManager.h"
#include "zub/InjectionBinder.h"

namespace {

constexpr float kScaleSeconds = 1.0f;
constexpr float kFlashSeconds = 0.2f;
constexpr int kFlashLoops = 4;
constexpr engine::Vector3 kShakeOut{10, 5, 0};
constexpr engine::Vector3 kShakeBack{-10, -5, 0};
constexpr float kShakeOutSeconds = 0.1f;
// Twice the time of the step out, because this step covers twice the distance, from (10, 5) to
// (-10, -5); the shake keeps one speed and lasts 0.1 + 0.2 + 0.1 = 0.4 seconds.
constexpr float kShakeBackSeconds = 0.2f;

// Returns null after the warning, so callers must test the result.
engine::Transform* NamedChild(engine::Transform& parent, const char* name) {
  engine::Transform* found = parent.Find(name);
  if (!found) engine::Log::Warning(std::string("[GameView] the field has no child ") + name);
  return found;
}

// Visits only direct children that carry an AlienView themselves, so props under the same parent
// are passed over.
void ForEachAlien(engine::Transform* parent, const std::function<void(AlienView&)>& visit) {
  if (!parent) return;
  // A copy: destroying or reparenting during the walk must not disturb it.
  const std::vector<engine::Transform*> children = parent->children();
  for (engine::Transform* child : children) {
    if (auto* view = child->gameObject().GetComponent<AlienView>()) visit(*view);
  }
}

}  // namespace

void GameView::Inject(zub::Injector& in) {
  resManager = in.TryGet<ResManager>();
  actionController = in.TryGet<MouseActionController>();
  playerManager = in.TryGet<PlayerManager>();
}

void GameView::Awake() { FindAnchors(); }

void GameView::FindAnchors() {
  engine::Transform& root = transform();
  // Taken by position, not by name. Anchors already set are kept, so calling this again only fills
  // the gaps.
  if (!alienPar && root.childCount() > 0) alienPar = root.GetChild(0);
  if (!avatarAlien) avatarAlien = NamedChild(root, "avatarAlien");
  if (!redNotice) redNotice = NamedChild(root, "redNotice");
  if (!basePlate) basePlate = NamedChild(root, "basePlate");
  // Searched directly rather than through NamedChild, since a field without a halo is valid and
  // deserves no warning.
  if (!avatarHalo) avatarHalo = root.Find(kHaloName);
}

void GameView::Init() {
  FindAnchors();
  if (resManager) resManager->SetAlienViewPar(alienPar);
  if (actionController) {
    if (avatarAlien) {
      // The controller gets handles instead of pointers, so it can notice when these objects are
      // gone.
      actionController->avatar = avatarAlien->gameObject().handle();
      if (avatarAlien->childCount() > 0) actionController->lifeBar = avatarAlien->GetChild(0)->gameObject().handle();
    }
    if (basePlate) actionController->basePlate = basePlate->gameObject().handle();
    if (avatarHalo) actionController->halo = avatarHalo->gameObject().handle();
  }
}

void GameView::UpdateMainBg() {
  engine::Transform* parent = transform().parent();
  engine::Transform* holder = parent ? parent->parent() : nullptr;
  engine::Transform* bg = holder ? holder->Find(kBgName) : nullptr;
  auto* image = bg ? bg->gameObject().GetComponent<engine::Image>() : nullptr;
  if (!image) {
    // Only the backdrop is missing; the game plays on without it.
    engine::Log::Warning("[GameView] no \"bg\" image two levels up; the field keeps its background");
    return;
  }
  const int group = playerManager ? playerManager->currentAlienGroup() : 1;
  // Group 2, for example, loads "UI/Bg/2"; without a player manager group 1 is used.
  image->SetSprite(engine::Resources::LoadSprite(kBgSpritePrefix + std::to_string(group)));
  bg->gameObject().SetActive(true);
}

void GameView::DoScaleRatio(float ratio) {
  if (!alienPar) return;
  // Scales alienPar alone, which leaves the avatar and the damage overlay, its siblings, at their
  // own size.
  engine::Tweens::Scale(&alienPar->gameObject(), ratio, kScaleSeconds);
}

// Stops both the drawing and the movement of each alien; GameReview must undo the same two things.
// An alien without a skeleton still has its movement paused.
void GameView::GamePause() {
  ForEachAlien(alienPar, [](AlienView& alien) {
    if (auto* skeleton = alien.gameObject().GetComponentInChildren<SkeletonAnimation>(true)) skeleton->Freeze();
    alien.moveTween.Pause();
  });
}

void GameView::GameReview() {
  ForEachAlien(alienPar, [](AlienView& alien) {
    if (auto* skeleton = alien.gameObject().GetComponentInChildren<SkeletonAnimation>(true)) skeleton->Unfreeze();
    alien.moveTween.Play();
  });
}

void GameView::ClearActiveAlien() {
  // Hidden aliens are destroyed too, unlike in GetCurrentAlien, which leaves them out.
  ForEachAlien(alienPar, [](AlienView& alien) { engine::GameObject::Destroy(&alien.gameObject()); });
}

std::vector<AlienView*> GameView::GetCurrentAlien() const {
  std::vector<AlienView*> aliens;
  // Aliens the bomb cleared wait out their destruction delay hidden; they are off the field,
  // and a second bomb in that second must not count them again.
  ForEachAlien(alienPar, [&aliens](AlienView& alien) {
    if (alien.gameObject().activeSelf() && !alien.gameObject().IsDestroying()) aliens.push_back(&alien);
  });
  return aliens;
}

void GameView::DoHurtDg() {
  if (!redNotice) return;
  engine::GameObject& overlay = redNotice->gameObject();
  auto* image = overlay.GetComponent<engine::Image>();
  if (!image) return;
  // A hit during a flash restarts it from the overlay's own colour, so flashes never drift.
  engine::Tweens::Kill(&overlay);
  image->SetColor(kRedNoticeColor);
  overlay.SetActive(true);
  // The overlay may be gone when the flash completes, so the callback holds a handle and checks
  // it.
  engine::ObjectHandle handle = overlay.handle();
  engine::UiTweens::Color(image, {1, 1, 1, 0}, kFlashSeconds)
      .SetEase(engine::Ease::Linear)
      .SetLoops(kFlashLoops, engine::LoopType::Yoyo)
      .OnComplete([handle] {
        if (engine::GameObject* object = handle.Get()) object->SetActive(false);
      });
}

void GameView::DoHurtRotate() {
  engine::GameObject* self = &gameObject();
  // Ends a shake still running, so two never pull on the field at once. The zoom belongs to
  // alienPar's object and is not affected. The last step goes to zero, so the field must rest at
  // local zero.
  engine::Tweens::Kill(self);
  engine::Sequence(self)
      .Append([self] { return engine::Tweens::LocalMove(self, kShakeOut, kShakeOutSeconds); })
      .Append([self] { return engine::Tweens::LocalMove(self, kShakeBack, kShakeBackSeconds); })
      .Append([self] { return engine::Tweens::LocalMove(self, engine::Vector3::zero(), kShakeOutSeconds); })
      .Play();
}

GameView* GameView::FindInScene() {
  engine::Scene* scene = engine::Scene::Current();
  if (!scene) return nullptr;
  // The first match in root order wins.
  for (engine::Transform* root : scene->roots()) {
    if (root->gameObject().IsDestroying()) continue;
    if (auto* view = root->gameObject().GetComponentInChildren<GameView>(true)) return view;
  }
  return nullptr;
}
