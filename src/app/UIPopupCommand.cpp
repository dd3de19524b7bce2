/*
 * Turns application events into open panels. Execute only subscribes; each handler later runs when
 * its event is dispatched, asks the popup manager for a panel by key and, where the screen has
 * content to refresh, calls one method on the returned view. The typed OpenPanel gives a pointer
 * that is tested before use, so a failed open skips the refresh. The command holds no state
 * besides the injected manager, which has to be set before the first event arrives.
 */
#include "app/UIPopupCommand.h"

#include <any>

#include "core/AppEventType.h"
#include "engine/platform/Device.h"
#include "game/GameView.h"
#include "ui/PanelKeys.h"
#include "ui/UIPopupManager.h"
#include "ui/fail/GameFailView.h"
#include "ui/gameover/GameOverView.h"
#include "ui/groupselect/AlienGroupSelectView.h"
#include "ui/lottery/AlienLotteryView.h"
#include "ui/pause/GamePauseView.h"
#include "ui/setting/SettingView.h"
#include "zub/InjectionBinder.h"

// Each handler writes its name first, so a trace of the log shows which screen was asked for.

void UIPopupCommand::Inject(zub::Injector& in) { popupManager = in.Get<UIPopupManager>(); }

// The lambdas capture this, so the command has to stay alive for as long as its listeners can be
// called.
void UIPopupCommand::Execute() {
  Listen(AppEventType::StartViewOpen, [this] { StartViewOpen(); });
  Listen(AppEventType::GameViewOpen, [this] { GameViewOpen(); });
  Listen(AppEventType::GroupSelectPanelOpen, [this] { GroupSelectPanelOpen(); });
  Listen(AppEventType::GameFailedViewOpen, [this] { GameFailedViewOpen(); });
  // The one handler that takes the event itself, because the result of the game travels in its
  // data.
  Listen(AppEventType::GameOverViewOpen, [this](const zub::IEvent& event) { GameOverViewOpen(event); });
  Listen(AppEventType::AlienLotteryViewOpen, [this] { AlienLotteryViewOpen(); });
  Listen(AppEventType::SettingPanelOpen, [this] { SettingPanelOpen(); });
  Listen(AppEventType::LanguageChangeViewOpen, [this] { LanguageChangeViewOpen(); });
  Listen(AppEventType::GamePauseViewOpen, [this] { GamePauseViewOpen(); });
  Listen(AppEventType::ScoringGuideViewOpen, [this] { ScoringGuideViewOpen(); });
  // Going back to the start screen is opening it again.
  Listen(AppEventType::BackToStartView, [this] { StartViewOpen(); });
}

void UIPopupCommand::StartViewOpen() {
  LogInfo("StartViewOpen");
  popupManager->OpenPanel(PanelKeys::StartPanel);
}

// The HUD opens after the field, so that on first creation it is drawn over it.
void UIPopupCommand::GameViewOpen() {
  LogInfo("GameViewOpen");
  // The background is refreshed on each opening, not just on creation. The HUD below is requested
  // even if the field could not be opened.
  if (auto* view = popupManager->OpenPanel<GameView>(PanelKeys::GamePanel)) view->UpdateMainBg();
  popupManager->OpenPanel(PanelKeys::HallPanel);
}

void UIPopupCommand::GroupSelectPanelOpen() {
  LogInfo("GroupSelectPanelOpen");
  if (auto* view = popupManager->OpenPanel<AlienGroupSelectView>(PanelKeys::GroupSelectPanel)) view->UpdateGroupType();
}

void UIPopupCommand::GameFailedViewOpen() {
  LogInfo("GameFailedViewOpen");
  // The countdown is started from here on every opening, so opening the panel by another route
  // would not start it.
  if (auto* view = popupManager->OpenPanel<GameFailView>(PanelKeys::GameFailedPanel)) view->StartTimeLimit();
}

// Anything but true reads as a game that ended without completing its mission.
void UIPopupCommand::GameOverViewOpen(const zub::IEvent& event) {
  LogInfo("GameOverViewOpen");
  // The pointer form of any_cast gives null on a type mismatch instead of throwing. The type must
  // be exactly bool: an int of 1 gives null and so counts as not completed.
  const auto* completed = std::any_cast<bool>(&event.Data());
  if (auto* view = popupManager->OpenPanel<GameOverView>(PanelKeys::GameOverPanel)) {
    view->SetGameInfo(completed && *completed);
  }
}

void UIPopupCommand::AlienLotteryViewOpen() {
  LogInfo("AlienLotteryViewOpen");
  if (auto* view = popupManager->OpenPanel<AlienLotteryView>(PanelKeys::AlienLotteryPanel)) view->SetCurrentShowAlien();
}

void UIPopupCommand::SettingPanelOpen() {
  LogInfo("SettingPanelOpen");
  if (auto* view = popupManager->OpenPanel<SettingView>(PanelKeys::SettingPanel)) view->SetBtnState();
}

void UIPopupCommand::LanguageChangeViewOpen() {
  LogInfo("LanguageChangeViewOpen");
  // Opened without a view type, since nothing has to be filled in afterwards.
  popupManager->OpenPanel(PanelKeys::LanguageSelectPanel);
}

void UIPopupCommand::GamePauseViewOpen() {
  LogInfo("GamePauseViewOpen");
  if (auto* view = popupManager->OpenPanel<GamePauseView>(PanelKeys::GamePausePanel)) view->ShowGamePausedView();
}

// The rating prompt is an Android store feature.
void UIPopupCommand::ScoringGuideViewOpen() {
  const engine::RuntimePlatform platform = engine::Device::GetPlatform();
  // Other platforms only log the request with their name and open nothing, so whoever dispatched
  // the event must not wait for the panel to close.
  if (platform != engine::RuntimePlatform::Android) {
    LogInfo(std::string("ScoringGuideViewOpen 非安卓系统：") + engine::Device::PlatformName(platform));
    return;
  }
  LogInfo("ScoringGuideViewOpen");
  popupManager->OpenPanel(PanelKeys::ScoreGuidePanel);
}
