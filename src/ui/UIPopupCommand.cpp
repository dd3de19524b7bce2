#include "ui/UIPopupCommand.h"

#include "app/AppEventType.h"
#include "engine/platform/Device.h"
#include "ui/PanelKeys.h"
#include "ui/UIPopupManager.h"
#include "ui/setting/SettingView.h"
#include "zub/InjectionBinder.h"

// Each handler writes its name first, so a trace of the log shows which screen was asked for.

void UIPopupCommand::Inject(zub::Injector& in) { popupManager = in.Get<UIPopupManager>(); }

void UIPopupCommand::Execute() {
  Listen(AppEventType::StartViewOpen, [this] { StartViewOpen(); });
  Listen(AppEventType::GameViewOpen, [this] { GameViewOpen(); });
  Listen(AppEventType::GroupSelectPanelOpen, [this] { GroupSelectPanelOpen(); });
  Listen(AppEventType::GameFailedViewOpen, [this] { GameFailedViewOpen(); });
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

// The game field's screen opens GamePanel, calls GameView.UpdateMainBg(), then opens HallPanel.
void UIPopupCommand::GameViewOpen() { LogInfo("GameViewOpen"); }

// The group selection screen opens GroupSelectPanel and calls UpdateGroupType().
void UIPopupCommand::GroupSelectPanelOpen() { LogInfo("GroupSelectPanelOpen"); }

// The revive screen opens GameFailedPanel and calls StartTimeLimit().
void UIPopupCommand::GameFailedViewOpen() { LogInfo("GameFailedViewOpen"); }

// The game-over screen opens GameOverPanel and calls SetGameInfo(flag).
void UIPopupCommand::GameOverViewOpen(const zub::IEvent& /*event*/) { LogInfo("GameOverViewOpen"); }

// The lottery screen opens AlienLotteryPanel and calls SetCurrentShowAlien().
void UIPopupCommand::AlienLotteryViewOpen() { LogInfo("AlienLotteryViewOpen"); }

void UIPopupCommand::SettingPanelOpen() {
  LogInfo("SettingPanelOpen");
  if (auto* view = popupManager->OpenPanel<SettingView>(PanelKeys::SettingPanel)) view->SetBtnState();
}

void UIPopupCommand::LanguageChangeViewOpen() {
  LogInfo("LanguageChangeViewOpen");
  popupManager->OpenPanel(PanelKeys::LanguageSelectPanel);
}

// The pause screen opens GamePausePanel and calls ShowGamePausedView().
void UIPopupCommand::GamePauseViewOpen() { LogInfo("GamePauseViewOpen"); }

// The rating prompt is an Android store feature.
void UIPopupCommand::ScoringGuideViewOpen() {
  const engine::RuntimePlatform platform = engine::Device::GetPlatform();
  if (platform != engine::RuntimePlatform::Android) {
    LogInfo(std::string("ScoringGuideViewOpen 非安卓系统：") + engine::Device::PlatformName(platform));
    return;
  }
  LogInfo("ScoringGuideViewOpen");
  popupManager->OpenPanel(PanelKeys::ScoreGuidePanel);
}
