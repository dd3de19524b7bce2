#pragma once
// Start-up command of the screens: opens the screen that each request names.

#include "app/BasedCommand.h"
#include "zub/IEvent.h"

class UIPopupCommand : public BasedCommand {
 public:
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
};
