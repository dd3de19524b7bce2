#pragma once
// "UI/Panel/SettingView": a dimmed full screen with the settings card.
//
//   SettingView            SettingView
//     dim                  catches every touch meant for the screen below
//     panel
//       title              "settings.title"
//       soundRow           icon, label "settings.sound", audioBtn
//       vibrationRow       icon, label "settings.vibration", shakeBtn
//       languageBtn        "settings.language"
//       quitBtn            "settings.close"
//
// audioBtn and shakeBtn each have exactly the children "on", "off", "on_text", "off_text".

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class SettingViewTemplate {
 public:
  static constexpr const char* kPath = "UI/Panel/SettingView";
  static engine::GameObject* Build(engine::Transform* parent);
};
