#pragma once
// The player the autoplay stands for on the screens around play: it watches the application
// events and answers each screen by pressing that screen's real button a moment after it
// opened (revive or decline, continue after the game, the next game from the lottery,
// resume after a pause, close an ad). The simulation runs one; so does `--autoplay` in a
// window, so a windowed run keeps playing game after game. Given a tour, it also walks
// through every screen early on and goes back to the start screen after each game to pick
// the next mission.

#include <deque>

#include "app/ScreenPresser.h"
#include "app/SimulatedPlayerTour.h"

struct SimulationSummary;

namespace zub {
class IEventDispatcher;
}

class SimulatedPlayer {
 public:
  // What happens is counted into `summary`; `revive` watches the revive video instead of
  // declining it.
  // `tour`, when given, outlives the player.
  SimulatedPlayer(bool revive, SimulationSummary& summary, ScreenPresser& presser, SimulatedPlayerTour* tour = nullptr)
      : _revive(revive), _summary(summary), _presser(presser), _tour(tour) {}

  void Listen(zub::IEventDispatcher& dispatcher);
  // Presses the start screen's button once it has settled (a run that begins there).
  void StartFromStartScreen();
  // Acts once the reaction time has passed; call between frames, never from a listener.
  // A button that is not on screen yet is tried again on the next frame.
  void Act();

 private:
  enum class Pending { None, Start, StartNextGame, Revive, Decline, Continue, Resume, Steps, Home, Draw };

  // The revive screen is still up after the video was asked for: the video was not ready.
  void CheckRevive();
  void Schedule(Pending what, float delay = -1);
  // The tour's next press; false while its screen or button is not up yet.
  bool PressStep();
  // The tour's own moves on the field (a pause, the end of a mission's first game).
  void TourPlay();

  bool _revive;
  SimulationSummary& _summary;
  ScreenPresser& _presser;
  Pending _pending = Pending::None;
  float _due = 0;
  bool _inGame = false;
  float _adCloseDue = -1;
  float _reviveCheckAt = -1;
  int _reviveTries = 0;
  bool _dead = false;
  bool _hurt = false;

  SimulatedPlayerTour* _tour;
  std::deque<SimulatedPlayerTour::Step> _steps;
  float _stepGiveUpAt = -1;
  float _gameStartedAt = 0;
};
