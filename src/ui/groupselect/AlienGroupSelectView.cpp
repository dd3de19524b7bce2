/*
 * Runs the mission choice on top of the built cards. Init connects the buttons once;
 * UpdateGroupType then refreshes locks, path, records and marker from the player's progress at
 * each opening. A press goes to SelectMission, which stores the mission and moves the animation
 * and marker to its card, and Confirm sends the selected mission's group to the mediator. The
 * animated alien is kept in currentActionAlien, so StopCurrentAlien has to run before Animate puts
 * another one there.
 */
#include "ui/groupselect/AlienGroupSelectView.h"

#include <any>
#include <cstdint>
#include <vector>

#include "defs/AlienGroupDef.h"
#include "defs/GameDefManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/SkeletonAnimation.h"
#include "i18n/I18nedText.h"
#include "i18n/LocaleContextHolder.h"
#include "player/MissionRecordManager.h"
#include "player/PlayerManager.h"
#include "ui/groupselect/MissionRecordLine.h"
#include "ui/groupselect/MissionSelectItemView.h"
#include "zub/InjectionBinder.h"

void AlienGroupSelectView::Inject(zub::Injector& in) {
  playerManager = in.Get<PlayerManager>();
  gameDefManager = in.Get<GameDefManager>();
  missionRecords = in.TryGet<MissionRecordManager>();
}

void AlienGroupSelectView::Init() {
  if (confirmBtn) confirmBtn->onClick().AddListener([this] { Confirm(); });
  if (backBtn) backBtn->onClick().AddListener([this] { eventDispatcher()->Dispatch(kBackRequest); });
  for (int missionId = 1; missionId <= kMissions; ++missionId) {
    if (engine::Button* button = groupBtn(missionId)) {
      // The mission number is captured by value, so each button keeps its own.
      button->onClick().AddListener([this, missionId] { SelectMission(missionId); });
    }
  }
  // Without definitions the buttons still work and the cards keep the icons they were built with.
  if (!gameDefManager) return;
  for (size_t i = 0; i < _missionItemViews.size(); ++i) {
    MissionSelectItemView* item = _missionItemViews[i].get();
    const AlienGroupDef* row = gameDefManager->GetAlineMissionDef(static_cast<int>(i) + 1);
    if (!item || !row) continue;
    // The item's position gives the mission and the mission's row gives the group: a row with
    // group 3 takes sprite 2. A group outside the sprite list leaves the icon unchanged.
    const int index = row->groupId - 1;
    if (index >= 0 && index < static_cast<int>(_missionItemIconSprites.size())) {
      item->SetIconImage(_missionItemIconSprites[static_cast<size_t>(index)]);
    }
  }
}

// Null for a number outside 1 to 3, so callers test the result.
engine::Button* AlienGroupSelectView::groupBtn(int missionId) const {
  switch (missionId) {
    case 1:
      return group1Btn.get();
    case 2:
      return group2Btn.get();
    case 3:
      return group3Btn.get();
    default:
      return nullptr;
  }
}

// Relies on the alien's holder being the button's first child; another child put before it would
// hide the alien from this lookup.
SkeletonAnimation* AlienGroupSelectView::AlienOf(int missionId) const {
  engine::Button* button = groupBtn(missionId);
  if (!button || button->transform().childCount() == 0) return nullptr;
  return button->transform().GetChild(0)->gameObject().GetComponentInChildren<SkeletonAnimation>(true);
}

// The marker is the first child below "selected". Only that child is switched on and off, while
// "selected" itself stays as the place to find it.
engine::GameObject* AlienGroupSelectView::MarkerOf(int missionId) const {
  engine::Button* button = groupBtn(missionId);
  engine::Transform* selected = button ? button->transform().Find(kSelectedName) : nullptr;
  if (!selected || selected->childCount() == 0) return nullptr;
  return &selected->GetChild(0)->gameObject();
}

// Also 1 when the definitions have no row for the mission.
int AlienGroupSelectView::selectGroupId() const { return _selectedMission ? _selectedMission->groupId : 1; }

