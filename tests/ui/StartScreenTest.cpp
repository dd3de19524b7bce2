/*
 * Checks the start screen: where it sits on the canvas, which events its controls dispatch, and
 * the scene of aliens that plays on it. The fixture starts the world and keeps the view for the
 * tests. The scene is followed by stepping the engine in 0.1 s frames and sampling its slots after
 * each one, because a slot shows only its present alien and not those before it. The remaining
 * tests cover a restart with another alien group and a loss of focus that must go unnoticed.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <set>

#include "core/AppEventType.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/AlienView.h"
#include "game/SkeletonAnimation.h"
#include "ui/ScreensTestSupport.h"
#include "ui/start/StartPanelView.h"
#include "ui/start/StartViewAnimation.h"
#include "util/EnumUtils.h"

namespace {

using uitest::GameWorld;

// Keys the control cases listen for. An event missing from this list is not recorded, so a control
// that dispatched it would still pass.
const std::vector<zub::EventKey> kStartEvents = {AppEventType::GroupSelectPanelOpen, AppEventType::SettingPanelOpen,
                                                 AppEventType::AlienGroupSet,        AppEventType::GameViewOpen,
                                                 AppEventType::AlienLotteryViewOpen, "BtnClick"};

class StartScreenTest : public ::testing::Test, public GameWorld {
 protected:
  void SetUp() override {
    Start();
    engine::GameObject* object = Find("StartView");
    _view = object ? object->GetComponent<StartPanelView>() : nullptr;
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can rely on View() not
    // being null.
    ASSERT_NE(_view, nullptr);
  }
  StartPanelView* View() { return _view; }

 private:
  StartPanelView* _view = nullptr;
};

TEST_F(StartScreenTest, TheStartScreenOpensAtStartUpOverTheGroupsBackground) {
  StartPanelView* view = View();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->gameObject().activeInHierarchy());
  EXPECT_NE(view->tapButton.get(), nullptr);
  EXPECT_EQ(Find("StartView")->transform().parent()->gameObject().name(), "Root");

  engine::GameObject* bg = engine::GameObject::Find("Canvas/bg");
  ASSERT_NE(bg, nullptr);
  // An earlier place among the siblings is what puts the background behind the screens.
  EXPECT_LT(bg->transform().GetSiblingIndex(), engine::GameObject::Find("Canvas/Root")->transform().GetSiblingIndex());
  // The sprite follows the current group: group 1 expects UI/Bg/1.
  EXPECT_EQ(bg->GetComponent<engine::Image>()->sprite(),
            engine::Resources::LoadSprite("UI/Bg/" + std::to_string(player().currentAlienGroup())));
}

// One control with the exact events it must cause, in order, and whether the start view is still
// active afterwards.
struct ControlCase {
  const char* label;
  const char* child;  // null: a tap on the empty middle of the screen
  std::vector<std::string> events;
  bool startScreenStays;
};

class StartScreenControlTest : public StartScreenTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(StartScreenControlTest, EachControlDispatchesItsEventsInOrder) {
  const ControlCase& c = GetParam();
  uitest::EventRecorder recorder(dispatcher(), kStartEvents);

  if (c.child) {
    TapOn("StartView", c.child);
  } else {
    // The point has to miss the buttons, since a button would add a BtnClick that the expected
    // list of this case does not contain.
    TapDesign({-250, -150});
  }

  EXPECT_EQ(recorder.names, c.events);
  EXPECT_EQ(View()->gameObject().activeSelf(), c.startScreenStays);
  for (std::size_t i = 0; i < recorder.names.size(); ++i) {
    if (recorder.names[i] != "AlienGroupSet") continue;
    // The recorder pushes a name and its data together, so index i means the same event in both
    // lists. The pointer form of any_cast gives null when the data is not exactly an int32_t,
    // which the next check turns into a failure instead of an exception.
    const auto* group = std::any_cast<int32_t>(&recorder.data[i]);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(*group, player().currentAlienGroup());
  }
}

// The order differs between the two buttons: missions records its screen event before the click,
// settings after it. Settings is also the one case that leaves the start screen active.
INSTANTIATE_TEST_SUITE_P(
    Controls, StartScreenControlTest,
    ::testing::Values(ControlCase{"missions", "groupSelectBtn", {"GroupSelectPanelOpen", "BtnClick"}, false},
                      ControlCase{"settings", "settingBtn", {"BtnClick", "SettingPanelOpen"}, true},
                      ControlCase{"tap", nullptr, {"AlienGroupSet", "GameViewOpen", "AlienLotteryViewOpen"}, false}),
    [](const auto& test) { return std::string(test.param.label); });

// Slot aliens in the order they were put on stage.
class StageWatcher {
 public:
  explicit StageWatcher(StartViewAnimation& animation) : _animation(animation) {}
  // Call this after every step, because an alien that comes and goes between two calls is missed.
  // New aliens found in the same call are added in slot order.
  void Look() {
    for (int slot = 0; slot < StartViewAnimation::kSlots; ++slot) {
      engine::GameObject* alien = _animation.monster(slot);
      // The key joins index and generation, so a reused index with a new generation counts as a
      // new alien: index 2 and generation 5 give 2 * 1000003 + 5 = 2000011. For a known key insert
      // returns false in `second`, so an alien adds its level once, however often it is seen.
      if (alien && _seen.insert(alien->handle().index * 1000003ull + alien->handle().generation).second) {
        levels.push_back(_animation.monsterLevel(slot));
      }
    }
  }
  std::vector<int> levels;

 private:
  StartViewAnimation& _animation;
  std::set<unsigned long long> _seen;
};

TEST_F(StartScreenTest, TheAttractSceneCyclesThroughTheMenuAliensAndKeepsPlayingUnderTheSettings) {
  StartViewAnimation* animation = View()->_startViewAnimation.get();
  ASSERT_NE(animation, nullptr);
  // The shipped content flags the odd levels of group 1 for the menu.
  ASSERT_EQ(player().currentAlienGroup(), 1);
  EXPECT_EQ(animation->animationMonsterIndexList(), (std::vector<int>{1, 3, 5, 7, 9, 11, 13}));

  StageWatcher stage(*animation);
  for (int i = 0; i < 150; ++i) {  // 15 s: one cycle, then the next begins
    engine.Step(0.1f);
    stage.Look();
    // This happens after 51 steps, about 5.1 s into the loop, so most of the run is spent with the
    // settings open.
    if (i == 50) dispatcher().Dispatch(AppEventType::SettingPanelOpen);
  }
  // The run is long enough for five of the seven menu levels, taken in list order.
  EXPECT_EQ(stage.levels, (std::vector<int>{1, 3, 5, 7, 9}));
}

// The stage plays the field's real aliens, animated and without their level labels, and the
// eating shows the field's own bite effect.
TEST_F(StartScreenTest, TheAttractSceneShowsTheFieldsAnimatedAliensAndBiteEffect) {
  StartViewAnimation* animation = View()->_startViewAnimation.get();
  ASSERT_NE(animation, nullptr);
  RunFor(1.5f);
  engine::GameObject* first = animation->monster(0);
  ASSERT_NE(first, nullptr);
  auto* actor = first->GetComponent<AlienView>();
  ASSERT_NE(actor, nullptr);
  ASSERT_NE(actor->GetLevelPos(), nullptr);
  EXPECT_FALSE(actor->GetLevelPos()->gameObject().activeSelf()) << "the level label is hidden";
  auto* skeleton = first->GetComponentInChildren<SkeletonAnimation>();
  ASSERT_NE(skeleton, nullptr);
  EXPECT_EQ(skeleton->level(), animation->monsterLevel(0));
  const float before = skeleton->time();
  RunFor(0.5f);
  EXPECT_GT(skeleton->time(), before) << "it moves";

  // The second alien eats the first about 2.3 s after it set off (at 2.5 s into the scene).
  bool bitten = false;
  // The two runs above have taken about 2 s, so 40 more steps reach about 6 s. Sampling each frame
  // catches the effect even if it shows only briefly, and the null check covers the time before it
  // exists.
  for (int i = 0; i < 40 && !bitten; ++i) {
    engine.Step(0.1f);
    engine::Transform* bite = animation->transform().Find("BiteEffect");
    bitten = bite && bite->gameObject().activeInHierarchy();
  }
  EXPECT_TRUE(bitten);
  EXPECT_EQ(animation->monster(0), nullptr);
}

TEST_F(StartScreenTest, ReturningAfterAnotherMissionStartsTheSceneOverWithItsAliens) {
  StartViewAnimation* animation = View()->_startViewAnimation.get();
  ASSERT_NE(animation, nullptr);
  RunFor(3);
  View()->gameObject().SetActive(false);
  player().currentMissionLevel(2);
  const int group = player().currentAlienGroup();
  // If level 2 belonged to group 1 as well, the restarted scene could not be told from the old
  // one.
  ASSERT_NE(group, 1);

  dispatcher().Dispatch(AppEventType::BackToStartView);

  EXPECT_TRUE(View()->gameObject().activeSelf());
  // No step has run since the dispatch, so the event itself must have emptied the slots.
  for (int slot = 0; slot < StartViewAnimation::kSlots; ++slot) EXPECT_EQ(animation->monster(slot), nullptr);
  StageWatcher stage(*animation);
  for (int i = 0; i < 40; ++i) {
    engine.Step(0.1f);
    stage.Look();
  }
  // Must be fatal, since front() on an empty vector is undefined.
  ASSERT_FALSE(stage.levels.empty());
  EXPECT_EQ(stage.levels.front(), animation->animationMonsterIndexList().front());
  EXPECT_EQ(animation->animationMonsterIndexList(), (std::vector<int>{2, 4, 6, 8, 10, 12, 14}));
}

TEST_F(StartScreenTest, LeavingAndComingBackChangesNothing) {
  std::vector<zub::EventKey> every = {"BgAudio", "StopBgm", "BtnClick", "Bite"};
  // Adds all values of the enum to the four keys that are plain strings, so an event of either
  // sort would be recorded.
  for (AppEventType key : zub::EnumUtils::GetEnumValues<AppEventType>()) every.emplace_back(key);
  uitest::EventRecorder recorder(dispatcher(), every);
  engine::Input::InjectFocus(false);
  engine.Step();
  // Time passes both without focus and after its return, so that a reaction delayed by some frames
  // is recorded too.
  RunFor(3);
  engine::Input::InjectFocus(true);
  engine.Step();
  RunFor(1);
  EXPECT_TRUE(recorder.names.empty());
  EXPECT_TRUE(View()->gameObject().activeInHierarchy());
  EXPECT_EQ(Find("GamePauseView"), nullptr);
}

}  // namespace
