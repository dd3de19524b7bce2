#include "game/GameCommand.h"

#include "app/AppEventType.h"
#include "zub/InjectionBinder.h"

// The handlers drive the spawners, the avatar, the props and the combo detector once those
// exist; until then each only notes that it ran.

void GameCommand::Inject(zub::Injector& /*in*/) {}
void GameCommand::BigPropReveive() {}
void GameCommand::ClearPropReceive() {}
void GameCommand::DoubleExpPropReceive() {}
void GameCommand::LevelUpPropReceive() {}
void GameCommand::ReceiveByAdType(const zub::IEvent&, int32_t, std::function<void()>) {}
void GameCommand::ResumeServices() {}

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
  Listen(AppEventType::UISetHp, [this] { UserUpdateHp(); });
  Listen(AppEventType::SetAvatarInivincible, [this] { SetAvatarInivincible(); });
  Listen(AppEventType::ClearGameView, [this] { ClearUserAlien(); });
  Listen(AppEventType::GameOverViewOpen, [this](const zub::IEvent& event) { GameOverViewOpen(event); });
}

void GameCommand::OnGameStart() { LogInfo("OnGameStart"); }
void GameCommand::UserLevelUp() { LogInfo("UserLevelUp"); }
void GameCommand::InitGameController() { LogInfo("InitGameController"); }
void GameCommand::OnGamePause() { LogInfo("OnGamePause"); }
void GameCommand::OnGameReview() { LogInfo("OnGameReview"); }
void GameCommand::OnGamePauseOver() { LogInfo("OnGamePauseOver"); }
void GameCommand::OnGameOver() { LogInfo("OnGameOver"); }
void GameCommand::ComobCheck() { LogInfo("ComobCheck"); }
void GameCommand::BigPropGet(const zub::IEvent& /*event*/) { LogInfo("BigPropGet"); }
void GameCommand::ClearPropGet(const zub::IEvent& /*event*/) { LogInfo("ClearPropGet"); }
void GameCommand::DoubleExpPropGet(const zub::IEvent& /*event*/) { LogInfo("DoubleExpPropGet"); }
void GameCommand::LevelUpPropGet(const zub::IEvent& /*event*/) { LogInfo("LevelUpPropGet"); }
void GameCommand::BigPropEffectFinish() { LogInfo("BigPropEffectFinish"); }
void GameCommand::PlayShakeEffect() { LogInfo("PlayShakeEffect"); }
void GameCommand::UserUpdateHp() { LogInfo("UserUpdateHp"); }
void GameCommand::SetAvatarInivincible() { LogInfo("SetAvatarInivincible"); }
void GameCommand::ClearUserAlien() { LogInfo("ClearUserAlien"); }
void GameCommand::GameOverViewOpen(const zub::IEvent& /*event*/) { LogInfo("GameOverViewOpen"); }
