#pragma once
// What a simulated player does besides playing when it is to show every screen early in a
// long run and then keep changing missions (`--autoplay-tour`): the plan of presses from the
// start screen (the settings, every language in turn and back to the first, the mission
// choice with the next unlocked mission), when to pause, whether to revive with the video
// or spin the lottery, and when a first game of a mission has shown enough and is ended
// through the developer shell. SimulatedPlayer carries the plan out with the real buttons.

#include <functional>
#include <set>
#include <string>
#include <vector>

class SimulatedPlayerTour {
 public:
  // Runs a developer shell line, as typed into the console.
  using Shell = std::function<void(const std::string&)>;

  // One press the player makes on a screen; `button` empty presses the view itself.
  struct Step {
    std::string view;
    std::string button;
  };
  // Stands for the mission button the tour picks when the step is reached.
  static constexpr const char* kNextMission = "<next mission>";

  // Seconds of play after which a mission's first game is ended, and after a revive.
  static constexpr float kFirstGameSeconds = 30;
  static constexpr float kAfterReviveSeconds = 8;
  // Seconds into the first game when the player pauses it once with the back key.
  static constexpr float kPauseAtSeconds = 6;

  explicit SimulatedPlayerTour(Shell shell) : _shell(std::move(shell)) {}

  // The presses from the start screen to the lottery of the next game: the first time
  // through the settings and every language (ending in `language`, the one in use), then
  // straight to the mission choice.
  std::vector<Step> FromStartScreen(const std::string& language);
  // The mission to pick on the mission choice, given which buttons can be pressed there
  // (index 0 is the first mission): the one after the last picked, wrapping, skipping
  // locked ones. 0 when none can be pressed.
  int PickMission(const std::vector<bool>& unlocked);

  // Called as each game begins (the mission is the one last picked).
  void GameStarted();
  // What to do at this moment of play, `played` seconds after the game began.
  enum class Play { Nothing, Pause, EndGame };
  Play DuringPlay(float played);
  // Ends the game on the field now (hit points to zero, which opens the revive screen).
  void EndGame() { _shell("hp 0"); }

  // The first revive screen is answered with the video, later ones are declined.
  bool ReviveWithVideo();
  // The lottery of the second game is spun once (paid with a video); the others are passed.
  bool DrawAtLottery();
  // The game came back through the video: the game is ended again a little later.
  void Revived(float played) {
    if (_short) _endAt = played + kAfterReviveSeconds;
  }

  // True once every unlocked mission has had its first game.
  bool Toured() const { return _unlocked > 0 && static_cast<int>(_played.size()) >= _unlocked; }

 private:
  Shell _shell;
  bool _menusShown = false;
  int _lastMission = 0;
  int _unlocked = 0;
  std::set<int> _played;
  int _games = 0;
  int _lotteries = 0;
  bool _paused = false;
  bool _revived = false;
  bool _short = false;  // the current game is its mission's first
  // Seconds into the current game when it is ended; negative: played out.
  float _endAt = -1;
};
