/*
 * Turns a few counters and one-time flags into a simulated player's decisions; the presses
 * themselves are left to the caller. PickMission sets the last mission, which GameStarted reads to
 * arm the timed end that DuringPlay then reports, so a pick must come before the start it belongs
 * to.
 */
#include "app/SimulatedPlayerTour.h"

#include "ui/language/LanguageSelectView.h"

std::vector<SimulatedPlayerTour::Step> SimulatedPlayerTour::FromStartScreen(const std::string& language) {
  std::vector<Step> steps;
  if (!_menusShown) {
    _menusShown = true;
    // The settings opened and closed, then every language once (so each loads its fonts
    // early) and the one in use last; choosing a language closes the settings too.
    steps.push_back({"StartView", "settingBtn"});
    steps.push_back({"SettingView", "quitBtn"});
    // Used as the last choice only if no listed entry matches the language in use.
    std::string back = "yingYuBtn";
    auto choose = [&steps](std::string_view button) {
      steps.push_back({"StartView", "settingBtn"});
      steps.push_back({"SettingView", "languageBtn"});
      steps.push_back({"LanguageSelectView", std::string(button)});
    };
    for (const auto& entry : LanguageSelectView::Buttons()) {
      if (entry.locale == language) {
        back = entry.name;
      } else {
        choose(entry.name);
      }
    }
    choose(back);
  }
  steps.push_back({"StartView", "groupSelectBtn"});
  steps.push_back({"AlienGroupSelectView", kNextMission});
  steps.push_back({"AlienGroupSelectView", "confirmBtn"});
  return steps;
}

// Walks one full circle from the last pick: with five missions and 4 last, it tries 5, 1, 2, 3 and
// then 4 again. An empty list skips the loop, so the modulo never divides by zero.
int SimulatedPlayerTour::PickMission(const std::vector<bool>& unlocked) {
  const int count = static_cast<int>(unlocked.size());
  int open = 0;
  for (bool u : unlocked) open += u ? 1 : 0;
  _unlocked = open;
  for (int i = 1; i <= count; ++i) {
    const int mission = (_lastMission + i - 1) % count + 1;
    if (unlocked[static_cast<size_t>(mission - 1)]) return _lastMission = mission;
  }
  return 0;
}

void SimulatedPlayerTour::GameStarted() {
  ++_games;
  // A mission's first game shows its field; the later ones are played out.
  const bool first = _lastMission > 0 && _played.insert(_lastMission).second;
  _short = first;
  _endAt = first ? kFirstGameSeconds : -1;
}

SimulatedPlayerTour::Play SimulatedPlayerTour::DuringPlay(float played) {
  if (_games == 1 && !_paused && played >= kPauseAtSeconds) {
    _paused = true;
    return Play::Pause;
  }
  if (_endAt >= 0 && played >= _endAt) {
    // Cleared so the end is reported once; Revived can set it again, for example to 39 after a
    // revive at 31 seconds.
    _endAt = -1;
    return Play::EndGame;
  }
  return Play::Nothing;
}

bool SimulatedPlayerTour::ReviveWithVideo() {
  if (_revived) return false;
  _revived = true;
  return true;
}

// Counts its own calls, so ask once per lottery.
bool SimulatedPlayerTour::DrawAtLottery() { return ++_lotteries == 2; }
