#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "core/AppEventType.h"
#include "defs/AlienGroupDef.h"
#include "defs/GameDefManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/SkeletonAnimation.h"
#include "ui/ScreensTestSupport.h"
#include "ui/groupselect/AlienGroupSelectView.h"
#include "ui/groupselect/MissionSelectItemView.h"

namespace {

using uitest::GameWorld;

const std::vector<zub::EventKey> kGroupEvents = {AppEventType::AlienGroupSet, AppEventType::GameViewOpen,
                                                 AppEventType::AlienLotteryViewOpen, "BtnClick"};

class GroupSelectScreenTest : public ::testing::Test, public GameWorld {
 protected:
  void SetUp() override { Start(); }

  AlienGroupSelectView* Open(int32_t maxMission, int32_t currentMission) {
    player().maxMissionLevel(maxMission);
    player().currentMissionLevel(currentMission);
    dispatcher().Dispatch(AppEventType::GroupSelectPanelOpen);
    engine.Step();
    engine::GameObject* object = Find("AlienGroupSelectView");
    return object ? object->GetComponent<AlienGroupSelectView>() : nullptr;
  }

  // The missions whose marker shows, and whose aliens move.
  static std::vector<int> Marked(const AlienGroupSelectView& view) {
    std::vector<int> marked;
    for (int id = 1; id <= 3; ++id) {
      if (view.MarkerOf(id) && view.MarkerOf(id)->activeSelf()) marked.push_back(id);
    }
    return marked;
  }
  static std::vector<int> Animated(const AlienGroupSelectView& view) {
    std::vector<int> animated;
    for (int id = 1; id <= 3; ++id) {
      if (view.AlienOf(id) && !view.AlienOf(id)->isFrozen()) animated.push_back(id);
    }
    return animated;
  }

  int GroupOfMission(int missionId) {
    const AlienGroupDef* row = ContextLocator::GetInstance<GameDefManager>()->GetAlineMissionDef(missionId);
    return row ? row->groupId : -1;
  }
};

struct OpeningCase {
  const char* label;
  int32_t maxMission;
  int32_t currentMission;
  std::vector<bool> interactable;  // buttons 1..3
  bool line2, line3;
  std::vector<int> marked;
  std::vector<int> animated;
};

class GroupSelectOpeningTest : public GroupSelectScreenTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(GroupSelectOpeningTest, TheOpeningShowsWhatIsUnlockedAndWhatIsCurrent) {
  const OpeningCase& c = GetParam();
  AlienGroupSelectView* view = Open(c.maxMission, c.currentMission);
  ASSERT_NE(view, nullptr);
  for (int id = 1; id <= 3; ++id) {
    EXPECT_EQ(view->groupBtn(id)->interactable(), c.interactable[static_cast<size_t>(id - 1)]) << id;
    EXPECT_EQ(Child("AlienGroupSelectView", "group" + std::to_string(id) + "Btn/lock").activeSelf(), id > c.maxMission)
        << id;
  }
  EXPECT_EQ(view->line2->gameObject().activeSelf(), c.line2);
  EXPECT_EQ(view->line3->gameObject().activeSelf(), c.line3);
  EXPECT_EQ(Marked(*view), c.marked);
  EXPECT_EQ(Animated(*view), c.animated);
  EXPECT_EQ(view->selectGroupId(), GroupOfMission(c.marked.front()));
}

INSTANTIATE_TEST_SUITE_P(
    Openings, GroupSelectOpeningTest,
    ::testing::Values(OpeningCase{"onlyFirst", 1, 1, {true, false, false}, false, false, {1}, {1}},
                      OpeningCase{"secondUnlocked", 2, 2, {true, true, false}, true, false, {2}, {2}},
                      OpeningCase{"allAtThird", 3, 3, {true, true, true}, true, true, {3}, {3}},
                      OpeningCase{"allBackAtFirst", 3, 1, {true, true, true}, true, true, {1}, {3}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(GroupSelectScreenTest, ALockedMissionDoesNotReact) {
  AlienGroupSelectView* view = Open(1, 1);
  ASSERT_NE(view, nullptr);
  engine::PlayerPrefs::DeleteKey(PlayerManager::kCurrentMissionIdKey);
  uitest::EventRecorder recorder(dispatcher(), kGroupEvents);

  for (const char* locked : {"group2Btn", "group3Btn"}) TapOn("AlienGroupSelectView", locked);

  EXPECT_TRUE(recorder.names.empty());
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(PlayerManager::kCurrentMissionIdKey));
  EXPECT_EQ(Marked(*view), (std::vector<int>{1}));
  EXPECT_EQ(Animated(*view), (std::vector<int>{1}));
}

TEST_F(GroupSelectScreenTest, ChoosingAnUnlockedMissionStoresItAndConfirmingStartsItsGroup) {
  uitest::EventRecorder recorder(dispatcher(), kGroupEvents);
  for (int mission = 1; mission <= 3; ++mission) {
    SCOPED_TRACE("mission " + std::to_string(mission));
    AlienGroupSelectView* view = Open(3, mission == 1 ? 3 : 1);
    ASSERT_NE(view, nullptr);
    recorder.Clear();

    TapOn("AlienGroupSelectView", "group" + std::to_string(mission) + "Btn");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PlayerManager::kCurrentMissionIdKey, 0), mission);
    EXPECT_EQ(Marked(*view), std::vector<int>{mission});
    EXPECT_EQ(Animated(*view), std::vector<int>{mission});
    EXPECT_EQ(recorder.names, (std::vector<std::string>{"BtnClick"}));

    recorder.Clear();
    TapOn("AlienGroupSelectView", "confirmBtn");
    EXPECT_EQ(recorder.names,
              (std::vector<std::string>{"AlienGroupSet", "GameViewOpen", "AlienLotteryViewOpen", "BtnClick"}));
    ASSERT_FALSE(recorder.data.empty());
    const auto* group = std::any_cast<int32_t>(&recorder.data[0]);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(*group, GroupOfMission(mission));
    EXPECT_EQ(player().currentMissionLevel(), mission);
    EXPECT_FALSE(view->gameObject().activeSelf());
    ASSERT_NE(Find("LotteryView"), nullptr);
    EXPECT_TRUE(Find("LotteryView")->activeInHierarchy());
    TapOn("LotteryView", "passBtn");
  }
}

TEST_F(GroupSelectScreenTest, EachMissionShowsTheEmblemOfItsGroup) {
  AlienGroupSelectView* view = Open(3, 1);
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->_missionItemViews.size(), 3u);
  for (int mission = 1; mission <= 3; ++mission) {
    MissionSelectItemView* item = view->_missionItemViews[static_cast<size_t>(mission - 1)].get();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->icon->sprite(), view->_missionItemIconSprites[static_cast<size_t>(GroupOfMission(mission) - 1)])
        << mission;
  }
}

}  // namespace
