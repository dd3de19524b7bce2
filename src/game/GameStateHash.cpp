/*
 * Folds the player's numbers and the field's aliens into one running hash, so the order of the Add
 * calls is part of the digest.
 */
#include "game/GameStateHash.h"

#include <cmath>

#include "game/AlienView.h"
#include "game/GameView.h"
#include "player/Player.h"

void GameStateHash::Add(int64_t value) {
  for (int i = 0; i < 8; ++i) {
    // Bytes go in lowest first by shifting, so the machine's byte order has no effect.
    _hash ^= static_cast<uint64_t>(value >> (8 * i)) & 0xff;
    _hash *= 1099511628211ull;
  }
}

void GameStateHash::Add(std::string_view text) {
  // The length goes first, so "ab" then "c" differs from "a" then "bc".
  Add(static_cast<int64_t>(text.size()));
  for (char c : text) {
    _hash ^= static_cast<unsigned char>(c);
    _hash *= 1099511628211ull;
  }
}

void GameStateHash::AddPlayer(const Player& player) {
  Add(player.level());
  Add(player.score);
  Add(player.currentHpCount);
}

void GameStateHash::AddField(const GameView* field) {
  if (!field) {
    Add(0);
    return;
  }
  const auto aliens = field->GetCurrentAlien();
  Add(static_cast<int64_t>(aliens.size()));
  for (const AlienView* alien : aliens) {
    const engine::Vector3 p = alien->transform().localPosition();
    // For example, 1.6 and 2.4 both hash as 2.
    Add(std::lround(p.x));
    Add(std::lround(p.y));
    Add(alien->alien ? alien->alien->level : 0);
  }
}

uint64_t GameStateHash::Of(const Player& player, const GameView* field) {
  GameStateHash hash;
  hash.AddPlayer(player);
  hash.AddField(field);
  return hash.value();
}
