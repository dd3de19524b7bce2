/*
 * Applies gains and damage to the avatar, moves it through levels and missions, and keeps settings
 * and progress in the preference store. The current mission selects an alien group, and that group
 * with the level selects the two rows that give the avatar's level and its next target. Experience
 * that reaches the target leads either to the next level or, at the top, to the end of the
 * mission, which blocks further gains until ResetMissionCompleted. Inject comes first, then Init;
 * state is changed before the event that announces it is dispatched.
 */
#include "player/PlayerManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <any>
#include <cctype>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

#include "core/AppEventType.h"
#include "defs/AlienGroupDef.h"
#include "defs/GameDefManager.h"
#include "defs/GameOption.h"
#include "engine/log/Log.h"
#include "engine/platform/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "i18n/Locale.h"
#include "i18n/LocaleContextHolder.h"
#include "runtime/AndroidUtils.h"
#include "zub/IEventDispatcher.h"
#include "zub/InjectionBinder.h"

namespace {

// Content may carry amounts near the int limit (and the multiplier doubles them); a sum
// past the limit stays at it instead of wrapping round to a negative score.
int32_t Saturated(int64_t value) {
  // Callers must widen to 64 bits before they add or multiply; the clamp cannot mend a sum that
  // has already overflowed in 32 bits.
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The mission fields start at 0, which this turns into mission 1; a step past the last mission, 4,
// comes back as 3.
int32_t ClampMission(int32_t value) { return std::clamp(value, PlayerManager::MinMission, PlayerManager::MaxMission); }

// A stored integer of the wrong kind reads as absent: the store warns and hands back the
// fallback, which is the value already in use.
int32_t StoredInt(const char* key, int32_t fallback) {
  return engine::PlayerPrefs::HasKey(key) ? engine::PlayerPrefs::GetInt(key, fallback) : fallback;
}

struct LanguageEntry {
  std::string_view system;
  std::string_view locale;
};

// Device language codes of the locales the game offers. "ru" and "tr" have locales of their
// own; Ukrainian has none and falls back to English like every other language.
constexpr LanguageEntry kLanguageCodes[] = {
    {"id", Locale::YinDuNiXiYa}, {"vi", Locale::YueNan},  {"sh", Locale::RUSSIAN},
    {"ru", Locale::RUSSIAN},     {"th", Locale::TaiYu},   {"es", Locale::XiBanYa},
    {"ms", Locale::MaLaiXiYa},   {"pt", Locale::PuTouYa}, {"tr", Locale::TuErQi},
};

// The desktop reports languages by their English names.
constexpr LanguageEntry kLanguageNames[] = {
    {"english", Locale::ENGLISH},   {"russian", Locale::RUSSIAN}, {"portuguese", Locale::PuTouYa},
    {"spanish", Locale::XiBanYa},   {"thai", Locale::TaiYu},      {"indonesian", Locale::YinDuNiXiYa},
    {"vietnamese", Locale::YueNan}, {"turkish", Locale::TuErQi},
};

// The match is exact and case-sensitive, so the rows of the name table must be in lower case, as
// DetectLanguage lowers the name first. Codes are compared as they come.
std::string Lookup(std::string_view value, const auto& table) {
  for (const auto& entry : table) {
    if (entry.system == value) return std::string(entry.locale);
  }
  return std::string(Locale::ENGLISH);
}

}  // namespace

void PlayerManager::Inject(zub::Injector& in) {
  dispatcher = in.Get<zub::IEventDispatcher>();
  defManager = in.Get<GameDefManager>();
  gameOption = in.Get<GameOption>();
}

void PlayerManager::Require() const {
  if (!dispatcher || !defManager || !gameOption) {
    throw std::logic_error("PlayerManager: used before its dispatcher, definitions and options were injected");
  }
}

void PlayerManager::Init() {
  Require();
  // The argument of value_or is evaluated in any case, so the device is asked even when a stored
  // choice wins. ChangeLanguage then writes the result back, so a detected language is stored just
  // like a chosen one.
  ChangeLanguage(StoredLanguage().value_or(DetectLanguage()));

  audioState = StoredInt(kAudioCacheKey, audioState);
  shakeState = StoredInt(kShakeCacheKey, shakeState);
  dangerHintState = StoredInt(kDangerHintCacheKey, dangerHintState);
  maxScore = StoredInt(kMaxScoreCacheKey, maxScore);

  // The mission must be settled before SetAvatarAlienLevel below, which takes its alien group from
  // it. With the option off, the stored missions are left unread.
  if (gameOption->saveCurrentGroupId == 1) {
    maxMissionLevel(StoredInt(kMaxMissionIdKey, maxMissionLevel()));
    currentMissionLevel(StoredInt(kCurrentMissionIdKey, currentMissionLevel()));
  }

  player = Player{};
  SetAvatarAlienLevel(MinLevel);
  player.currentHpCount = gameOption->maxHpCount;
}

std::optional<std::string> PlayerManager::StoredLanguage() const {
  if (!engine::PlayerPrefs::HasKey(kLanguageCacheKey)) return std::nullopt;
  // A value the language screen could never have written (a number, a locale the game no
  // longer offers) is treated as no choice at all, so the player is not stuck with it.
  std::string stored = engine::PlayerPrefs::GetString(kLanguageCacheKey, "");
  if (!Locale::IsSelectable(stored)) {
    engine::Log::Warning(fmt::format("[Player] stored language \"{}\" is not offered; detecting it again", stored));
    return std::nullopt;
  }
  return stored;
}

std::string PlayerManager::LocaleForLanguageCode(std::string_view code) { return Lookup(code, kLanguageCodes); }

std::string PlayerManager::DetectLanguage() {
  if (engine::Device::GetPlatform() == engine::RuntimePlatform::Android) {
    return LocaleForLanguageCode(zub::AndroidUtils::GetSystemLanguage().value_or(""));
  }
  std::string name = engine::Device::SystemLanguageName(engine::Device::GetSystemLanguage());
  // Taking unsigned char matters: tolower is undefined for the negative values a plain char can
  // hold.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return Lookup(name, kLanguageNames);
}

// Level 3 loads row 3 as the current alien and row 4 as the target. At level 15 the target is row
// 16, reduced by the score so far: a goal of 1000 with a score of 400 leaves 600. Only the local
// copy of the row is changed. A missing row leaves its optional empty, and the return value
// depends on the level alone.
bool PlayerManager::SetAvatarAlienLevel(int32_t level) {
  Require();
  const int32_t groupId = currentAlienGroup();
  std::optional<AlienDef> current = defManager->GetAlien(level, groupId);
  std::optional<AlienDef> next = defManager->GetAlien(level + 1, groupId);
  // Past the top level the bar counts the score still missing to the mission's goal.
  if (next && next->level == MaxLevel + 1) next->targetExp = Saturated(int64_t{next->targetExp} - player.score);
  player.currentAlien = std::move(current);
  player.targetAlien = std::move(next);
  return level == MaxLevel;
}

void PlayerManager::SetAvatarStartScore(int32_t /*level*/) { player.score = 0; }

void PlayerManager::UserUpdateExp(int32_t exp) {
  Require();
  if (_missionCompleted) return;
  // With 30 in the bar, a gain of 15 and a multiplier of 2, the bar reaches 60; against a target
  // of 50 that is one level up, and the surplus 10 is lost.
  player.currentExp = Saturated(player.currentExp + int64_t{exp} * expMulit);
  // Without a target row targetExp() is 0, so a gain that leaves the bar at 0 or more counts as
  // filling it.
  if (player.currentExp >= player.targetExp()) {
    player.currentExp = 0;
    if (player.level() == MaxLevel) {
      CompleteMission();
    } else {
      // An avatar without a row has no level to count from and starts again at MinLevel. The rows
      // are replaced before the dispatch, so listeners of UserLevelUp read the new level.
      SetAvatarAlienLevel(player.currentAlien ? player.level() + 1 : MinLevel);
      dispatcher->Dispatch(AppEventType::UserLevelUp);
    }
  }
  dispatcher->Dispatch(AppEventType::UISetExp);
}

void PlayerManager::CompleteMission() {
  Require();
  if (_missionCompleted) return;
  // Set before the dispatches, which run their listeners at once: a gain or a second completion
  // sent from one of them is already ignored.
  _missionCompleted = true;
  dispatcher->Dispatch(AppEventType::GamePause);
  dispatcher->Dispatch(AppEventType::GameOverViewOpen, true);
  // Comes last, so the listeners above still see the finished mission as the current one.
  UpdateCurrentGroupId();
}

void PlayerManager::UserUpdateScore(int32_t score) {
  Require();
  if (_missionCompleted) return;
  player.score = Saturated(player.score + int64_t{score} * expMulit);
  // Carries the new total, not the gain.
  dispatcher->Dispatch(AppEventType::UISetScore, player.score);
}

void PlayerManager::UserUpdateHp(int32_t hp) {
  Require();
  // Healing still passes in god mode, since only negative changes are stopped.
  if (godMode && hp < 0) {
    engine::Log::Info("[Player] god mode: no damage");
    return;
  }
  player.currentHpCount = Saturated(int64_t{player.currentHpCount} + hp);
  dispatcher->Dispatch(AppEventType::UISetHp);
  if (player.currentHpCount <= 0) {
    dispatcher->Dispatch(AppEventType::GameFailedViewOpen);
    dispatcher->Dispatch(AppEventType::GamePause);
  }
}

void PlayerManager::ResetPlayerHpCount() {
  Require();
  player.currentHpCount = gameOption->maxHpCount;
}

// Finishing mission 1 with a maximum of 3 makes 2 current and keeps the maximum at 3; finishing
// mission 3 stays at 3 through the clamp. Only the maximum is stored here, while the current
// mission is stored by SaveCurrentMissionId.
void PlayerManager::UpdateCurrentGroupId() {
  currentMissionLevel(currentMissionLevel() + 1);
  maxMissionLevel(std::max(currentMissionLevel(), maxMissionLevel()));
  engine::PlayerPrefs::SetInt(kMaxMissionIdKey, maxMissionLevel());
}

void PlayerManager::SaveCurrentMissionId(int32_t missionId) {
  currentMissionLevel(missionId);
  // Reads the value back so that the clamped one is stored: 7 is saved as 3.
  engine::PlayerPrefs::SetInt(kCurrentMissionIdKey, currentMissionLevel());
}

void PlayerManager::CheckUserMaxScore(int32_t score) {
  if (score <= maxScore) return;
  maxScore = score;
  engine::PlayerPrefs::SetInt(kMaxScoreCacheKey, maxScore);
}

void PlayerManager::ChangeLanguage(const std::string& newLanguage) {
  Require();
  language = newLanguage;
  // The locale is switched before the dispatch, so listeners that look up texts already get the
  // new language. The name itself is not checked here; StoredLanguage does that when it is loaded.
  LocaleContextHolder::SetLocale(language);
  engine::PlayerPrefs::SetString(kLanguageCacheKey, language);
  dispatcher->Dispatch(AppEventType::Setting_LocaleChanged, language);
  engine::Log::Info(fmt::format("[Player] new language is {}", language));
}

// Like the two below, stores the field as it stands, so the caller changes the field first.
void PlayerManager::SaveAudioState() { engine::PlayerPrefs::SetInt(kAudioCacheKey, audioState); }

void PlayerManager::SaveShakeState() { engine::PlayerPrefs::SetInt(kShakeCacheKey, shakeState); }

void PlayerManager::SaveDangerHintState() { engine::PlayerPrefs::SetInt(kDangerHintCacheKey, dangerHintState); }

int32_t PlayerManager::currentMissionLevel() const {
  // Writes the clamped value back, which is why the field is mutable in a const getter.
  _currentMissionLevel = ClampMission(_currentMissionLevel);
  return _currentMissionLevel;
}

void PlayerManager::currentMissionLevel(int32_t value) { _currentMissionLevel = ClampMission(value); }

int32_t PlayerManager::maxMissionLevel() const {
  _maxMissionLevel = ClampMission(_maxMissionLevel);
  return _maxMissionLevel;
}

void PlayerManager::maxMissionLevel(int32_t value) { _maxMissionLevel = ClampMission(value); }

int32_t PlayerManager::AlienGroupOfMission(int32_t missionLevel) const {
  // Copes with a missing definition manager, so the group can be read before Inject and is then 1.
  const AlienGroupDef* row = defManager ? defManager->GetAlineMissionDef(missionLevel) : nullptr;
  return row ? row->groupId : 1;
}

int32_t PlayerManager::currentAlienGroup() const { return AlienGroupOfMission(currentMissionLevel()); }

int32_t PlayerManager::maxAlienGroup() const { return AlienGroupOfMission(maxMissionLevel()); }
