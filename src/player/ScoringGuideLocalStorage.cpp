/*
 * Passes the rating prompt's two numbers straight through to the preference store; no copy is held
 * here, so separate instances share the same values.
 */
#include "player/ScoringGuideLocalStorage.h"

#include "engine/prefs/PlayerPrefs.h"

int32_t ScoringGuideLocalStorage::currentNumber() const { return engine::PlayerPrefs::GetInt(kCurrentNumberKey, 0); }

void ScoringGuideLocalStorage::currentNumber(int32_t value) { engine::PlayerPrefs::SetInt(kCurrentNumberKey, value); }

int32_t ScoringGuideLocalStorage::stateCode() const { return engine::PlayerPrefs::GetInt(kStateCodeKey, 0); }

void ScoringGuideLocalStorage::stateCode(int32_t value) { engine::PlayerPrefs::SetInt(kStateCodeKey, value); }
