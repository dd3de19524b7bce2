#include "app/SimulatedPlayer.h"

#include <cstdint>
#include <string>
#include <vector>

#include "ads/AdsActionType.h"
#include "ads/AdsEvent.h"
#include "ads/AdsEventType.h"
#include "ads/DesktopAdScreen.h"
#include "app/Simulation.h"
#include "core/AppEventType.h"
#include "engine/input/InputEvent.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "player/PlayerManager.h"
#include "zub/ContextLocator.h"
#include "zub/EventDispatcher.h"

namespace {

// Seconds a player takes to react to a screen, so that screens open and settle first.
constexpr float kReactionSeconds = 1.0f;
// A revive video that did not start (not loaded yet) is asked for again this often, and
// after this many tries the player gives up and declines.
constexpr float kReviveCheckSeconds = 2.0f;
constexpr int kReviveTries = 5;
// A tour's press whose screen has not come up in this time is given up, and the player
// taps the start screen to play on.
constexpr float kStepGiveUpSeconds = 10.0f;
// Spinning the lottery waits for its video; without one the player passes after this time.
constexpr float kDrawGiveUpSeconds = 20.0f;
constexpr int kMissions = 3;

}  // namespace

void SimulatedPlayer::Listen(zub::IEventDispatcher& d) {
  d.AddListener(AppEventType::UserUpdateScore, [this] { ++_summary.eaten; });
  d.AddListener(AppEventType::UserUpdateHp, [this](const zub::IEvent& e) {
    if (const auto* change = e.DataAs<int32_t>(); change && *change < 0) {
      ++_summary.hits;
      if (_inGame && !_hurt) ++_summary.hurtGames;
      _hurt = true;
    }
  });
  d.AddListener(AppEventType::PropReceived, [this] { ++_summary.props; });
  d.AddListener(AppEventType::UIShowAlienWaveNotice, [this] { ++_summary.waves; });
  d.AddListener(AppEventType::GameFailedViewOpen, [this] {
    if (!_inGame) return;
    // A second hit in the same frame reports the failure again; it is still one death.
    if (_dead) {
      // The tour decided how to answer at the first report.
      if (!_tour) Schedule(_revive ? Pending::Revive : Pending::Decline);
      return;
    }
    ++_summary.deaths;
    _dead = true;
    Schedule(_revive || (_tour && _tour->ReviveWithVideo()) ? Pending::Revive : Pending::Decline);
  });
  d.AddListener(AppEventType::GameReview, [this] {
    _dead = false;
    if (_tour) _tour->Revived(engine::Time::time() - _gameStartedAt);
  });
  // A game begun some other way (the shell's "play") is played and answered all the same.
  d.AddListener(AppEventType::GameStarted, [this] {
    if (_tour && !_inGame) {
      // Counted here: the tour's games also begin when the spun lottery stops.
      ++_summary.games;
      _dead = false;
      _hurt = false;
      _gameStartedAt = engine::Time::time();
      _tour->GameStarted();
    }
    _inGame = true;
  });
  d.AddListener(AppEventType::GameOverViewOpen, [this](const zub::IEvent& e) {
    const bool* completed = e.DataAs<bool>();
    if (completed && *completed) {
      ++_summary.missionsCompleted;
      if (!_summary.firstMissionSeconds) _summary.firstMissionSeconds = engine::Time::time();
    }
    _inGame = false;
    Schedule(_tour ? Pending::Home : Pending::Continue);
  });
  d.AddListener(AppEventType::AlienLotteryViewOpen, [this] {
    if (!_inGame) Schedule(_tour && _tour->DrawAtLottery() ? Pending::Draw : Pending::StartNextGame);
  });
  if (_tour) d.AddListener(AppEventType::BackToStartView, [this] { StartFromStartScreen(); });
  d.AddListener(AppEventType::GamePauseViewOpen, [this] { Schedule(Pending::Resume); });
  d.AddListener(AdsEventType::AdsCommonEvent, [this](const zub::IEvent& e) {
    if (const auto* ad = e.DataAs<AdsEvent>(); ad && ad->ActionType == AdsActionType::Closed) ++_summary.ads;
  });
}

void SimulatedPlayer::StartFromStartScreen() {
  if (!_tour) {
    Schedule(Pending::Start);
    return;
  }
  std::string language = "en";
  if (auto player = ContextLocator::GetInstance<PlayerManager>()) language = player->language;
  const std::vector<SimulatedPlayerTour::Step> steps = _tour->FromStartScreen(language);
  _steps.assign(steps.begin(), steps.end());
  _stepGiveUpAt = -1;
  Schedule(Pending::Steps);
}

