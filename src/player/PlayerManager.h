#pragma once
// Everything the game knows about the player: the avatar of the current game (Player) and
// what survives a restart in the preference store (settings, best score, mission levels).
//
// Gains raise the level by at most one and drop experience beyond the target. At the top
// level the experience bar measures the score still missing to the mission's goal, and
// filling it completes the mission.
//
// Main thread only. Every dispatch goes to the context dispatcher and completes before the
// operation that caused it returns.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "player/Player.h"

class GameDefManager;
class GameOption;

namespace zub {
class IEventDispatcher;
class Injector;
}  // namespace zub

class PlayerManager {
 public:
  static constexpr int32_t MinMission = 1;
  static constexpr int32_t MaxMission = 3;
  static constexpr int32_t MinLevel = 1;
  static constexpr int32_t MaxLevel = 15;

  static constexpr const char* kLanguageCacheKey = "LanguageCache";
  static constexpr const char* kAudioCacheKey = "AudioCache";
  static constexpr const char* kShakeCacheKey = "ShakeCache";
  // The danger cue on aliens above the avatar's level (1 shown, 0 hidden).
  static constexpr const char* kDangerHintCacheKey = "DangerHintCache";
  static constexpr const char* kMaxScoreCacheKey = "MaxScoreCache";
  static constexpr const char* kMaxMissionIdKey = "MaxMissionId";
  static constexpr const char* kCurrentMissionIdKey = "CurrentMissionId";
  // Reserved for the player record; nothing reads or writes it.
  static constexpr const char* kPlayerInfoCacheKey = "PlayerInfoCache";

  void Inject(zub::Injector& in);

  // The start-up load from the preference store. Requires the injected services.
  void Init();

  // Returns true for the top level. Leaves experience, score and hit points alone.
  bool SetAvatarAlienLevel(int32_t level);
  void SetAvatarStartScore(int32_t level);
  // Both are ignored once the mission is complete, until the next game sets its level.
  void UserUpdateExp(int32_t exp);
  void UserUpdateScore(int32_t score);
  // The end of a mission: pauses the game, opens the game-over screen with the completion
  // title and unlocks the next mission, once per game; a second call in the same game does
  // nothing, so several aliens eaten in the frame of completion cannot skip a mission.
  void CompleteMission();
  bool missionCompleted() const { return _missionCompleted; }
  // A new game begins (its starting level is set): gains count again.
  void ResetMissionCompleted() { _missionCompleted = false; }
  // Every change that leaves the hit points at or below 0 opens the revive screen and
  // pauses again, so a second hit at 0 reports the failure a second time.
  void UserUpdateHp(int32_t hp);
  void ResetPlayerHpCount();
  void UpdateCurrentGroupId();
  void SaveCurrentMissionId(int32_t missionId);
  void CheckUserMaxScore(int32_t score);
  Player& GetCurrentPlayer() { return player; }
  void ChangeLanguage(const std::string& language);
  void SaveAudioState();
  void SaveShakeState();
  void SaveDangerHintState();

  // Both clamp to MinMission..MaxMission on every write and every read.
  int32_t currentMissionLevel() const;
  void currentMissionLevel(int32_t value);
  int32_t maxMissionLevel() const;
  void maxMissionLevel(int32_t value);
  // The alien group of the mission row; 1 when the row is missing.
  int32_t currentAlienGroup() const;
  int32_t maxAlienGroup() const;
  int32_t maxLevel() const { return MaxLevel; }
  int32_t minLevel() const { return MinLevel; }

  // The locale name for a device language code ("th" gives "thai"); "en" for anything the
  // game has no locale for.
  static std::string LocaleForLanguageCode(std::string_view code);
  // The language this device reports, as a locale name of the game.
  static std::string DetectLanguage();

  std::shared_ptr<zub::IEventDispatcher> dispatcher;
  std::shared_ptr<GameDefManager> defManager;
  std::shared_ptr<GameOption> gameOption;

  int32_t audioState = 1;
  int32_t shakeState = 1;
  int32_t dangerHintState = 1;
  int32_t maxScore = 0;
  Player player;
  int32_t expMulit = 1;
  std::string language = "en";
  // A developer's switch: damage (a negative hit-point change) is ignored while it is on.
  bool godMode = false;

 private:
  int32_t AlienGroupOfMission(int32_t missionLevel) const;
  std::optional<std::string> StoredLanguage() const;
  void Require() const;

  bool _missionCompleted = false;
  mutable int32_t _currentMissionLevel = 0;
  mutable int32_t _maxMissionLevel = 0;
};
