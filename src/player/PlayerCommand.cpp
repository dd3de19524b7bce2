/*
 * Registers a handler for each game event it follows and turns the event's data into changes of
 * the player that PlayerManager holds. Gains and hit-point changes go through the manager, which
 * applies its own rules and dispatches the results; the resets write the fields directly and
 * dispatch nothing here. The experience multiplier also lives in the manager and scales later
 * gains of both experience and score. Inject must run before an event arrives, because the
 * handlers use both managers without a null check.
 */
#include "player/PlayerCommand.h"

#include <optional>

#include "core/AppEventType.h"
#include "defs/AlienDef.h"
#include "defs/AlienGroupDef.h"
#include "defs/GameDefManager.h"
#include "player/PlayerManager.h"
#include "zub/InjectionBinder.h"

namespace {

// A payload of 0 is still a value; only a null pointer from DataAs becomes nullopt.
std::optional<int> IntData(const zub::IEvent& event) {
  if (const int* value = event.DataAs<int>()) return *value;
  return std::nullopt;
}

// Gameplay may hand over the record itself or the optional a definition query returned.
const AlienDef* AlienData(const zub::IEvent& event) {
  if (const AlienDef* def = event.DataAs<AlienDef>()) return def;
  // The pointer refers to the record inside that optional, so it is good only while the optional
  // lives; an empty one gives null, like a missing payload.
  if (const auto* maybe = event.DataAs<std::optional<AlienDef>>()) return *maybe ? &**maybe : nullptr;
  return nullptr;
}

}  // namespace

void PlayerCommand::Inject(zub::Injector& in) {
  playerManager = in.Get<PlayerManager>();
  gameDefManager = in.Get<GameDefManager>();
}

// The lambdas capture a bare this, so the command must outlive its listeners.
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

void PlayerCommand::AlienGroupSet(const zub::IEvent& event) {
  std::optional<int> groupId = IntData(event);
  const AlienGroupDef* row = groupId ? gameDefManager->GetAlineGroupDef(*groupId) : nullptr;
  if (!row) {
    engine::Log::Warning("[" + logTag() + "] AlienGroupSet: no mission plays alien group " +
                         (groupId ? std::to_string(*groupId) : std::string("(none given)")));
    return;
  }
  // The event names a group, but the manager keeps the mission's id and derives the group from it;
  // the setter clamps the id to 1..3 and does not write it to the preferences.
  playerManager->currentMissionLevel(row->id);
}

void PlayerCommand::AlienLevelSet(const zub::IEvent& event) {
  std::optional<int> level = IntData(event);
  if (!level) {
    engine::Log::Warning("[" + logTag() + "] AlienLevelSet without a level");
    return;
  }
  playerManager->ResetMissionCompleted();
  // The alien rows come from the group of the mission current at this moment, so a new group has
  // to be set before the level.
  playerManager->SetAvatarAlienLevel(*level);
  Player& player = playerManager->GetCurrentPlayer();
  player.currentHpCount = kStartHpCount;
  player.currentExp = 0;
  player.score = 0;
}

void PlayerCommand::UserUpdateExp(const zub::IEvent& event) {
  const AlienDef* eaten = AlienData(event);
  if (!eaten) {
    engine::Log::Warning("[" + logTag() + "] UserUpdateExp without the eaten alien");
    return;
  }
  // At the top level the bar counts score towards the mission's goal.
  const bool atTop = playerManager->GetCurrentPlayer().level() == PlayerManager::MaxLevel;
  playerManager->UserUpdateExp(atTop ? eaten->eatScore : eaten->eatExp);
}

void PlayerCommand::UserUpdateScore(const zub::IEvent& event) {
  std::optional<int> score = IntData(event);
  if (!score) {
    engine::Log::Warning("[" + logTag() + "] UserUpdateScore without a score");
    return;
  }
  playerManager->UserUpdateScore(*score);
}

void PlayerCommand::UserUpdateHp(const zub::IEvent& event) {
  std::optional<int> hp = IntData(event);
  if (!hp) {
    engine::Log::Warning("[" + logTag() + "] UserUpdateHp without a change of hit points");
    return;
  }
  playerManager->UserUpdateHp(*hp);
}

// Assigns rather than multiplies, so a second call during the effect leaves 2, not 4.
void PlayerCommand::SetExpMulit() { playerManager->expMulit = 2; }

void PlayerCommand::ResetExpMulit() { playerManager->expMulit = 1; }

// Level, score and hit points keep their final values here; only the bar and the multiplier start
// over.
void PlayerCommand::OnGameOver() {
  playerManager->GetCurrentPlayer().currentExp = 0;
  playerManager->expMulit = 1;
}

void PlayerCommand::OnGameReview() { playerManager->expMulit = 1; }

void PlayerCommand::OnGameStarted() { playerManager->expMulit = 1; }

void PlayerCommand::ClearUserScore() {
  Player& player = playerManager->GetCurrentPlayer();
  player.score = 0;
  player.currentHpCount = kStartHpCount;
}
