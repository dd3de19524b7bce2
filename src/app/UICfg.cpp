#include "app/UICfg.h"

#include "ui/UIPopupCommand.h"

void UICfg::DoConfig() {
  // UIPopupManager: shared instance.
  // Mediator pairs, each with its screen: HallView-HallMediator,
  //   StartPanelView-StartPanelMediator, AlienGroupSelectView-AlienGroupSelectMediator,
  //   GameFailView-GameFailMediator, GameOverView-GameOverMediator,
  //   AlienLotteryView-AlienLotteryMediator, SettingView-SettingMediator,
  //   LanguageSelectView-LanguageSelectMediator, GamePauseView-GamePauseMediator,
  //   ScoringGuidePanelView-ScoringGuidePanelMediator.
  AddInitializeCommand<UIPopupCommand>();
}
