#include "ui/UIPopupCommand.h"

#include "app/AppEventType.h"

// Each handler asks UIPopupManager to open its screen once the screens exist (StartViewOpen
// then shows the start screen); until then each only notes that it ran.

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

void UIPopupCommand::StartViewOpen() { LogInfo("StartViewOpen"); }
void UIPopupCommand::GameViewOpen() { LogInfo("GameViewOpen"); }
void UIPopupCommand::GroupSelectPanelOpen() { LogInfo("GroupSelectPanelOpen"); }
void UIPopupCommand::GameFailedViewOpen() { LogInfo("GameFailedViewOpen"); }
void UIPopupCommand::GameOverViewOpen(const zub::IEvent& /*event*/) { LogInfo("GameOverViewOpen"); }
void UIPopupCommand::AlienLotteryViewOpen() { LogInfo("AlienLotteryViewOpen"); }
void UIPopupCommand::SettingPanelOpen() { LogInfo("SettingPanelOpen"); }
void UIPopupCommand::LanguageChangeViewOpen() { LogInfo("LanguageChangeViewOpen"); }
void UIPopupCommand::GamePauseViewOpen() { LogInfo("GamePauseViewOpen"); }
void UIPopupCommand::ScoringGuideViewOpen() { LogInfo("ScoringGuideViewOpen"); }
