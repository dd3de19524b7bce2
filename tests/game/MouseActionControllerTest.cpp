#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/AlienView.h"
#include "game/MouseActionController.h"
#include "player/PlayerManager.h"
#include "support/GameProbe.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class MouseActionControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { probe.StartGame(1, 5); }
  void TearDown() override {
    const auto& options = probe.game.engine().options();
    engine::Canvas::SetScreenSize(options.windowWidth, options.windowHeight);
  }

  MouseActionController& c() { return probe.controller(); }
  engine::Transform& Avatar() { return *c().avatarTransform(); }
  engine::Transform& LifeBar() { return *c().lifeBarTransform(); }

  GameProbe probe;
};

TEST_F(MouseActionControllerTest, TheAvatarIsBuiltAtThePlayersLevelWithItsLifeBarFirst) {
  AlienView* actor = probe.Avatar();
  ASSERT_NE(actor, nullptr);
  ASSERT_TRUE(actor->alien);
  EXPECT_EQ(actor->alien->level, 5);
  EXPECT_TRUE(actor->isAvatar);
  EXPECT_EQ(&LifeBar(), Avatar().GetChild(0));
  EXPECT_EQ(&actor->transform(), Avatar().GetChild(1));
  EXPECT_FALSE(c().stopMoving);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(LifeBar().GetChild(i)->gameObject().activeSelf()) << i;
}

TEST_F(MouseActionControllerTest, TheDragKeepsTheFingersOffsetAndStaysInsideTheScreen) {
  engine::Canvas::SetScreenSize(1080, 1920);
  probe.Step();  // the canvas follows the new screen in its own update
  c().Init();
  ASSERT_FLOAT_EQ(c().xMaxLimit, 1030);
  ASSERT_FLOAT_EQ(c().yMaxLimit, 1870);

  Avatar().SetPosition({540, 900, 0});
  const Vector2 touch{600, 1000};  // 60 right of and 100 above the avatar
  engine::Input::InjectDown(touch);
  probe.Step();
  struct Case {
    Vector2 pointer;
    Vector2 avatar;
  };
  for (const Case& k : std::vector<Case>{{{700, 1100}, {640, 1000}},
                                         {{5000, 5000}, {1030, 1870}},
                                         {{-900, -900}, {50, 50}},
                                         {{2000, 300}, {1030, 200}},
                                         {{400, 400}, {340, 300}}}) {
    SCOPED_TRACE(std::to_string(k.pointer.x) + "," + std::to_string(k.pointer.y));
    engine::Input::InjectMove(k.pointer);
    probe.Step();
    EXPECT_NEAR(Avatar().position().x, k.avatar.x, 0.01f);
    EXPECT_NEAR(Avatar().position().y, k.avatar.y, 0.01f);
  }
}

TEST_F(MouseActionControllerTest, TheAvatarFacesItsDragDirectionWithinATenthOfASecond) {
  const Vector2 start = probe.AvatarPosition();
  engine::Input::InjectDown(start);
  probe.Step();
  auto facing = [&] {
    std::vector<float> y{Avatar().localEulerAngles().y, LifeBar().localEulerAngles().y};
    if (AlienView* actor = probe.Avatar()) y.push_back(actor->transform().GetChild(0)->localEulerAngles().y);
    return y;
  };
  const std::vector<float> right{180, 180, 180};
  const std::vector<float> left{0, 0, 0};

  engine::Input::InjectMove(start + Vector2{40, 0});
  probe.RunFor(0.12f);
  EXPECT_EQ(facing(), right);
  probe.RunFor(0.5f);  // a still finger keeps the facing
  EXPECT_EQ(facing(), right);
  engine::Input::InjectMove(start + Vector2{10, 0});
  probe.RunFor(0.12f);
  EXPECT_EQ(facing(), left);
}

TEST_F(MouseActionControllerTest, OnlyFramesWithoutADragCountTowardsTheIdlePause) {
  c().Init();
  ASSERT_FLOAT_EQ(c().NotMoveCheckLimit, 5);
  const Vector2 at = probe.AvatarPosition();
  engine::Input::InjectDown(at);
  probe.RunFor(6);
  EXPECT_EQ(probe.Count("GamePause"), 0) << "holding the finger still is not idling";

  engine::Input::InjectUp(at);
  probe.RunFor(4.8f);
  EXPECT_EQ(probe.Count("GamePause"), 0);
  probe.RunFor(0.4f);
  const std::vector<std::string> keys = probe.Keys();
  const auto pause = std::find(keys.begin(), keys.end(), "GamePause");
  const auto screen = std::find(keys.begin(), keys.end(), "GamePauseViewOpen");
  ASSERT_NE(pause, keys.end());
  EXPECT_LT(pause, screen);
  EXPECT_EQ(probe.Count("GamePause"), 1);
  EXPECT_EQ(probe.Count("GamePauseViewOpen"), 1);
  EXPECT_TRUE(c().stopMoving);
}