void AlienGroupSelectView::UpdateGroupType() {
  // Without a player manager the highest mission counts as 1, so only the first card is open.
  const int maxMission = playerManager ? playerManager->maxMissionLevel() : 1;
  StopCurrentAlien();
  _selectedMissionId = maxMission;
  // With a highest mission of 2, line2 and the second button are on, line3 and the third button
  // off.
  if (line2) line2->gameObject().SetActive(maxMission > 1);
  if (line3) line3->gameObject().SetActive(maxMission > 2);
  if (group1Btn) group1Btn->SetInteractable(true);
  if (group2Btn) group2Btn->SetInteractable(maxMission > 1);
  if (group3Btn) group3Btn->SetInteractable(maxMission > 2);
  ShowLocks(maxMission);
  ShowRecords(maxMission);
  Animate(maxMission >= 3 ? 3 : maxMission == 2 ? 2 : 1);

  const int current = playerManager ? playerManager->currentMissionLevel() : 1;
  ShowOnlyMarker(current == 2 || current == 3 ? current : 1);
  _selectedMission = gameDefManager ? gameDefManager->GetAlineMissionDef(current) : nullptr;
}

// Takes the number as given and does not check the unlock; locked missions are kept out by their
// buttons, which UpdateGroupType makes not interactable.
void AlienGroupSelectView::SelectMission(int missionId) {
  _selectedMission = gameDefManager ? gameDefManager->GetAlineMissionDef(missionId) : nullptr;
  _selectedMissionId = missionId;
  // Must come before Animate, which overwrites the reference to the old alien and would leave it
  // moving.
  StopCurrentAlien();
  Animate(missionId);
  // Saved on the press, so the choice is kept even if the player then goes back without
  // confirming.
  if (playerManager) playerManager->SaveCurrentMissionId(missionId);
  ShowOnlyMarker(missionId);
  eventDispatcher()->Dispatch(kBtnClick);
}

// The cast to int32_t matters: the mediator reads the payload as exactly that type.
void AlienGroupSelectView::Confirm() {
  eventDispatcher()->Dispatch(kConfirmGroupIdRequest, std::any(static_cast<int32_t>(selectGroupId())));
}

void AlienGroupSelectView::StopCurrentAlien() {
  SkeletonAnimation* alien = currentActionAlien.get();
  if (!alien) return;
  alien->Freeze();
  // The alien is not stored with its mission, so its card is found by comparing the aliens of all
  // three.
  for (int missionId = 1; missionId <= kMissions; ++missionId) {
    if (AlienOf(missionId) != alien) continue;
    if (engine::GameObject* marker = MarkerOf(missionId)) marker->SetActive(false);
  }
}

void AlienGroupSelectView::Animate(int missionId) {
  SkeletonAnimation* alien = AlienOf(missionId);
  if (!alien) {
    // A card without an alien clears the reference, so the next stop has nothing to freeze.
    currentActionAlien.Reset();
    return;
  }
  alien->Unfreeze();
  currentActionAlien = alien->RefTo(alien);
}

void AlienGroupSelectView::ShowOnlyMarker(int missionId) {
  for (int id = 1; id <= kMissions; ++id) {
    if (engine::GameObject* marker = MarkerOf(id)) marker->SetActive(id == missionId);
  }
}

// With a highest mission of 2, card 3 shows its lock and hides both titles, while cards 1 and 2 do
// the reverse. Cards without a lock or title are passed over.
void AlienGroupSelectView::ShowLocks(int maxMission) {
  for (int id = 1; id <= kMissions; ++id) {
    engine::Button* button = groupBtn(id);
    engine::Transform* lock = button ? button->transform().Find(kLockName) : nullptr;
    if (lock) lock->gameObject().SetActive(id > maxMission);
    // The lock's words take the title's place rather than lie over it.
    for (const char* name : kTitleNames) {
      if (engine::Transform* title = button ? button->transform().Find(name) : nullptr)
        title->gameObject().SetActive(id <= maxMission);
    }
  }
}

void AlienGroupSelectView::ShowRecords(int maxMission) {
  const std::string locale = LocaleContextHolder::GetLocale();
  // One read of the store for all three lines.
  const std::vector<MissionRecord> records =
      missionRecords ? missionRecords->Records(zub::data::Sort::Unsorted()) : std::vector<MissionRecord>{};
  for (int id = 1; id <= kMissions; ++id) {
    engine::Button* button = groupBtn(id);
    engine::Transform* line = button ? button->transform().Find(kRecordName) : nullptr;
    if (!line) continue;
    auto* text = line->gameObject().GetComponent<I18nedText>();
    const bool shown = missionRecords && text && id <= maxMission;
    line->gameObject().SetActive(shown);
    if (!shown) continue;
    // A mission with nothing stored keeps this fresh record, with only its id filled in. Should an
    // id occur twice in the list, the later entry wins.
    MissionRecord record;
    record.id = id;
    for (const MissionRecord& stored : records) {
      if (stored.id == id) record = stored;
    }
    MissionRecordLine::Message message = MissionRecordLine::For(record, locale);
    text->SetMessage(std::move(message.code), std::move(message.args));
  }
}
