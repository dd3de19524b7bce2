/*
 * Turns game events into updates of the stored mission records. A start loads the record, counts
 * the game and saves; an end loads it again, merges in score, level, outcome and time, and saves.
 * In between, _running, _runningSince and _played act as a stopwatch that a pause stops and a
 * resume restarts. Inject has to run before Listen, and playerManager must be set before a game
 * ends.
 */
#include "player/MissionRecordManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include "core/AppEventType.h"
#include "engine/log/Log.h"
#include "player/MissionRecordRepository.h"
#include "player/PlayerManager.h"
#include "zub/IEventDispatcher.h"
#include "zub/InjectionBinder.h"

namespace {

constexpr const char* kTag = "[MissionRecordManager] ";

}  // namespace

MissionRecordManager::MissionRecordManager(std::shared_ptr<MissionRecordRepository> repository, Clock clock)
    : _repository(std::move(repository)), _clock(std::move(clock)) {
  if (!_repository || !_clock) throw std::invalid_argument("MissionRecordManager needs its repository and a clock");
}

void MissionRecordManager::Inject(zub::Injector& in) {
  dispatcher = in.Get<zub::IEventDispatcher>();
  playerManager = in.Get<PlayerManager>();
}

void MissionRecordManager::Listen() {
  if (!dispatcher) throw std::logic_error("MissionRecordManager: Listen before the dispatcher was injected");
  // The listeners capture this and are not removed, so the manager has to outlive the dispatcher's
  // last event.
  dispatcher->AddListener(AppEventType::MissionStart, [this](const zub::IEvent& event) { OnMissionStart(event); });
  dispatcher->AddListener(AppEventType::MissionEnd, [this](const zub::IEvent& event) { OnMissionEnd(event); });
  dispatcher->AddListener(AppEventType::GamePause, [this] { OnPause(); });
  dispatcher->AddListener(AppEventType::GameReview, [this] { OnResume(); });
  // Two events lead to OnResume; if both arrive for one pause, the second finds the stopwatch
  // running and changes nothing.
  dispatcher->AddListener(AppEventType::GamePauseOver, [this] { OnResume(); });
}

MissionRecord MissionRecordManager::Record(int32_t missionId) {
  if (std::optional<MissionRecord> stored = _repository->FindById(missionId)) return *stored;
  // The empty record is not saved here, so asking about an unplayed mission adds nothing to the
  // store.
  MissionRecord record;
  record.id = missionId;
  return record;
}

std::vector<MissionRecord> MissionRecordManager::Records(const zub::data::Sort& sort) {
  return _repository->FindAll(sort);
}

std::vector<MissionRecord> MissionRecordManager::SortedBy(const std::string& property, zub::data::Direction direction) {
  const auto& fields = zub::Describe<MissionRecord>();
  // Checked before the store is queried, so a wrong name fails with the list of valid ones, "id,
  // bestScore, bestLevel" and so on.
  if (fields.Find(property) == nullptr) {
    std::string names;
    for (const auto& field : fields) names += (names.empty() ? "" : ", ") + field.Name();
    throw std::invalid_argument("no record property \"" + property + "\"; one of " + names);
  }
  return Records(zub::data::Sort::By(direction, {property}));
}

void MissionRecordManager::OnMissionStart(const zub::IEvent& event) {
  const int32_t* mission = event.DataAs<int32_t>();
  if (!mission) {
    engine::Log::Warning(std::string(kTag) + "MissionStart without a mission level");
    return;
  }
  MissionRecord record = Record(*mission);
  ++record.gamesPlayed;
  // Saved at the start, so a game that is closed midway still counts; gamesPlayed can therefore
  // exceed wins plus losses.
  Store(record);
  _inGame = true;
  // Resets the stopwatch, so time left over from a game that had no end is not added to this one.
  _played = 0;
  _running = true;
  _runningSince = _clock();
}

void MissionRecordManager::OnMissionEnd(const zub::IEvent& event) {
  // The end of no game (a tool opening the game over screen) is nothing to record.
  if (!_inGame) return;
  const auto* end = event.DataAs<std::pair<int32_t, bool>>();
  if (!end) {
    engine::Log::Warning(std::string(kTag) + "MissionEnd without the mission and its outcome");
    return;
  }
  // Stops the stopwatch as well as reading it. With _inGame cleared next, a repeated end or a late
  // resume has no effect.
  const double played = PlayedSeconds();
  _inGame = false;
  const Player& player = playerManager->GetCurrentPlayer();
  MissionRecord record = Record(end->first);
  // A stored best of 120 stays when the game scored 90 and becomes 150 when it scored 150.
  record.bestScore = std::max(record.bestScore, player.score);
  record.bestLevel = std::max(record.bestLevel, player.level());
  // The conditional yields the field itself, not a copy, so the increment lands in the record.
  ++(end->second ? record.wins : record.losses);
  record.totalSeconds += played;
  Store(record);
}

void MissionRecordManager::OnPause() {
  // Without this check a second pause in a row would add the same stretch twice.
  if (!_running) return;
  // Started at 10, paused at 25, resumed at 40 and ended at 60, a game adds 15 here and then 20,
  // giving 35 seconds.
  _played += _clock() - _runningSince;
  _running = false;
}

void MissionRecordManager::OnResume() {
  // Resuming while already running would move _runningSince forward and lose the time since the
  // last start.
  if (!_inGame || _running) return;
  _running = true;
  _runningSince = _clock();
}

double MissionRecordManager::PlayedSeconds() {
  // Closes the open stretch first. For a game that ends while paused this does nothing, as _played
  // is already complete.
  OnPause();
  return _played;
}

void MissionRecordManager::Store(const MissionRecord& record) {
  // The callers are event listeners, so a failed save is caught here and does not travel up into
  // the dispatcher.
  try {
    _repository->Save(record);
    engine::Log::Info(fmt::format("{}mission {}: best {}, level {}, {} games ({} won, {} lost), {:.0f} s", kTag,
                                  record.id, record.bestScore, record.bestLevel, record.gamesPlayed, record.wins,
                                  record.losses, record.totalSeconds));
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(kTag) + "the record of mission " + std::to_string(record.id) +
                       " was not stored: " + e.what());
  }
}
