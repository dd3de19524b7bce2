#pragma once
// Shell commands on the player: level, exp, hp, score, unlock, god. Each goes through the
// player's own operations and events, so the avatar, the field zoom and the HUD follow as in
// play. The commands that act on a game start one first when none runs.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dev/shell/ShellMethod.h"

class GameSession;
class PlayerManager;

namespace zub {
class IEventDispatcher;
class Injector;
}  // namespace zub

class PlayerCommandBean {
 public:
  void Inject(zub::Injector& in);

  std::string Level(std::optional<int32_t> level);
  std::string Exp(std::optional<int32_t> amount);
  std::string Hp(std::optional<int32_t> hitPoints);
  std::string Score(std::optional<int32_t> score);
  std::string Unlock();
  std::string God(std::string onOff);

  static std::vector<zub::shell::AnnotatedMethod> ShellMethods();

  std::shared_ptr<PlayerManager> playerManager;
  std::shared_ptr<GameSession> session;
  std::shared_ptr<zub::IEventDispatcher> dispatcher;
};
