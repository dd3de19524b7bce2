#include "player/PlayerCommand.h"

#include "app/AppEventType.h"

// Every handler below hands its event to PlayerManager once the player state exists; until
// then each only notes that it ran.

void PlayerCommand::Execute() {
  Listen(AppEventType::AlienGroupSet, [this](const zub::IEvent& event) { AlienGroupSet(event); });
  Listen(AppEventType::AlienLevelSet, [this](const zub::IEvent& event) { AlienLevelSet(event); });
  Listen(AppEventType::UserUpdateExp, [this](const zub::IEvent& event) { UserUpdateExp(event); });
  Listen(AppEventType::UserUpdateScore, [this](const zub::IEvent& event) { UserUpdateScore(event); });
  Listen(AppEventType::UserUpdateHp, [this](const zub::IEvent& event) { UserUpdateHp(event); });
  Listen(AppEventType::DoubleExpPropGetResponse, [this] { SetExpMulit(); });
  Listen(AppEventType::DoubleExpPropEffectFinish, [this] { ResetExpMulit(); });
  Listen(AppEventType::GameOver, [this] { OnGameOver(); });
  Listen(AppEventType::GameReview, [this] { OnGameReview(); });
  Listen(AppEventType::GameStarted, [this] { OnGameStarted(); });
  Listen(AppEventType::ClearGameView, [this] { ClearUserScore(); });
}

void PlayerCommand::AlienGroupSet(const zub::IEvent& /*event*/) { LogInfo("AlienGroupSet"); }
void PlayerCommand::AlienLevelSet(const zub::IEvent& /*event*/) { LogInfo("AlienLevelSet"); }
void PlayerCommand::UserUpdateExp(const zub::IEvent& /*event*/) { LogInfo("UserUpdateExp"); }
void PlayerCommand::UserUpdateScore(const zub::IEvent& /*event*/) { LogInfo("UserUpdateScore"); }
void PlayerCommand::UserUpdateHp(const zub::IEvent& /*event*/) { LogInfo("UserUpdateHp"); }
void PlayerCommand::SetExpMulit() { LogInfo("SetExpMulit"); }
void PlayerCommand::ResetExpMulit() { LogInfo("ResetExpMulit"); }
void PlayerCommand::OnGameOver() { LogInfo("OnGameOver"); }
void PlayerCommand::OnGameReview() { LogInfo("OnGameReview"); }
void PlayerCommand::OnGameStarted() { LogInfo("OnGameStarted"); }
void PlayerCommand::ClearUserScore() { LogInfo("ClearUserScore"); }
