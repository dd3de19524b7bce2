#pragma once
// The keys screens open by. The numbers are fixed: the ad provider and the developer tools
// name screens by them. Keys 1 to 8 have no screen in this game.

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "util/EnumUtils.h"

enum class PanelKeys : int32_t {
  DemoAds = 0,
  LoginPanel = 1,
  HelpPanel = 2,
  CheckInPanel = 3,
  InfoPanel = 4,
  MainGamePanel = 5,
  MissionSelectPanel = 6,
  MissionSuccessPanel = 7,
  MissionTypePanel = 8,
  SettingPanel = 9,
  ScoreGuidePanel = 10,
  StartPanel = 11,
  GamePanel = 12,
  HallPanel = 13,
  GroupSelectPanel = 14,
  GameFailedPanel = 15,
  GameOverPanel = 16,
  AlienLotteryPanel = 17,
  LanguageSelectPanel = 18,
  GamePausePanel = 19,
  // The developer tools' cheat panel.
  GmPanel = 20,
};

template <>
struct zub::EnumMembers<PanelKeys> {
  static constexpr std::array<std::pair<PanelKeys, const char*>, 21> list{{
      {PanelKeys::DemoAds, "DemoAds"},
      {PanelKeys::LoginPanel, "LoginPanel"},
      {PanelKeys::HelpPanel, "HelpPanel"},
      {PanelKeys::CheckInPanel, "CheckInPanel"},
      {PanelKeys::InfoPanel, "InfoPanel"},
      {PanelKeys::MainGamePanel, "MainGamePanel"},
      {PanelKeys::MissionSelectPanel, "MissionSelectPanel"},
      {PanelKeys::MissionSuccessPanel, "MissionSuccessPanel"},
      {PanelKeys::MissionTypePanel, "MissionTypePanel"},
      {PanelKeys::SettingPanel, "SettingPanel"},
      {PanelKeys::ScoreGuidePanel, "ScoreGuidePanel"},
      {PanelKeys::StartPanel, "StartPanel"},
      {PanelKeys::GamePanel, "GamePanel"},
      {PanelKeys::HallPanel, "HallPanel"},
      {PanelKeys::GroupSelectPanel, "GroupSelectPanel"},
      {PanelKeys::GameFailedPanel, "GameFailedPanel"},
      {PanelKeys::GameOverPanel, "GameOverPanel"},
      {PanelKeys::AlienLotteryPanel, "AlienLotteryPanel"},
      {PanelKeys::LanguageSelectPanel, "LanguageSelectPanel"},
      {PanelKeys::GamePausePanel, "GamePausePanel"},
      {PanelKeys::GmPanel, "GmPanel"},
  }};
};

// The member name for logs; the number for a value outside the enumeration.
inline std::string PanelKeyName(PanelKeys key) {
  std::string name = zub::EnumUtils::GetName(key);
  return name.empty() ? std::to_string(static_cast<int32_t>(key)) : name;
}
