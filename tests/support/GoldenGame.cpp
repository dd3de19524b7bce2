#include "GoldenGame.h"

#include <cmath>

#include "game/AlienView.h"
#include "game/Autoplay.h"
#include "game/GameView.h"
#include "player/PlayerManager.h"

namespace {

class Fnv {
 public:
  void Add(int64_t value) {
    for (int i = 0; i < 8; ++i) {
      _hash ^= static_cast<uint64_t>(value >> (8 * i)) & 0xff;
      _hash *= 1099511628211ull;
    }
  }
  uint64_t value() const { return _hash; }

 private:
  uint64_t _hash = 14695981039346656037ull;
};

}  // namespace

GoldenGame::GoldenGame(uint64_t seed) : _game(seed) {
  _game.OpenGame(1);
  _game.StartGame(1);
  auto use = _game.Use();
  Autoplay::Enable();
}

void GoldenGame::StepFrame() {
  _game.ClearRecord();
  _game.Step();
  if (_game.Saw(AppEventType::GameFailedViewOpen) || _game.Saw(AppEventType::GameOverViewOpen)) {
    if (!_game.Saw(AppEventType::GameOverViewOpen)) _game.Dispatch(AppEventType::GameOverViewOpen, false);
    _game.Dispatch(AppEventType::GameOver);
    _game.StartGame(1);
    ++_games;
  }
}

uint64_t GoldenGame::Hash() const {
  auto use = _game.Use();
  const Player& player = _game.Get<PlayerManager>()->player;
  Fnv fnv;
  fnv.Add(player.level());
  fnv.Add(player.score);
  fnv.Add(player.currentHpCount);
  const auto aliens = _game.gameView()->GetCurrentAlien();
  fnv.Add(static_cast<int64_t>(aliens.size()));
  for (AlienView* alien : aliens) {
    const engine::Vector3 p = alien->transform().localPosition();
    fnv.Add(std::lround(p.x));
    fnv.Add(std::lround(p.y));
    fnv.Add(alien->alien ? alien->alien->level : 0);
  }
  return fnv.value();
}

int GoldenGame::aliens() const {
  auto use = _game.Use();
  return static_cast<int>(_game.gameView()->GetCurrentAlien().size());
}

std::string GoldenGame::Summary() const {
  auto use = _game.Use();
  const Player& player = _game.Get<PlayerManager>()->player;
  return "level " + std::to_string(player.level()) + ", score " + std::to_string(player.score) + ", hp " +
         std::to_string(player.currentHpCount) + ", aliens " + std::to_string(aliens()) + ", games " +
         std::to_string(_games);
}
