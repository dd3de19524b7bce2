#pragma once
// The mission choice: three mission buttons, each with an alien of its group that comes
// alive when the mission is chosen. Missions above the highest unlocked one stay locked.
// Choosing stores the mission at once; confirming starts a game with its group; the back
// button returns to the start screen without a game. A locked mission shows its lock in place
// of its title.

#include <array>
#include <memory>
#include <vector>

#include "core/BasedView.h"
#include "engine/scene/Handle.h"

class AlienGroupDef;
class GameDefManager;
class MissionRecordManager;
class MissionSelectItemView;
class PlayerManager;
class SkeletonAnimation;

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
}  // namespace engine
namespace zub {
class Injector;
}

class AlienGroupSelectView : public BasedView {
 public:
  static constexpr const char* kConfirmGroupIdRequest = "ConfirmGroupIdRequest";
  static constexpr const char* kBackRequest = "GroupSelectBackRequest";
  // The mission's number and name on its button, hidden while the mission is locked.
  static constexpr std::array<const char*, 2> kTitleNames{"label", "name"};
  static constexpr const char* kBtnClick = "BtnClick";
  static constexpr const char* kSelectedName = "selected";
  // Shown over a mission button while its mission is locked; optional.
  static constexpr const char* kLockName = "lock";
  // The record line under an unlocked mission; optional.
  static constexpr const char* kRecordName = "record";
  static constexpr int kMissions = 3;

  void Inject(zub::Injector& in);
  // Wires the buttons and sets the item icons; once, when the mediator attaches.
  void Init();
  // Every opening: what is unlocked, which mission is current.
  void UpdateGroupType();
  // A mission button pressed.
  void SelectMission(int missionId);
  void Confirm();

  // The selected mission's group; 1 before anything is selected.
  int selectGroupId() const;
  int selectedMissionId() const { return _selectedMissionId; }
  engine::Button* groupBtn(int missionId) const;
  // The alien on a mission button; null when the button carries none.
  SkeletonAnimation* AlienOf(int missionId) const;
  engine::GameObject* MarkerOf(int missionId) const;

  std::shared_ptr<PlayerManager> playerManager;
  std::shared_ptr<GameDefManager> gameDefManager;
  // Optional: without it the record lines stay hidden.
  std::shared_ptr<MissionRecordManager> missionRecords;

  engine::Ref<engine::Button> group1Btn;
  engine::Ref<engine::Button> group2Btn;
  engine::Ref<engine::Button> group3Btn;
  engine::Ref<engine::Button> confirmBtn;
  engine::Ref<engine::Button> backBtn;
  engine::Ref<engine::Image> line2;
  engine::Ref<engine::Image> line3;
  std::vector<engine::Ref<MissionSelectItemView>> _missionItemViews;
  // By alien group - 1.
  std::vector<std::shared_ptr<engine::Sprite>> _missionItemIconSprites;
  engine::Ref<SkeletonAnimation> currentActionAlien;

 private:
  void StopCurrentAlien();
  void Animate(int missionId);
  void ShowOnlyMarker(int missionId);
  void ShowLocks(int maxMission);
  void ShowRecords(int maxMission);

  int _selectedMissionId = 1;
  const AlienGroupDef* _selectedMission = nullptr;
};
