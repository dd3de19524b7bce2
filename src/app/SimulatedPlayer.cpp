#include "app/SimulatedPlayer.h"

#include <cstdint>

#include "ads/AdsActionType.h"
#include "ads/AdsEvent.h"
#include "ads/AdsEventType.h"
#include "ads/DesktopAdScreen.h"
#include "app/Simulation.h"
#include "core/AppEventType.h"
#include "engine/time/Time.h"
#include "zub/EventDispatcher.h"

namespace {

// Seconds a player takes to react to a screen, so that screens open and settle first.
constexpr float kReactionSeconds = 1.0f;
// A revive video that did not start (not loaded yet) is asked for again this often, and
// after this many tries the player gives up and declines.
constexpr float kReviveCheckSeconds = 2.0f;
constexpr int kReviveTries = 5;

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
    if (!_dead) ++_summary.deaths;
    _dead = true;
    Schedule(_revive ? Pending::Revive : Pending::Decline);
  });
  d.AddListener(AppEventType::GameReview, [this] { _dead = false; });
  // A game begun some other way (the shell's "play") is played and answered all the same.
  d.AddListener(AppEventType::GameStarted, [this] { _inGame = true; });
  d.AddListener(AppEventType::GameOverViewOpen, [this](const zub::IEvent& e) {
    const bool* completed = e.DataAs<bool>();
    if (completed && *completed) {
      ++_summary.missionsCompleted;
      if (!_summary.firstMissionSeconds) _summary.firstMissionSeconds = engine::Time::time();
    }
    _inGame = false;
    Schedule(Pending::Continue);
  });
  d.AddListener(AppEventType::AlienLotteryViewOpen, [this] {
    if (!_inGame) Schedule(Pending::StartNextGame);
  });
  d.AddListener(AppEventType::GamePauseViewOpen, [this] { Schedule(Pending::Resume); });
  d.AddListener(AdsEventType::AdsCommonEvent, [this](const zub::IEvent& e) {
    if (const auto* ad = e.DataAs<AdsEvent>(); ad && ad->ActionType == AdsActionType::Closed) ++_summary.ads;
  });
}

void SimulatedPlayer::StartFromStartScreen() { Schedule(Pending::Start); }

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
  if (_pending == Pending::None || engine::Time::time() < _due) return;
  Pending what = _pending;
  _pending = Pending::None;
  bool pressed = false;
  switch (what) {
    case Pending::Start:
      pressed = _presser.PressIn("StartView", "");
      break;
    case Pending::StartNextGame:
      pressed = _presser.PressIn("LotteryView", "passBtn");
      if (pressed) {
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

void SimulatedPlayer::Schedule(Pending what) {
  _pending = what;
  _due = engine::Time::time() + kReactionSeconds;
}
