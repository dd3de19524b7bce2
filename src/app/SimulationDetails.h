#pragma once
// What `gobble simulate --details` adds to the summary: the run told game by game, which
// `gobble balance` gathers into its report. Listens to the application events like any
// observer, stamped with the game time; Sample() is called once per frame.
//
//   "details": {"sampleSeconds": 5, "level": [1, 1, 2, ...],
//               "games": [{"mission": 1, "start": 2.1, "end": 95.3, "outcome": "failed",
//                          "startLevel": 1, "maxLevel": 6, "score": 3400, "props": 2,
//                          "adsShown": 1, "reviveOffers": 1}, ...],
//               "deaths": [{"t": 95.2, "mission": 1, "level": 6, "by": 8}, ...],
//               "missions": [{"mission": 1, "start": 2.1, "completed": 309.5}, ...]}
//
// "level" is the avatar's level at every sampleSeconds from 0; "by" is the level of the
// alien that dealt the last hit (0 when none was in reach); a mission's "start" is when its
// first game started and "completed" null while it is not done; a game still running when
// the run ends has outcome "running".

#include <optional>
#include <string>
#include <vector>

class PlayerManager;

namespace zub {
class IEventDispatcher;
}

class SimulationDetails {
 public:
  static constexpr float kSampleSeconds = 5;

  explicit SimulationDetails(PlayerManager& player) : _player(player) {}

  void Listen(zub::IEventDispatcher& dispatcher);
  void Sample(float time);
  std::string ToJson() const;

 private:
  struct Game {
    int mission = 0;
    float start = 0;
    std::optional<float> end;
    std::string outcome = "running";
    int startLevel = 0;
    int maxLevel = 0;
    int score = 0;
    int props = 0;
    int adsShown = 0;
    int reviveOffers = 0;
  };
  struct Death {
    float time = 0;
    int mission = 0;
    int level = 0;
    int by = 0;
  };
  struct Mission {
    int mission = 0;
    float start = 0;
    std::optional<float> completed;
  };

  Game* Current();
  void OnStart(int mission);
  void OnEnd(bool completed);
  void OnDeath();
  // The level of the bigger alien closest to the avatar: the one that just hit it.
  static int Attacker(int level);

  PlayerManager& _player;
  std::vector<int> _levels;
  std::vector<Game> _games;
  std::vector<Death> _deaths;
  std::vector<Mission> _missions;
};
