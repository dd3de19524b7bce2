/*
 * Plays a seeded game by autoplay, one frame per call, and starts a new one whenever a game ends,
 * so a run can be of any length. Hash and Summary read the state between frames.
 */
#include "GoldenGame.h"

#include "game/AlienView.h"
#include "game/Autoplay.h"
#include "game/GameStateHash.h"
#include "game/GameView.h"
#include "player/PlayerManager.h"

GoldenGame::GoldenGame(uint64_t seed) : _game(seed) {
  _game.OpenGame(1);
  _game.StartGame(1);
  // Autoplay::Enable names no game, so it is called while the value from Use() is held.
  auto use = _game.Use();
  Autoplay::Enable();
}

void GoldenGame::StepFrame() {
  // Cleared first so that Saw answers for this frame alone.
  _game.ClearRecord();
  _game.Step();
  if (_game.Saw(AppEventType::GameFailedViewOpen) || _game.Saw(AppEventType::GameOverViewOpen)) {
    // Sent only if the game has not opened that view itself, so it is not dispatched twice in a
    // frame.
    if (!_game.Saw(AppEventType::GameOverViewOpen)) _game.Dispatch(AppEventType::GameOverViewOpen, false);
    _game.Dispatch(AppEventType::GameOver);
    _game.StartGame(1);
    ++_games;
  }
}

uint64_t GoldenGame::Hash() const {
  auto use = _game.Use();
  const Player& player = _game.Get<PlayerManager>()->player;
  return GameStateHash::Of(player, _game.gameView());
}

int GoldenGame::aliens() const {
  auto use = _game.Use();
  return static_cast<int>(_game.gameView()->GetCurrentAlien().size());
}

std::string GoldenGame::Summary() const {
  auto use = _game.Use();
  const Player& player = _game.Get<PlayerManager>()->player;
  // aliens() calls Use() again while this one is held, so the two must be able to nest.
  return "level " + std::to_string(player.level()) + ", score " + std::to_string(player.score) + ", hp " +
         std::to_string(player.currentHpCount) + ", aliens " + std::to_string(aliens()) + ", games " +
         std::to_string(_games);
}
