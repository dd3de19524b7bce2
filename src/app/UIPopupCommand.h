#pragma once
// Start-up command of the screens: each request to open a screen opens it through
// UIPopupManager and then fills it. A screen that cannot be opened is skipped, with the
// popup manager's warning.

#include <memory>

#include "core/BasedCommand.h"
#include "zub/IEvent.h"

class UIPopupManager;

namespace zub {
class Injector;
}

class UIPopupCommand : public BasedCommand {
 public:
  void Inject(zub::Injector& in);
  void Execute() override;

  void StartViewOpen();
  void GameViewOpen();
  void GroupSelectPanelOpen();
  void GameFailedViewOpen();
  void GameOverViewOpen(const zub::IEvent& event);
  void AlienLotteryViewOpen();
  void SettingPanelOpen();
  void LanguageChangeViewOpen();
  void GamePauseViewOpen();
  void ScoringGuideViewOpen();

  std::shared_ptr<UIPopupManager> popupManager;
};
