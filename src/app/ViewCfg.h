#pragma once
// The screens' templates and their rows in the view registry, registered at start-up.

class ViewRegistry;

class ViewCfg {
 public:
  static constexpr const char* StartPanelPath = "UI/Panel/StartView";
  static constexpr const char* GameViewPath = "UI/Panel/GameView";
  static constexpr const char* HallPanelPath = "UI/Panel/HallView";
  static constexpr const char* GroupSelectPanelPath = "UI/Panel/AlienGroupSelectView";
  static constexpr const char* GameFailedPanelPath = "UI/Panel/GameFailView";
  static constexpr const char* GameOverPanelPath = "UI/Panel/GameOverView";
  static constexpr const char* AlienLotteryPanelPath = "UI/Panel/LotteryView";
  static constexpr const char* SettingPanelPath = "UI/Panel/SettingView";
  static constexpr const char* LanguageSelectPanelPath = "UI/Panel/LanguageSelectView";
  static constexpr const char* GamePauseViewPath = "UI/Panel/GamePauseView";
  static constexpr const char* ScoreGuideViewPath = "UI/Panel/ScoringGuidePanel";

  // Registers the templates with the resources, then the rows with the registry.
  void DoConfig(ViewRegistry& viewRegistry);
};
