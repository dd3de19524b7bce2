#pragma once
// Keeps each mission's record up to date from the game's own events: a started game
// counts as played, its end as a win or a loss with its score and level, and the time in
// between, pauses and the revive offer excluded, as time played. A record that cannot be
// stored is logged; the game goes on.
//
// Its listeners are added once, by Listen(), and stay for the application's life.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/Sort.h"
#include "player/MissionRecord.h"

class MissionRecordRepository;
class PlayerManager;

namespace zub {
class IEvent;
class IEventDispatcher;
class Injector;
}  // namespace zub

class MissionRecordManager {
 public:
  // Seconds of game time.
  using Clock = std::function<double()>;

  MissionRecordManager(std::shared_ptr<MissionRecordRepository> repository, Clock clock);

  void Inject(zub::Injector& in);
  // Requires the injected dispatcher.
  void Listen();

  // The mission's record; an empty one for a mission never played.
  MissionRecord Record(int32_t missionId);
  // Every stored record in that order.
  std::vector<MissionRecord> Records(const zub::data::Sort& sort);
  // By one property of MissionRecord ("bestScore", "gamesPlayed", ...); std::invalid_argument
  // listing the properties for a name that is none of them.
  std::vector<MissionRecord> SortedBy(const std::string& property, zub::data::Direction direction);

  void OnMissionStart(const zub::IEvent& event);
  void OnMissionEnd(const zub::IEvent& event);
  void OnPause();
  void OnResume();

  std::shared_ptr<zub::IEventDispatcher> dispatcher;
  std::shared_ptr<PlayerManager> playerManager;

 private:
  double PlayedSeconds();
  void Store(const MissionRecord& record);

  std::shared_ptr<MissionRecordRepository> _repository;
  Clock _clock;
  bool _inGame = false;
  bool _running = false;
  double _runningSince = 0;
  double _played = 0;
};
