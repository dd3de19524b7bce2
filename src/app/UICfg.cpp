/*
 * Sets up the injection side of the screens: one shared popup manager, a mediator for each view
 * class listed, and the command that answers requests to open screens. ViewCfg supplies the other
 * half, the templates and registry rows, so a new screen with a mediator needs an entry in both.
 */
#include "app/UICfg.h"

#include "app/UIPopupCommand.h"
#include "dev/gm/GmPanel.h"
#include "dev/gm/GmPanelMediator.h"
#include "ui/UIPopupManager.h"
#include "ui/fail/GameFailMediator.h"
#include "ui/fail/GameFailView.h"
#include "ui/gameover/GameOverMediator.h"
#include "ui/gameover/GameOverView.h"
#include "ui/groupselect/AlienGroupSelectMediator.h"
#include "ui/groupselect/AlienGroupSelectView.h"
#include "ui/hall/HallMediator.h"
#include "ui/hall/HallView.h"
#include "ui/language/LanguageSelectMediator.h"
#include "ui/language/LanguageSelectView.h"
#include "ui/lottery/AlienLotteryMediator.h"
#include "ui/lottery/AlienLotteryView.h"
#include "ui/pause/GamePauseMediator.h"
#include "ui/pause/GamePauseView.h"
#include "ui/scoring/ScoringGuidePanelMediator.h"
#include "ui/scoring/ScoringGuidePanelView.h"
#include "ui/setting/SettingMediator.h"
#include "ui/setting/SettingView.h"
#include "ui/start/StartPanelMediator.h"
#include "ui/start/StartPanelView.h"

void UICfg::DoConfig() {
  // A singleton, so that every class injected with the manager works on the same set of panels.
  injectionBinder().Bind<UIPopupManager>().ToSingleton<UIPopupManager>();

  // Pairs are keyed by view class. GameView has a registry row in ViewCfg but gets no mediator
  // here.
  auto& mediation = mediationBinder();
  mediation.Bind<HallView>().To<HallMediator>();
  mediation.Bind<StartPanelView>().To<StartPanelMediator>();
  mediation.Bind<AlienGroupSelectView>().To<AlienGroupSelectMediator>();
  mediation.Bind<GameFailView>().To<GameFailMediator>();
  mediation.Bind<GameOverView>().To<GameOverMediator>();
  mediation.Bind<AlienLotteryView>().To<AlienLotteryMediator>();
  mediation.Bind<SettingView>().To<SettingMediator>();
  mediation.Bind<LanguageSelectView>().To<LanguageSelectMediator>();
  mediation.Bind<GamePauseView>().To<GamePauseMediator>();
  mediation.Bind<ScoringGuidePanelView>().To<ScoringGuidePanelMediator>();
  mediation.Bind<GmPanel>().To<GmPanelMediator>();

  // UIPopupCommand takes the popup manager in Inject, so it relies on the binding made above.
  AddInitializeCommand<UIPopupCommand>();
}