void SimulatedPlayer::Act() {
  // An ad covers everything: close it once it lets you, and only then go on.
  if (ScreenPresser::AdShowing()) {
    if (!ScreenPresser::FindIn(DesktopAdScreen::kName, DesktopAdScreen::kCloseButtonName)) return;
    if (_adCloseDue < 0) _adCloseDue = engine::Time::time() + kReactionSeconds;
    if (engine::Time::time() >= _adCloseDue && _presser.CloseAd()) _adCloseDue = -1;
    return;
  }
  _adCloseDue = -1;
  CheckRevive();
  if (_tour) TourPlay();
  if (_pending == Pending::None || engine::Time::time() < _due) return;
  Pending what = _pending;
  _pending = Pending::None;
  bool pressed = false;
  switch (what) {
    case Pending::Start:
      pressed = _presser.PressIn("StartView", "");
      break;
    case Pending::StartNextGame:
      // The spun lottery may have begun the game already.
      if (_tour && _inGame) {
        pressed = true;
        break;
      }
      pressed = _presser.PressIn("LotteryView", "passBtn");
      if (pressed && !_tour) {
        ++_summary.games;
        _inGame = true;
        _dead = false;
        _hurt = false;
      }
      break;
    case Pending::Revive:
      pressed = _presser.PressIn("GameFailView", "adReviewBtn");
      if (pressed) _reviveCheckAt = engine::Time::time() + kReviveCheckSeconds;
      break;
    case Pending::Decline:
      pressed = _presser.PressIn("GameFailView", "refuseBtn");
      break;
    case Pending::Continue:
      pressed = _presser.PressIn("GameOverView", "continueGameBtn");
      break;
    case Pending::Resume:
      pressed = _presser.PressIn("GamePauseView", "");
      break;
    case Pending::Steps:
      pressed = PressStep();
      break;
    case Pending::Home:
      pressed = _presser.PressIn("GameOverView", "returnBtn");
      break;
    case Pending::Draw:
      pressed = _presser.PressIn("LotteryView", "drawBtn");
      // The reels stop and begin the game; should the video never come, pass instead.
      if (pressed) Schedule(Pending::StartNextGame, kDrawGiveUpSeconds);
      break;
    case Pending::None:
      pressed = true;
      break;
  }
  if (!pressed && _pending == Pending::None) _pending = what;
}

void SimulatedPlayer::CheckRevive() {
  if (_reviveCheckAt < 0 || engine::Time::time() < _reviveCheckAt) return;
  _reviveCheckAt = -1;
  if (!ScreenPresser::FindActive("GameFailView")) {
    _reviveTries = 0;
    return;
  }
  Schedule(++_reviveTries < kReviveTries ? Pending::Revive : Pending::Decline);
  if (_reviveTries >= kReviveTries) _reviveTries = 0;
}

void SimulatedPlayer::Schedule(Pending what, float delay) {
  _pending = what;
  _due = engine::Time::time() + (delay < 0 ? kReactionSeconds : delay);
}

bool SimulatedPlayer::PressStep() {
  if (_steps.empty()) return true;
  const float now = engine::Time::time();
  if (_stepGiveUpAt < 0) _stepGiveUpAt = now + kStepGiveUpSeconds;
  const SimulatedPlayerTour::Step step = _steps.front();
  std::string button = step.button;
  if (button == SimulatedPlayerTour::kNextMission) {
    std::vector<bool> unlocked;
    for (int mission = 1; mission <= kMissions; ++mission) {
      engine::GameObject* card = ScreenPresser::FindIn(step.view, "group" + std::to_string(mission) + "Btn");
      auto* b = card ? card->GetComponent<engine::Button>() : nullptr;
      unlocked.push_back(b && b->IsInteractable());
    }
    const int pick = ScreenPresser::FindActive(step.view) ? _tour->PickMission(unlocked) : 0;
    button = pick > 0 ? "group" + std::to_string(pick) + "Btn" : "";
  }
  if (!button.empty() && _presser.PressIn(step.view, button)) {
    _steps.pop_front();
    _stepGiveUpAt = -1;
    if (!_steps.empty()) Schedule(Pending::Steps);
    return true;
  }
  if (now < _stepGiveUpAt) return false;
  engine::Log::Warning("[Autoplay] " + (button.empty() ? step.button : button) + " on " + step.view +
                       " did not come up; tapping the start screen instead");
  _steps.clear();
  _stepGiveUpAt = -1;
  Schedule(Pending::Start);
  return true;
}

void SimulatedPlayer::TourPlay() {
  if (!_inGame || _dead || _pending != Pending::None || ScreenPresser::FindActive("GamePauseView")) return;
  switch (_tour->DuringPlay(engine::Time::time() - _gameStartedAt)) {
    case SimulatedPlayerTour::Play::Nothing:
      break;
    case SimulatedPlayerTour::Play::Pause:
      _presser.PressKey(engine::Key::Escape);
      break;
    case SimulatedPlayerTour::Play::EndGame:
      _tour->EndGame();
      break;
  }
}
