/*
 * Checks the typed number, brings up a game where one is needed, changes the player through
 * PlayerManager or its player record, and answers with the resulting state. Where a field is
 * written directly, the matching event is dispatched afterwards so that listeners learn of it.
 * Unlock and God work without a game and do not start one.
 */
#include "dev/commands/PlayerCommandBean.h"

#include <stdexcept>

#include "core/AppEventType.h"
#include "dev/GameSession.h"
#include "engine/prefs/PlayerPrefs.h"
#include "player/PlayerManager.h"
#include "zub/IEventDispatcher.h"
#include "zub/InjectionBinder.h"

using zub::shell::AnnotatedMethod;
using zub::shell::Method;
using zub::shell::ShellMethod;

namespace {

// An absent number arrives as an empty optional; this turns it into an error that carries the
// usage example.
int32_t Required(const std::optional<int32_t>& value, const char* usage) {
  if (!value) throw std::invalid_argument(std::string("a whole number is needed: ") + usage);
  return *value;
}

}  // namespace

void PlayerCommandBean::Inject(zub::Injector& in) {
  playerManager = in.Get<PlayerManager>();
  session = in.Get<GameSession>();
  dispatcher = in.Get<zub::IEventDispatcher>();
}

std::vector<AnnotatedMethod> PlayerCommandBean::ShellMethods() {
  return {
      {ShellMethod("level", "level N      set the avatar's level (1-15)"),
       Method::Of("Level", &PlayerCommandBean::Level)},
      {ShellMethod("exp", "exp N        gain N experience, as eating does"),
       Method::Of("Exp", &PlayerCommandBean::Exp)},
      {ShellMethod("hp", "hp N         set the hit points (0 opens the revive screen)"),
       Method::Of("Hp", &PlayerCommandBean::Hp)},
      {ShellMethod("score", "score N      set the score of the game"), Method::Of("Score", &PlayerCommandBean::Score)},
      {ShellMethod("unlock", "unlock       unlock every mission"), Method::Of("Unlock", &PlayerCommandBean::Unlock)},
      {ShellMethod("god", "god on|off   no damage from bigger aliens"), Method::Of("God", &PlayerCommandBean::God)},
  };
}

std::string PlayerCommandBean::Level(std::optional<int32_t> level) {
  const int32_t n = Required(level, "level 1 to 15");
  // Checked before EnsurePlaying, so a refused level does not start a game. The bounds come from
  // PlayerManager but the texts spell out 1 to 15, so a change of the constants needs the texts
  // changed as well.
  if (n < PlayerManager::MinLevel || n > PlayerManager::MaxLevel) {
    throw std::out_of_range("level must be 1 to 15, not " + std::to_string(n));
  }
  session->EnsurePlaying();
  playerManager->SetAvatarAlienLevel(n);
  // Experience gathered towards the old level is dropped. This comes before the two events, so
  // their listeners find the new level and zero experience together.
  playerManager->player.currentExp = 0;
  // The level-up road: the avatar is rebuilt, the field zooms, the HUD shows the level.
  dispatcher->Dispatch(AppEventType::UserLevelUp);
  dispatcher->Dispatch(AppEventType::UISetExp);
  return "level " + std::to_string(playerManager->player.level());
}

std::string PlayerCommandBean::Exp(std::optional<int32_t> amount) {
  const int32_t n = Required(amount, "exp 1000");
  // Zero passes this check; negative numbers are refused.
  if (n < 0) throw std::out_of_range("experience only grows: exp needs a positive number");
  session->EnsurePlaying();
  playerManager->UserUpdateExp(n);
  // Read after the gain, so the answer shows the level, experience and target that the gain led
  // to.
  const Player& player = playerManager->player;
  return "level " + std::to_string(player.level()) + ", exp " + std::to_string(player.currentExp) + "/" +
         std::to_string(player.targetExp());
}

std::string PlayerCommandBean::Hp(std::optional<int32_t> hitPoints) {
  const int32_t n = Required(hitPoints, "hp 3");
  if (n < 0) throw std::out_of_range("hit points cannot be negative");
  session->EnsurePlaying();
  // Kept so that the switch below lasts just for this one change; without putting it back, `hp`
  // would turn god mode off.
  const bool god = playerManager->godMode;
  // Setting the points is not damage, so it also works in god mode.
  playerManager->godMode = false;
  // UserUpdateHp takes a change, not a total: with 5 points now, `hp 3` passes -2, and with 1
  // point it passes 2.
  playerManager->UserUpdateHp(n - playerManager->player.currentHpCount);
  playerManager->godMode = god;
  // The count is read back from the player, so the answer shows what the update left rather than
  // the number typed.
  return "hp " + std::to_string(playerManager->player.currentHpCount);
}

std::string PlayerCommandBean::Score(std::optional<int32_t> score) {
  const int32_t n = Required(score, "score 5000");
  if (n < 0) throw std::out_of_range("the score cannot be negative");
  session->EnsurePlaying();
  // Stored before the event, so a listener that reads the player sees the same score as the one
  // the event carries.
  playerManager->player.score = n;
  dispatcher->Dispatch(AppEventType::UISetScore, n);
  return "score " + std::to_string(n);
}

std::string PlayerCommandBean::Unlock() {
  // What completing the last mission leaves behind, and the running state sees it at once.
  engine::PlayerPrefs::SetInt(PlayerManager::kMaxMissionIdKey, PlayerManager::MaxMission);
  // The stored preference alone would leave the running manager with its old limit, so both are
  // set.
  playerManager->maxMissionLevel(PlayerManager::MaxMission);
  return "missions unlocked up to " + std::to_string(playerManager->maxMissionLevel());
}

// Accepts three spellings for each state, in lower case. Anything else, an empty argument
// included, throws and leaves the mode as it was.
std::string PlayerCommandBean::God(std::string onOff) {
  if (onOff == "on" || onOff == "1" || onOff == "true") {
    playerManager->godMode = true;
  } else if (onOff == "off" || onOff == "0" || onOff == "false") {
    playerManager->godMode = false;
  } else {
    throw std::invalid_argument("god takes on or off, not \"" + onOff + "\"");
  }
  return std::string("god mode ") + (playerManager->godMode ? "on" : "off");
}
