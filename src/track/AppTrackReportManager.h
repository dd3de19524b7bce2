#pragma once
// Turns the game's milestones into named track events: a lottery draw won, a prop
// received, a revive, a mission started, won, lost or levelled up. Listens from its
// creation (start-up fetches it at once) for the whole run.
//
// A payload of another shape than the event carries is a programming error: it is logged
// as an error naming the event and nothing is tracked, rather than ending the game.

#include <memory>

namespace commons {
class ITrackService;
}  // namespace commons

namespace zub {
class IEvent;
class IEventDispatcher;
class Injector;
}  // namespace zub

class AppTrackReportManager {
 public:
  void Inject(zub::Injector& in);
  void PostConstruct() { Initialize(); }
  void Initialize();

  void OnSlotRewarded();
  void OnPropReceived(const zub::IEvent& event);
  void OnMissionStart(const zub::IEvent& event);
  void OnMissionEnd(const zub::IEvent& event);
  void OnMissionPlayerLevelUp(const zub::IEvent& event);
  void OnGameReview();

  std::shared_ptr<zub::IEventDispatcher> contextDispatcher;
  std::shared_ptr<commons::ITrackService> trackService;
};
