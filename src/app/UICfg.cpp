#include "app/UICfg.h"

#include "ui/UIPopupCommand.h"
#include "ui/UIPopupManager.h"
#include "ui/language/LanguageSelectMediator.h"
#include "ui/language/LanguageSelectView.h"
#include "ui/setting/SettingMediator.h"
#include "ui/setting/SettingView.h"
#include "ui/start/StartPanelMediator.h"
#include "ui/start/StartPanelView.h"

void UICfg::DoConfig() {
  injectionBinder().Bind<UIPopupManager>().ToSingleton<UIPopupManager>();

  auto& mediation = mediationBinder();
  // HallView-HallMediator: the in-game HUD.
  mediation.Bind<StartPanelView>().To<StartPanelMediator>();
  // AlienGroupSelectView-AlienGroupSelectMediator: the group selection.
  // GameFailView-GameFailMediator: the revive screen.
  // GameOverView-GameOverMediator: the game-over screen.
  // AlienLotteryView-AlienLotteryMediator: the lottery.
  mediation.Bind<SettingView>().To<SettingMediator>();
  mediation.Bind<LanguageSelectView>().To<LanguageSelectMediator>();
  // GamePauseView-GamePauseMediator: the pause screen.
  // ScoringGuidePanelView-ScoringGuidePanelMediator: the rating prompt.

  AddInitializeCommand<UIPopupCommand>();
}
