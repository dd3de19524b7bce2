#include "ui/ViewCfg.h"

#include "engine/resources/Resources.h"
#include "ui/ViewRegistry.h"
#include "ui/language/LanguageSelectView.h"
#include "ui/language/LanguageSelectViewTemplate.h"
#include "ui/setting/SettingView.h"
#include "ui/setting/SettingViewTemplate.h"
#include "ui/start/StartPanelView.h"
#include "ui/start/StartViewTemplate.h"

void ViewCfg::DoConfig(ViewRegistry& viewRegistry) {
  engine::Resources::RegisterTemplate(StartPanelPath, StartViewTemplate::Build);
  engine::Resources::RegisterTemplate(SettingPanelPath, SettingViewTemplate::Build);
  engine::Resources::RegisterTemplate(LanguageSelectPanelPath, LanguageSelectViewTemplate::Build);

  // In this order; each screen's row comes with its view class.
  viewRegistry.AddViewDef<StartPanelView>(PanelKeys::StartPanel, StartPanelPath);
  // GamePanel: GameView, GameViewPath (game field).
  // HallPanel: HallView, HallPanelPath (in-game HUD).
  // GroupSelectPanel: AlienGroupSelectView, GroupSelectPanelPath (group selection).
  // GameFailedPanel: GameFailView, GameFailedPanelPath (revive screen).
  // GameOverPanel: GameOverView, GameOverPanelPath (game-over screen).
  // AlienLotteryPanel: AlienLotteryView, AlienLotteryPanelPath (lottery).
  viewRegistry.AddViewDef<SettingView>(PanelKeys::SettingPanel, SettingPanelPath);
  viewRegistry.AddViewDef<LanguageSelectView>(PanelKeys::LanguageSelectPanel, LanguageSelectPanelPath);
  // GamePausePanel: GamePauseView, GamePauseViewPath (pause screen).
  // ScoreGuidePanel: ScoringGuidePanelView, ScoreGuideViewPath (rating prompt).
}
