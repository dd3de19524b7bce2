/*
 * Turns context events into calls on the gameplay services and sends the resulting mission, prop
 * and interface events back out. Inject fills the service pointers and has to come before Execute,
 * whose listeners use them without a null test. Opening the game view initialises the services
 * once, and each GameStarted then starts them for a new game. `isGameStart` decides whether a
 * finished ad may resume the field. Prop pickups pass through ReceiveByAdType, which either runs
 * the matching receive method at once or hands it to the ad service as a callback.
 */
#include "game/GameCommand.h"

#include <optional>
#include <string>
#include <utility>

#include "ads/AdsServiceLike.h"
#include "ads/EventSource.h"
#include "core/AppEventType.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/Haptics.h"
#include "game/AlienAdType.h"
#include "game/AlienCreatePosManager.h"
#include "game/AlienViewCreater.h"
#include "game/ComobCheckController.h"
#include "game/MouseActionController.h"
#include "game/PropCreater.h"
#include "game/ResManager.h"
#include "player/PlayerManager.h"
#include "zub/InjectionBinder.h"

namespace {

// The prop events carry an AlienAdType; tools and tests may hand over the bare number.
std::optional<int32_t> AdTypeOf(const zub::IEvent& event) {
  // The enum is tried before the number. A payload of neither type gives nullopt, and
  // ReceiveByAdType then grants nothing.
  if (const auto* type = event.DataAs<AlienAdType>()) return static_cast<int32_t>(*type);
  if (const auto* number = event.DataAs<int32_t>()) return *number;
  return std::nullopt;
}

}  // namespace

void GameCommand::Inject(zub::Injector& in) {
  resManager = in.Get<ResManager>();
  posManager = in.Get<AlienCreatePosManager>();
  viewCreater = in.Get<AlienViewCreater>();
  actionController = in.Get<MouseActionController>();
  comobCheckController = in.Get<ComobCheckController>();
  propCreater = in.Get<PropCreater>();
  playerManager = in.Get<PlayerManager>();
  serviceLike = in.Get<AdsServiceLike>();
}

// The prop and GameOverViewOpen listeners take the event itself because their handlers read its
// payload; the others need only the fact that it was raised.
void GameCommand::Execute() {
  Listen(AppEventType::GameStarted, [this] { OnGameStart(); });
  Listen(AppEventType::UserLevelUp, [this] { UserLevelUp(); });
  Listen(AppEventType::GameViewOpen, [this] { InitGameController(); });
  Listen(AppEventType::GamePause, [this] { OnGamePause(); });
  Listen(AppEventType::GameReview, [this] { OnGameReview(); });
  Listen(AppEventType::GamePauseOver, [this] { OnGamePauseOver(); });
  Listen(AppEventType::GameOver, [this] { OnGameOver(); });
  Listen(AppEventType::ComobCheck, [this] { ComobCheck(); });
  Listen(AppEventType::BigPropGet, [this](const zub::IEvent& event) { BigPropGet(event); });
  Listen(AppEventType::ClearPropGetRequest, [this](const zub::IEvent& event) { ClearPropGet(event); });
  Listen(AppEventType::DoubleExpPropGetRequest, [this](const zub::IEvent& event) { DoubleExpPropGet(event); });
  Listen(AppEventType::LevelUpPropGet, [this](const zub::IEvent& event) { LevelUpPropGet(event); });
  Listen(AppEventType::BigPropEffectFinish, [this] { BigPropEffectFinish(); });
  Listen(AppEventType::PlayShakeEffect, [this] { PlayShakeEffect(); });
  Listen(AppEventType::PlayHurtEffect, [this] { RumbleHurt(); });
  Listen(AppEventType::UISetHp, [this] { UserUpdateHp(); });
  Listen(AppEventType::SetAvatarInivincible, [this] { SetAvatarInivincible(); });
  Listen(AppEventType::ClearGameView, [this] { ClearUserAlien(); });
  Listen(AppEventType::GameOverViewOpen, [this](const zub::IEvent& event) { GameOverViewOpen(event); });
}

void GameCommand::InitGameController() {
  // The view can open again for a later game, so the flag keeps each Init to one call for the life
  // of this command. It is set before the calls, so a nested GameViewOpen would return here too.
  if (isInitComplete) return;
  isInitComplete = true;
  posManager->Init();
  viewCreater->Init();
  actionController->Init();
  propCreater->Init();
}

void GameCommand::OnGameStart() {
  isGameStart = true;
  viewCreater->GameStart();
  actionController->GameStart();
  propCreater->GameStart();
  // Rebuilt once more so an enlargement left from the previous game ends here.
  actionController->ReviewAlienScale(false);
  // Copied at the start so that MissionEnd and MissionPlayerLevelUp name the mission this game
  // began with, even if the player manager's current mission has changed by then.
  _missionLevel = playerManager->currentMissionLevel();
  contextDispatcher->Dispatch(AppEventType::MissionStart, _missionLevel);
}

// The event carries the mission level and the player's level as read now, so whoever raises
// UserLevelUp has to set the new level first, as LevelUpPropReceive does.
void GameCommand::UserLevelUp() {
  actionController->UpdateUserAlien();
  contextDispatcher->Dispatch(AppEventType::MissionPlayerLevelUp,
                              std::pair<int32_t, int32_t>{_missionLevel, playerManager->player.level()});
}

