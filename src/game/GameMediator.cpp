/*
 * Passes context events on to the game view and settles the screen-clearing bomb. Inject hands the
 * view its services, and OnRegister then initialises the view and starts listening. The field's
 * zoom is derived from the player's level and alien group whenever the level is set or rises. The
 * bomb first books score and experience for the aliens on the field, then removes them, and only
 * at the end reports a completed mission or a level-up.
 */
#include "game/GameMediator.h"

#include <cmath>

#include "core/AppEventType.h"
#include "defs/GameDefManager.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "game/AlienManager.h"
#include "game/AlienView.h"
#include "game/GameView.h"
#include "game/ResManager.h"
#include "player/PlayerManager.h"
#include "zub/InjectionBinder.h"

namespace {
constexpr float kMaxClearDelaySeconds = 1.0f;
}

void GameMediator::Inject(zub::Injector& in) {
  defManager = in.Get<GameDefManager>();
  playerManager = in.Get<PlayerManager>();
  // May stay null, in which case ClearCurrentGame removes the aliens without bite effects.
  resManager = in.TryGet<ResManager>();
  alienManager = in.Get<AlienManager>();
  // The view is not made by the container, so it takes its services from here.
  if (view) view->Inject(in);
}

void GameMediator::OnRegister() {
  view->Init();
  Listen(AppEventType::UserLevelUp, [this] { UserLevelUp(); });
  Listen(AppEventType::GamePause, [this] { OnGamePause(); });
  Listen(AppEventType::GameOver, [this] { OnGameOver(); });
  Listen(AppEventType::GameReview, [this] { OnGameReview(); });
  Listen(AppEventType::GamePauseOver, [this] { OnGamePauseOver(); });
  Listen(AppEventType::ClearPropUse, [this] { ClearCurrentGame(); });
  Listen(AppEventType::ClearGameView, [this] { OnGameOver(); });
  Listen(AppEventType::PlayHurtEffect, [this] { PlayHurtEffect(); });
  Listen(AppEventType::UIShowAlienWaveNotice, [this] { ShowAlienWaveNotice(); });
  Listen(AppEventType::BackToStartView, [this] { HideGameView(); });
  Listen(AppEventType::AlienLevelSet, [this] { CheckViewScale(); });
}

float GameMediator::LevelScaleRatio() const {
  return defManager->GetLevelScaleRatio(playerManager->player.level(), playerManager->currentAlienGroup());
}

void GameMediator::CheckViewScale() {
  const float ratio = LevelScaleRatio();
  // Sets the scale directly, where UserLevelUp leaves the change to DoScaleRatio. Comparing x is
  // enough for a uniform scale, and the background is updated even if the ratio stays the same.
  if (view->alienPar && view->alienPar->localScale().x != ratio) view->alienPar->SetLocalScale(ratio);
  view->UpdateMainBg();
}

void GameMediator::UserLevelUp() {
  const float ratio = LevelScaleRatio();
  if (view->alienPar && view->alienPar->localScale().x != ratio) view->DoScaleRatio(ratio);
}

void GameMediator::OnGamePause() { view->GamePause(); }
void GameMediator::OnGameOver() { view->ClearActiveAlien(); }
void GameMediator::OnGameReview() { view->GameReview(); }
void GameMediator::OnGamePauseOver() { view->GameReview(); }

void GameMediator::PlayHurtEffect() {
  view->DoHurtDg();
  view->DoHurtRotate();
}

void GameMediator::ShowAlienWaveNotice() {}

void GameMediator::HideGameView() { view->gameObject().SetActive(false); }

void GameMediator::ClearCurrentGame() {
  // A bomb pressed in the frame the mission completed finds nothing left to win.
  if (playerManager->missionCompleted()) return;
  Player& player = playerManager->player;
  const std::vector<AlienView*> aliens = view->GetCurrentAlien();
  int32_t score = 0;
  int32_t exp = 0;
  bool leveledUp = false;

  for (AlienView* alien : aliens) {
    // An alien without a definition earns nothing but is still removed by the second loop.
    if (!alien->alien || !alien->alien->alienDef) continue;
    const AlienDef& def = *alien->alien->alienDef;
    const int32_t mulit = playerManager->expMulit;
    score += def.eatScore * mulit;
    if (player.level() >= PlayerManager::MaxLevel) {
      // At the top level the bar measures the score still missing to the mission's goal.
      exp += def.eatScore * mulit;
      continue;
    }
    exp += def.eatExp * mulit;
    // With 30 of 100 experience, a multiplier of 2 and aliens worth 20 each, the first makes 70
    // and the second 110. That raises the level, restarts the bar at 0 without the surplus 10, and
    // later aliens count towards the new level's target.
    if (player.currentExp + exp >= player.targetExp()) {
      player.score += score;
      score = 0;
      contextDispatcher->Dispatch(AppEventType::UISetScore);
      playerManager->SetAvatarAlienLevel(player.level() + 1);
      player.currentExp = 0;
      // Only noted here, so one bomb that lifts the avatar several levels raises UserLevelUp once,
      // after the loop.
      leveledUp = true;
      exp = 0;
    }
  }

  player.score += score;
  player.currentExp += exp;
  const bool completed = player.level() >= PlayerManager::MaxLevel && player.currentExp >= player.targetExp();
  contextDispatcher->Dispatch(AppEventType::UISetScore);
  contextDispatcher->Dispatch(AppEventType::UISetExp);

  std::optional<AlienDef> current = alienManager->GetAlien(player.level()).alienDef;
  const float effectScale = current ? current->effectScale : 0;
  for (AlienView* alien : aliens) {
    engine::GameObject& object = alien->gameObject();
    if (resManager) resManager->CreateBiteEffect(object.transform().position(), effectScale);
    // Hidden at once, while the destruction falls at a random moment within the next second, which
    // spreads the work over frames.
    object.SetActive(false);
    engine::GameObject::Destroy(&object, engine::Random::Range(0.0f, kMaxClearDelaySeconds));
  }

  // Completion takes precedence: a bomb that both reaches the top level and fills its bar raises
  // no UserLevelUp from here.
  if (completed) {
    playerManager->CompleteMission();
  } else if (leveledUp) {
    contextDispatcher->Dispatch(AppEventType::UserLevelUp);
  }
}
