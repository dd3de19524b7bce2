#pragma once
// What the developer commands need to know about the screens: whether a game is on the
// field, and how to get one there the way a player does, by pressing start and passing the
// lottery (the screens' own requests, so their mediators do the rest).

#include <memory>

class BasedView;
class ViewFactory;

namespace zub {
class Injector;
}

class GameSession {
 public:
  void Inject(zub::Injector& in);

  bool StartScreenShowing() const;
  bool LotteryShowing() const;
  bool FieldOpen() const;
  // The field is open and the lottery is done: a game runs, maybe paused.
  bool Playing() const;
  // Starts a game from the start screen, or passes the lottery of one about to start.
  // Throws std::runtime_error when neither screen is showing.
  void EnsurePlaying();

  std::shared_ptr<ViewFactory> viewFactory;

 private:
  BasedView* Showing(int key) const;
};