TEST_F(MouseActionControllerTest, TheIdlePauseOpensNoPauseScreenOverTheReviveScreen) {
  engine::GameObject* revive = engine::GameObject::Create("GameFailView");
  c().Init();
  c().NotMoveCheckTime = 0;
  probe.RunFor(5.2f);
  EXPECT_EQ(probe.Count("GamePause"), 1);
  EXPECT_EQ(probe.Count("GamePauseViewOpen"), 0);
  engine::GameObject::Destroy(revive);
}

TEST_F(MouseActionControllerTest, APauseDropsTheDragAndAfterResumeOnlyANewTouchMoves) {
  const Vector2 at = probe.AvatarPosition();
  engine::Input::InjectDown(at);
  probe.Step();
  c().GamePause();
  engine::Input::InjectMove(at + Vector2{50, 50});
  probe.Step();
  EXPECT_NEAR(probe.AvatarPosition().x, at.x, 0.01f);
  c().GameReview();
  engine::Input::InjectMove(at + Vector2{80, 80});
  probe.Step();
  EXPECT_NEAR(probe.AvatarPosition().x, at.x, 0.01f);
  engine::Input::InjectUp(at + Vector2{80, 80});
  probe.Step();
  engine::Input::InjectDown(at);
  probe.Step();
  engine::Input::InjectMove(at + Vector2{30, 20});
  probe.Step();
  EXPECT_NEAR(probe.AvatarPosition().x, at.x + 30, 0.01f);
  EXPECT_NEAR(probe.AvatarPosition().y, at.y + 20, 0.01f);
}

TEST_F(MouseActionControllerTest, TheLifeBarShowsAtMostThreeSegments) {
  for (auto [hp, shown] : std::vector<std::pair<int, int>>{{-1, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 3}, {5, 3}}) {
    probe.player().player.currentHpCount = hp;
    c().UpdateLifeBar();
    int active = 0;
    for (int i = 0; i < 3; ++i) active += LifeBar().GetChild(i)->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(active, shown) << "hp " << hp;
  }
}

TEST_F(MouseActionControllerTest, TheLifeBarSitsWhereItsGroupAndLevelPlaceIt) {
  struct Case {
    int group, level;
    Vector3 position;
    float scale;
  };
  for (const Case& k : std::vector<Case>{{1, 1, {0, 68, 0}, 0.5f},
                                         {1, 15, {-60, 440, 0}, 2},
                                         {2, 11, {0, 286, 0}, 1},
                                         {2, 15, {30, 420, 0}, 1.5f},
                                         {3, 10, {-20, 220, 0}, 1},
                                         {3, 14, {0, 300, 0}, 1.2f}}) {
    SCOPED_TRACE(std::to_string(k.group) + "/" + std::to_string(k.level));
    probe.dispatcher().Dispatch(AppEventType::AlienGroupSet, k.group);
    ASSERT_EQ(probe.player().currentAlienGroup(), k.group);
    c().UpdateLifeBarPostion(k.level);
    EXPECT_EQ(LifeBar().localPosition(), k.position);
    EXPECT_FLOAT_EQ(LifeBar().localScale().x, k.scale);
    // Outside the table nothing moves.
    c().UpdateLifeBarPostion(16);
    c().UpdateLifeBarPostion(0);
    EXPECT_EQ(LifeBar().localPosition(), k.position);
  }
}

TEST_F(MouseActionControllerTest, ALevelUpDuringTheBigPropKeepsTheTopAlienUntilThePropEnds) {
  c().SetBigAlien();
  probe.Step();
  ASSERT_NE(probe.Avatar(), nullptr);
  EXPECT_EQ(probe.Avatar()->alien->level, 15);
  EXPECT_EQ(Avatar().childCount(), 2) << "the replaced actor is gone at the end of the frame";

  probe.player().SetAvatarAlienLevel(6);
  probe.log.clear();
  c().UpdateUserAlien();
  probe.Step();
  EXPECT_EQ(probe.Avatar()->alien->level, 15);

  c().ReviewAlienScale(true);
  probe.Step();
  EXPECT_FALSE(c().isBigPropEffect);
  EXPECT_EQ(probe.Avatar()->alien->level, 6);
  EXPECT_TRUE(probe.Avatar()->isAvatar);
  EXPECT_EQ(Avatar().childCount(), 2);
}

TEST_F(MouseActionControllerTest, ClearingRemovesTheAlienButKeepsTheLifeBar) {
  c().ClearUserAlien();
  probe.Step();
  ASSERT_EQ(Avatar().childCount(), 1);
  EXPECT_EQ(Avatar().GetChild(0), &LifeBar());
  EXPECT_EQ(c().CurrentAvatarView(), nullptr);
}

}  // namespace
