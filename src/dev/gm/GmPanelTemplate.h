#pragma once
// "UI/Panel/GmPanel": the cheat panel, in the lower half of the screen so the field stays
// in view. Developer-only, so its labels are plain English texts.
//
//   GmPanel            GmPanel
//     panel
//       title          "GM"
//       quitBtn        closeButton
//       levelBtn       upgradeLevelBtn
//       unlockBtn      setMaxGroupBtn
//       propBtn        randomPropBtn

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class GmPanelTemplate {
 public:
  static constexpr const char* kPath = "UI/Panel/GmPanel";
  static engine::GameObject* Build(engine::Transform* parent);
};