void GameCommand::OnGamePause() {
  actionController->GamePause();
  viewCreater->OnGamePause();
  propCreater->OnGamePause();
}

void GameCommand::ResumeServices() {
  actionController->GameReview();
  viewCreater->OnGameReview();
  propCreater->OnGameResumse();
}

void GameCommand::OnGamePauseOver() {
  // An ad closing after the game ended must not bring the field back to life.
  if (isGameStart) ResumeServices();
}

void GameCommand::OnGameReview() { ResumeServices(); }

void GameCommand::OnGameOver() {
  // Cleared before anything else, so a GamePauseOver raised during the steps below already finds
  // the game ended and resumes nothing.
  isGameStart = false;
  actionController->GamePause();
  actionController->ClearUserAlien();
  viewCreater->OnGamePause();
  propCreater->OnGamePause();
  contextDispatcher->Dispatch(AppEventType::AlienLotteryViewOpen);
}

void GameCommand::GameOverViewOpen(const zub::IEvent& event) {
  // An event without a bool payload is reported as a mission not completed.
  const bool* completed = event.DataAs<bool>();
  contextDispatcher->Dispatch(AppEventType::MissionEnd,
                              std::pair<int32_t, bool>{_missionLevel, completed ? *completed : false});
}

void GameCommand::ComobCheck() { comobCheckController->StartComobCheck(); }

// The callback is moved into the ad service because the grant can come after this method has
// returned. The callbacks capture `this`, so the command has to outlive an ad that is still
// showing.
void GameCommand::ReceiveByAdType(const zub::IEvent& event, EventSource reason, std::function<void()> receive) {
  const std::optional<int32_t> adType = AdTypeOf(event);
  if (!adType) return;
  // A bare number that matches no enumerator ends in the default branch, where the prop is used up
  // without a grant.
  switch (static_cast<AlienAdType>(*adType)) {
    case AlienAdType::None:
      receive();
      break;
    case AlienAdType::Init:
      serviceLike->ShowInterstitialAd(reason, std::move(receive), false);
      break;
    case AlienAdType::Reward:
      serviceLike->ShowRewarded(reason, std::move(receive));
      break;
    default:
      break;
  }
}

void GameCommand::BigPropGet(const zub::IEvent& event) {
  ReceiveByAdType(event, EventSource::EatBigProp, [this] { BigPropReveive(); });
}

void GameCommand::ClearPropGet(const zub::IEvent& event) {
  ReceiveByAdType(event, EventSource::EatClearProp, [this] { ClearPropReceive(); });
}

void GameCommand::DoubleExpPropGet(const zub::IEvent& event) {
  ReceiveByAdType(event, EventSource::EatDouleExpProp, [this] { DoubleExpPropReceive(); });
}

void GameCommand::LevelUpPropGet(const zub::IEvent& event) {
  ReceiveByAdType(event, EventSource::EatLevelUpProp, [this] { LevelUpPropReceive(); });
}

void GameCommand::BigPropReveive() {
  // The level is tested when the grant arrives and not at the pickup, since an ad may lie between
  // the two. At the top level neither the notice nor the enlargement follows.
  if (playerManager->player.level() >= PlayerManager::MaxLevel) return;
  contextDispatcher->Dispatch(AppEventType::UIShowBigNotice);
  actionController->SetBigAlien();
}

// Only announces that the grant came through; this command clears nothing itself.
void GameCommand::ClearPropReceive() { contextDispatcher->Dispatch(AppEventType::ClearPropGetResponse); }

void GameCommand::DoubleExpPropReceive() {
  contextDispatcher->Dispatch(AppEventType::DoubleExpPropGetResponse);
  contextDispatcher->Dispatch(AppEventType::UIShowDoubleExpNotice);
}

void GameCommand::LevelUpPropReceive() {
  const int32_t level = playerManager->player.level();
  // At the top level there is nothing to raise, so no event goes out either. Otherwise level 4,
  // say, becomes 5 before UserLevelUp is dispatched, so UserLevelUp() here reports 5, and the
  // experience bar is refreshed last.
  if (level >= PlayerManager::MaxLevel) return;
  playerManager->SetAvatarAlienLevel(level + 1);
  contextDispatcher->Dispatch(AppEventType::UserLevelUp);
  contextDispatcher->Dispatch(AppEventType::UISetExp);
}

void GameCommand::BigPropEffectFinish() { actionController->ReviewAlienScale(true); }

void GameCommand::PlayShakeEffect() {
  // Only a shakeState of exactly 1 lets the pulse through; RumbleHurt has the same gate.
  if (playerManager->shakeState == 1) engine::Haptics::Pulse();
}

void GameCommand::RumbleHurt() {
  if (playerManager->shakeState == 1) engine::Input::Rumble(kHurtRumbleStrength, kHurtRumbleSeconds);
}

void GameCommand::UserUpdateHp() { actionController->UpdateLifeBar(); }

void GameCommand::SetAvatarInivincible() { actionController->SetAvatarInivincible(); }

void GameCommand::ClearUserAlien() {
  // The way home ends the game as surely as the way on: from here only a new game start
  // brings the field back, not the close of some later ad.
  isGameStart = false;
  // Removes the avatar only; GameMediator clears the field's aliens on the same ClearGameView
  // event. Unlike OnGameOver, this neither pauses the services nor opens the lottery view.
  actionController->ClearUserAlien();
}
