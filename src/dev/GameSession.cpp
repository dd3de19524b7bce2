/*
 * Answers which screens are up by asking the view factory for a panel and checking that its game
 * object is active. EnsurePlaying builds on those answers: it sends the start request, then the
 * lottery pass, and checks the result.
 */
#include "dev/GameSession.h"

#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "ui/PanelKeys.h"
#include "ui/ViewFactory.h"
#include "ui/lottery/AlienLotteryView.h"
#include "ui/start/StartPanelView.h"
#include "zub/InjectionBinder.h"

void GameSession::Inject(zub::Injector& in) { viewFactory = in.Get<ViewFactory>(); }

// Null covers three cases: no factory injected yet, no view for the key, and a view that exists
// but is hidden.
BasedView* GameSession::Showing(int key) const {
  BasedView* view = viewFactory ? viewFactory->CheckView(static_cast<PanelKeys>(key)) : nullptr;
  return view && view->gameObject().activeInHierarchy() ? view : nullptr;
}

bool GameSession::StartScreenShowing() const { return Showing(static_cast<int>(PanelKeys::StartPanel)) != nullptr; }

bool GameSession::LotteryShowing() const { return Showing(static_cast<int>(PanelKeys::AlienLotteryPanel)) != nullptr; }

bool GameSession::FieldOpen() const { return Showing(static_cast<int>(PanelKeys::GamePanel)) != nullptr; }

bool GameSession::Playing() const { return FieldOpen() && !LotteryShowing(); }

void GameSession::EnsurePlaying() {
  if (Playing()) return;
  if (!FieldOpen()) {
    BasedView* start = Showing(static_cast<int>(PanelKeys::StartPanel));
    if (!start) throw std::runtime_error("no game is running and the start screen is not showing");
    engine::Log::Info("[Dev] starting a game for the command");
    start->eventDispatcher()->Dispatch(StartPanelView::kGameStartRequest);
  }
  // Checked after the start request, so a lottery which that request has just opened is passed in
  // the same call.
  if (BasedView* lottery = Showing(static_cast<int>(PanelKeys::AlienLotteryPanel))) {
    lottery->eventDispatcher()->Dispatch(AlienLotteryView::kOnPlayerPassEvent);
  }
  // Both dispatches must have taken effect by now; a start that finishes later ends in this throw.
  if (!Playing()) throw std::runtime_error("no game could be started from the screens showing");
}
