#pragma once
// The headless test game with one game running on a quiet field: nothing spawns unless a
// test asks for it. Adds the avatar's helpers and a capture of the log.
//
//   GameProbe probe;
//   probe.StartGame(1, 5);
//   AlienView* other = probe.SpawnAlien(7, probe.AvatarPosition());
//   probe.Step();

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "LogRecorder.h"
#include "TestGame.h"
#include "engine/Engine.h"
#include "engine/scene/Math.h"
#include "game/AlienPropType.h"
#include "zub/EventKey.h"

class AlienView;
class MouseActionController;
class PlayerManager;
class PropCreater;
class AlienViewCreater;

namespace engine {
class GameObject;
}

namespace zub {
class IEventDispatcher;
}

class GameProbe {
 public:
  explicit GameProbe(uint64_t seed = 1);
  ~GameProbe();
  GameProbe(const GameProbe&) = delete;
  GameProbe& operator=(const GameProbe&) = delete;

  // Opens the field and starts a game of that group at that level, then stops the spawners
  // so the field stays empty and puts the idle pause out of reach (Init() restores it).
  void StartGame(int group, int level);
  void Step(int frames = 1);
  void RunFor(float seconds);

  zub::IEventDispatcher& dispatcher() const;
  MouseActionController& controller() const;
  AlienViewCreater& spawner() const;
  PropCreater& props() const;
  PlayerManager& player() const;
  AlienView* Avatar() const;
  engine::Vector2 AvatarPosition() const;

  // A standing alien of that level of the current group, on the field at a screen position.
  AlienView* SpawnAlien(int level, engine::Vector2 screen);
  // A prop of that kind made by the prop spawner, held still at a screen position.
  engine::GameObject* SpawnProp(AlienPropType kind, engine::Vector2 screen);
  static void Place(engine::GameObject& object, engine::Vector2 screen);

  // Recorded dispatches in order, by key name ("GamePause", "Bite").
  std::vector<std::string> Keys() const { return game.Names(); }
  int Count(const std::string& key) const;
  const std::any* LastData(const std::string& key) const;
  void ClearRecord() { game.ClearRecord(); }
  int CountLog(const std::string& line) const;

  TestGame game;
  LogRecorder log;
};
