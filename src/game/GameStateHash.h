#pragma once
// A 64-bit FNV-1a digest of the running game, for checking that two runs played the same:
// the golden determinism test pins one, and a recording keeps one every 30 frames. Only
// what decides how the game goes on is hashed; positions are rounded to whole units so the
// digest does not depend on how a float is printed.

#include <cstdint>
#include <string_view>

class GameView;
class Player;

class GameStateHash {
 public:
  void Add(int64_t value);
  void Add(std::string_view text);
  // The player's level, score and hit points.
  void AddPlayer(const Player& player);
  // How many aliens are on the field, then each one's local position and level, in field
  // order; an absent field counts as empty.
  void AddField(const GameView* field);
  uint64_t value() const { return _hash; }

  // Player and field: the state the golden determinism test pins.
  static uint64_t Of(const Player& player, const GameView* field);

 private:
  uint64_t _hash = 14695981039346656037ull;
};
