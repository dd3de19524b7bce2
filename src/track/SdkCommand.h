#pragma once
// Start-up command of the SDK area. Reports the login when the start screen opens, and
// routes every ad broadcast: the analytics report, the rating prompt's count of shown ads,
// the store-link count, then the game's pause while an ad shows and its resume when it
// closes. The lottery draw, the revive, the pause screen and the way back to the start
// screen pause (or need no pause) by themselves, so their ads pause nothing here.

#include <memory>

#include "ads/EventSource.h"
#include "zub/EventCommand.h"
#include "zub/IEvent.h"

class AppleSdkManager;
class ScoringGuideManager;
class SdkManager;

namespace zub {
class Injector;
}  // namespace zub

class SdkCommand : public zub::EventCommand {
 public:
  void Inject(zub::Injector& in);
  void Execute() override;

  void OnGameStarted();
  void OnAdsCommandEvent(const zub::IEvent& event);

  // The sources whose screens handle pausing themselves.
  static bool PausesItself(EventSource source);

  std::shared_ptr<SdkManager> sdkManager;
  std::shared_ptr<ScoringGuideManager> scoringGuideManager;
  std::shared_ptr<AppleSdkManager> appleSdkManager;
};
