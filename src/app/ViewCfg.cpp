/*
 * Connects three things for each screen: the panel key that callers open, the resource path, and
 * the view class. The path is the link between the two halves of DoConfig, as a template is
 * registered under it and the registry row names it again. Both halves therefore use the same
 * constant, and a path changed in only one of them would leave a row without its template.
 */
#include "app/ViewCfg.h"

#include "dev/gm/GmPanel.h"
#include "dev/gm/GmPanelTemplate.h"
#include "engine/resources/Resources.h"
#include "game/GameView.h"
#include "ui/ViewRegistry.h"
#include "ui/fail/GameFailView.h"
#include "ui/fail/GameFailViewTemplate.h"
#include "ui/gameover/GameOverView.h"
#include "ui/gameover/GameOverViewTemplate.h"
#include "ui/groupselect/AlienGroupSelectView.h"
#include "ui/groupselect/AlienGroupSelectViewTemplate.h"
#include "ui/hall/HallView.h"
#include "ui/hall/HallViewTemplate.h"
#include "ui/language/LanguageSelectView.h"
#include "ui/language/LanguageSelectViewTemplate.h"
#include "ui/lottery/AlienLotteryView.h"
#include "ui/lottery/AlienLotteryViewTemplate.h"
#include "ui/pause/GamePauseView.h"
#include "ui/pause/GamePauseViewTemplate.h"
#include "ui/scoring/ScoringGuidePanelTemplate.h"
#include "ui/scoring/ScoringGuidePanelView.h"
#include "ui/setting/SettingView.h"
#include "ui/setting/SettingViewTemplate.h"
#include "ui/start/StartPanelView.h"
#include "ui/start/StartViewTemplate.h"

// Only build functions and rows are registered here; the screens themselves are opened later, by
// key, through the popup manager.
void ViewCfg::DoConfig(ViewRegistry& viewRegistry) {
  // The last part of a path can differ from the class name: StartPanelView lives under
  // "StartView", AlienLotteryView under "LotteryView". The tour looks screens up by these shorter
  // names, so renaming a path affects it too.
  engine::Resources::RegisterTemplate(StartPanelPath, StartViewTemplate::Build);
  engine::Resources::RegisterTemplate(SettingPanelPath, SettingViewTemplate::Build);
  engine::Resources::RegisterTemplate(LanguageSelectPanelPath, LanguageSelectViewTemplate::Build);
  engine::Resources::RegisterTemplate(GroupSelectPanelPath, AlienGroupSelectViewTemplate::Build);
  engine::Resources::RegisterTemplate(AlienLotteryPanelPath, AlienLotteryViewTemplate::Build);
  engine::Resources::RegisterTemplate(ScoreGuideViewPath, ScoringGuidePanelTemplate::Build);
  // The game field registers its own template with the game.
  engine::Resources::RegisterTemplate(HallPanelPath, HallViewTemplate::Build);
  engine::Resources::RegisterTemplate(GameFailedPanelPath, GameFailViewTemplate::Build);
  engine::Resources::RegisterTemplate(GameOverPanelPath, GameOverViewTemplate::Build);
  engine::Resources::RegisterTemplate(GamePauseViewPath, GamePauseViewTemplate::Build);
  // The cheat panel keeps its path in its own template class, and its row below reads it from
  // there.
  engine::Resources::RegisterTemplate(GmPanelTemplate::kPath, GmPanelTemplate::Build);

  // In this order; each screen's row comes with its view class.
  viewRegistry.AddViewDef<StartPanelView>(PanelKeys::StartPanel, StartPanelPath);
  // This path has no template in the list above, so the game's own registration has to use the
  // same GameViewPath.
  viewRegistry.AddViewDef<GameView>(PanelKeys::GamePanel, GameViewPath);
  viewRegistry.AddViewDef<HallView>(PanelKeys::HallPanel, HallPanelPath);
  viewRegistry.AddViewDef<AlienGroupSelectView>(PanelKeys::GroupSelectPanel, GroupSelectPanelPath);
  // UIPopupCommand asks for GameFailView under this same key, so key and class must be changed in
  // both places together.
  viewRegistry.AddViewDef<GameFailView>(PanelKeys::GameFailedPanel, GameFailedPanelPath);
  viewRegistry.AddViewDef<GameOverView>(PanelKeys::GameOverPanel, GameOverPanelPath);
  viewRegistry.AddViewDef<AlienLotteryView>(PanelKeys::AlienLotteryPanel, AlienLotteryPanelPath);
  viewRegistry.AddViewDef<SettingView>(PanelKeys::SettingPanel, SettingPanelPath);
  viewRegistry.AddViewDef<LanguageSelectView>(PanelKeys::LanguageSelectPanel, LanguageSelectPanelPath);
  viewRegistry.AddViewDef<GamePauseView>(PanelKeys::GamePausePanel, GamePauseViewPath);
  // Registered on every platform, although UIPopupCommand opens it only on Android.
  viewRegistry.AddViewDef<ScoringGuidePanelView>(PanelKeys::ScoreGuidePanel, ScoreGuideViewPath);
  // The developer tools' cheat panel; only the console opens it.
  viewRegistry.AddViewDef<GmPanel>(PanelKeys::GmPanel, GmPanelTemplate::kPath);
}
