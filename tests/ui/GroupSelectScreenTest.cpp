/*
 * Checks the mission choice screen in a started game world. Open sets the highest unlocked and the
 * current mission, sends the opening event and hands back the view, whose markers, aliens,
 * connecting lines and buttons the tests then read. Missions are numbered from 1 to 3, so lists
 * are indexed by id minus one, and a mission's group is looked up in the definitions. Taps are
 * judged by the events an EventRecorder catches, and the record lines by what the repository holds
 * when the screen opens.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "core/AppEventType.h"
#include "defs/AlienGroupDef.h"
#include "defs/GameDefManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/SkeletonAnimation.h"
#include "i18n/Locale.h"
#include "player/MissionRecordRepository.h"
#include "ui/ScreensTestSupport.h"
#include "ui/groupselect/AlienGroupSelectView.h"
#include "ui/groupselect/MissionRecordLine.h"
#include "ui/groupselect/MissionSelectItemView.h"

namespace {

using uitest::GameWorld;

// The events a recorder listens for: confirming must cause all four, choosing a mission only the
// click, and tapping a locked one none.
const std::vector<zub::EventKey> kGroupEvents = {AppEventType::AlienGroupSet, AppEventType::GameViewOpen,
                                                 AppEventType::AlienLotteryViewOpen, "BtnClick"};

class GroupSelectScreenTest : public ::testing::Test, public GameWorld {
 protected:
  void SetUp() override { Start(); }

  // Both levels are set before the event, so the opening finds them in place. The result is null
  // if the screen or its view is missing, which callers that use it assert first. A test may call
  // this again to reopen with other levels.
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
    // Ids are gathered in ascending order, so expected lists must be written that way. A mission
    // without a marker counts as unmarked.
    std::vector<int> marked;
    for (int id = 1; id <= 3; ++id) {
      if (view.MarkerOf(id) && view.MarkerOf(id)->activeSelf()) marked.push_back(id);
    }
    return marked;
  }
  // An alien counts as moving when it is not frozen; a missing one is skipped, just as a missing
  // marker is.
  static std::vector<int> Animated(const AlienGroupSelectView& view) {
    std::vector<int> animated;
    for (int id = 1; id <= 3; ++id) {
      if (view.AlienOf(id) && !view.AlienOf(id)->isFrozen()) animated.push_back(id);
    }
    return animated;
  }

  // Goes through the mission table, so the tests do not take mission id and group id to be the
  // same number. Without a row the result is -1.
  int GroupOfMission(int missionId) {
    const AlienGroupDef* row = ContextLocator::GetInstance<GameDefManager>()->GetAlineMissionDef(missionId);
    return row ? row->groupId : -1;
  }
};

// The marked and the animated missions are kept apart because an opening can show them on
// different cards.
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
    // The lock depends on the highest mission alone: with 2 unlocked, only card 3 shows one.
    EXPECT_EQ(Child("AlienGroupSelectView", "group" + std::to_string(id) + "Btn/lock").activeSelf(), id > c.maxMission)
        << id;
  }
  EXPECT_EQ(view->line2->gameObject().activeSelf(), c.line2);
  EXPECT_EQ(view->line3->gameObject().activeSelf(), c.line3);
  EXPECT_EQ(Marked(*view), c.marked);
  EXPECT_EQ(Animated(*view), c.animated);
  // The selected group belongs to the marked mission, not to the one whose alien moves. front()
  // needs every case to mark at least one.
  EXPECT_EQ(view->selectGroupId(), GroupOfMission(c.marked.front()));
}

// The last case tells the two rules apart: with 3 unlocked and 1 current, the marker sits on 1
// while the alien of 3 moves. In the other cases both levels are equal, so marker and movement
// fall together.
INSTANTIATE_TEST_SUITE_P(
    Openings, GroupSelectOpeningTest,
    ::testing::Values(OpeningCase{"onlyFirst", 1, 1, {true, false, false}, false, false, {1}, {1}},
                      OpeningCase{"secondUnlocked", 2, 2, {true, true, false}, true, false, {2}, {2}},
                      OpeningCase{"allAtThird", 3, 3, {true, true, true}, true, true, {3}, {3}},
                      OpeningCase{"allBackAtFirst", 3, 1, {true, true, true}, true, true, {1}, {3}}),
    [](const auto& test) { return std::string(test.param.label); });

TEST_F(GroupSelectScreenTest, ALockedMissionDoesNotReact) {
  AlienGroupSelectView* view = Open(1, 1);
  ASSERT_NE(view, nullptr);
  // With the key removed first, its absence after the taps shows that they stored nothing.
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
    // Opens with another mission current than the one about to be chosen (3 for mission 1,
    // otherwise 1), so that the marker has to move.
    AlienGroupSelectView* view = Open(3, mission == 1 ? 3 : 1);
    ASSERT_NE(view, nullptr);
    // Drops what the opening, and the round before it, left in the recorder.
    recorder.Clear();

    TapOn("AlienGroupSelectView", "group" + std::to_string(mission) + "Btn");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PlayerManager::kCurrentMissionIdKey, 0), mission);
    EXPECT_EQ(Marked(*view), std::vector<int>{mission});
    // After a choice the movement follows the marker, unlike at the opening, where it goes to the
    // highest unlocked mission.
    EXPECT_EQ(Animated(*view), std::vector<int>{mission});
    EXPECT_EQ(recorder.names, (std::vector<std::string>{"BtnClick"}));

    recorder.Clear();
    TapOn("AlienGroupSelectView", "confirmBtn");
    EXPECT_EQ(recorder.names,
              (std::vector<std::string>{"AlienGroupSet", "GameViewOpen", "AlienLotteryViewOpen", "BtnClick"}));
    ASSERT_FALSE(recorder.data.empty());
    // The first payload belongs to AlienGroupSet, the first name in the list above. The pointer
    // form of any_cast gives null for any type but int32_t, so a wrong payload fails the check
    // instead of throwing.
    const auto* group = std::any_cast<int32_t>(&recorder.data[0]);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(*group, GroupOfMission(mission));
    EXPECT_EQ(player().currentMissionLevel(), mission);
    EXPECT_FALSE(view->gameObject().activeSelf());
    ASSERT_NE(Find("LotteryView"), nullptr);
    EXPECT_TRUE(Find("LotteryView")->activeInHierarchy());
    // Leaves the lottery that the confirmation opened before the next mission's round begins.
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
    // Two different indexes meet here: the item is found by mission, its sprite by the group of
    // that mission.
    EXPECT_EQ(item->icon->sprite(), view->_missionItemIconSprites[static_cast<size_t>(GroupOfMission(mission) - 1)])
        << mission;
  }
}

TEST_F(GroupSelectScreenTest, UnlockedMissionsShowTheirRecords) {
  auto repository = ContextLocator::GetInstance<MissionRecordRepository>();
  MissionRecord first;
  first.id = 1;
  first.bestScore = 12340;
  first.gamesPlayed = 7;
  MissionRecord second;
  second.id = 2;
  second.bestScore = 950;
  second.gamesPlayed = 1;
  // A copy of the first record under another id, so missions 1 and 3 expect the same text.
  MissionRecord third = first;
  third.id = 3;
  repository->SaveAll({first, second, third});

  struct Case {
    int32_t maxMission;
    std::vector<std::string> lines;  // missions 1..3; empty when hidden
  };
  // All three records are stored in both cases, so the empty lines of the first come from the lock
  // and not from missing data. The second record, with one game, checks the singular "game".
  const std::vector<Case> cases = {
      {1, {"Best 12,340 · 7 games", "", ""}},
      {3, {"Best 12,340 · 7 games", "Best 950 · 1 game", "Best 12,340 · 7 games"}},
  };
  for (const auto& c : cases) {
    Open(c.maxMission, 1);
    for (int id = 1; id <= 3; ++id) {
      engine::GameObject& line = Child("AlienGroupSelectView", "group" + std::to_string(id) + "Btn/record");
      const std::string& expected = c.lines[static_cast<size_t>(id - 1)];
      EXPECT_EQ(line.activeSelf(), !expected.empty()) << c.maxMission << ": mission " << id;
      if (!expected.empty()) {
        EXPECT_EQ(line.GetComponent<engine::Text>()->text(), expected) << id;
      }
    }
  }
  // An unlocked mission without a record keeps its line visible and only changes the words.
  repository->DeleteById(2);
  Open(2, 1);
  EXPECT_EQ(Child("AlienGroupSelectView", "group2Btn/record").GetComponent<engine::Text>()->text(), "Not played yet");
}

// Every form of the line, at its longest, stays inside its box in every selectable language.
TEST_F(GroupSelectScreenTest, RecordLinesFitInEveryLanguage) {
  // A renderer of the test's own measures the texts; without fonts there is nothing to measure, so
  // the test is skipped.
  engine::TextRenderer renderer;
  if (!renderer.fonts().ok()) GTEST_SKIP() << "no fonts";
  MissionRecord many;
  many.id = 1;
  many.bestScore = 1999999999;
  many.gamesPlayed = 99999;
  // Together the three cards cover every form: mission 1 has many games, mission 2 exactly one,
  // and mission 3 has no record saved and so shows the line for a mission not played.
  MissionRecord once = many;
  once.id = 2;
  once.gamesPlayed = 1;
  ContextLocator::GetInstance<MissionRecordRepository>()->SaveAll({many, once});
  for (std::string_view locale : Locale::Selectable) {
    player().ChangeLanguage(std::string(locale));
    Open(3, 1);
    for (int id = 1; id <= 3; ++id) {
      engine::GameObject& line = Child("AlienGroupSelectView", "group" + std::to_string(id) + "Btn/record");
      const auto* text = line.GetComponent<engine::Text>();
      engine::TextRequest request{text->text(), text->style(), text->color(), 1,
                                  line.GetComponent<engine::RectTransform>()->sizeDelta()};
      engine::TextLayout layout = renderer.Layout(request);
      // An empty text would fit any box and make the two checks below meaningless.
      EXPECT_FALSE(text->text().empty()) << locale << " " << id;
      EXPECT_LE(layout.width, request.box.x) << locale << ": " << text->text();
      EXPECT_LE(layout.height, request.box.y) << locale << ": " << text->text();
    }
  }
}

// A locked card shows its lock where its title would be, and unlocking brings the title back.
TEST_F(GroupSelectScreenTest, ALockedCardShowsItsLockInPlaceOfItsTitle) {
  // Both rounds run in the same world, so the cards of missions 2 and 3 are first shown locked and
  // must then get their titles back.
  for (int unlocked : {1, 3}) {
    SCOPED_TRACE(unlocked);
    Open(unlocked, 1);
    for (int id = 1; id <= 3; ++id) {
      const bool locked = id > unlocked;
      const std::string card = "group" + std::to_string(id) + "Btn/";
      EXPECT_EQ(Child("AlienGroupSelectView", card + "lock").activeInHierarchy(), locked) << id;
      EXPECT_EQ(Child("AlienGroupSelectView", card + "label").activeInHierarchy(), !locked) << id;
      EXPECT_EQ(Child("AlienGroupSelectView", card + "name").activeInHierarchy(), !locked) << id;
    }
  }
}

TEST(MissionRecordLineTest, ThousandsAreGroupedAsEachLanguageWritesThem) {
  struct Case {
    int64_t value;
    const char* locale;
    const char* text;
  };
  // 999 and 1000 sit on either side of the first separator, and -45000 shows that the sign does
  // not count as a digit. Russian takes a no-break space, so a number cannot wrap in the middle.
  // INT64_MIN has no positive counterpart in int64_t, so negating it before splitting the digits
  // would overflow.
  const std::vector<Case> cases = {
      {0, "en", "0"},
      {999, "en", "999"},
      {1000, "en", "1,000"},
      {12340, "en", "12,340"},
      {1234567, "thai", "1,234,567"},
      {12340, "span", "12.340"},
      {12340, "turk", "12.340"},
      {12340, "rus", "12\u00a0340"},
      {-45000, "prot", "-45.000"},
      {INT64_MIN, "en", "-9,223,372,036,854,775,808"},
  };
  for (const auto& c : cases) EXPECT_EQ(MissionRecordLine::GroupDigits(c.value, c.locale), c.text) << c.value;
}

TEST_F(GroupSelectScreenTest, TheBackButtonReturnsToTheStartScreenWithoutAGame) {
  // A screen that was never created counts as not shown, so this can be asked at any time.
  auto shown = [](const char* name) {
    engine::Transform* screen = engine::GameObject::Find("Canvas/Root")->transform().Find(name);
    return screen && screen->gameObject().activeInHierarchy();
  };
  player().maxMissionLevel(2);
  TapOn("StartView", "groupSelectBtn");
  engine.Step();
  ASSERT_TRUE(shown("AlienGroupSelectView"));
  ASSERT_FALSE(shown("StartView"));
  // The recorder also listens for GameViewOpen and AlienGroupSet, so the exact comparison below
  // proves that going back starts no game and sets no group.
  uitest::EventRecorder recorder(dispatcher(), {AppEventType::BackToStartView, AppEventType::GameViewOpen,
                                                AppEventType::AlienGroupSet, "BtnClick"});

  TapOn("AlienGroupSelectView", "backBtn");

  EXPECT_EQ(recorder.names, (std::vector<std::string>{"BackToStartView", "BtnClick"}));
  EXPECT_FALSE(shown("AlienGroupSelectView"));
  EXPECT_TRUE(shown("StartView"));
  // And the way in still works.
  TapOn("StartView", "groupSelectBtn");
  EXPECT_TRUE(shown("AlienGroupSelectView"));
}

}  // namespace
