#pragma once
// Shell commands on the field: play, prop, wave, pause, resume, speed. They call the
// spawners and dispatch the game's own events; the ones that need a game start one first.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dev/shell/ShellMethod.h"

class AlienViewCreater;
class GameSession;
class PropCreater;

namespace zub {
class IEventDispatcher;
class Injector;
}  // namespace zub

class FieldCommandBean {
 public:
  static constexpr double kMaxSpeed = 10;

  void Inject(zub::Injector& in);

  std::string Play();
  std::string Prop(std::string kind);
  std::string Wave();
  std::string Pause();
  std::string Resume();
  std::string Speed(std::optional<double> factor);

  static std::vector<zub::shell::AnnotatedMethod> ShellMethods();

  std::shared_ptr<GameSession> session;
  std::shared_ptr<PropCreater> propCreater;
  std::shared_ptr<AlienViewCreater> viewCreater;
  std::shared_ptr<zub::IEventDispatcher> dispatcher;
};
