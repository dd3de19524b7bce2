/*
 * Runs the prop spawner inside a whole game held by a probe and checks a prop's flight, its ad
 * badge and its spawn timers. A test either calls the spawner directly or lets its timers run,
 * moves simulated time on through the probe, then looks at the scene objects that result. Handles
 * tell whether a prop still lives, since its raw pointer is of no use once it has been destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "defs/GameOption.h"
#include "engine/scene/GameObject.h"
#include "game/GameView.h"
#include "game/MouseActionController.h"
#include "game/PropCreater.h"
#include "support/GameProbe.h"

namespace {

class PropCreaterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    probe.StartGame(1, 5);
    // Out of the props' way, so none is eaten on its crossing.
    probe.controller().avatarTransform()->SetPosition({-5000, -5000, 0});
  }
  PropCreater& props() { return probe.props(); }
  engine::Transform& Field() { return *probe.game.gameView()->transform().GetChild(0); }

  GameProbe probe;
};

TEST_F(PropCreaterTest, APropCrossesToTheMirroredXInTenSecondsAtTheSameScreenSizeAtAnyZoom) {
  for (float zoom : {1.0f, 0.5f}) {
    SCOPED_TRACE(zoom);
    Field().SetLocalScale(zoom);
    engine::GameObject* prop = props().CreatProp(AlienPropType::exp);
    ASSERT_NE(prop, nullptr);
    const float startX = prop->transform().localPosition().x;
    // Start and scale both undo the zoom: at 0.5 the prop starts 900 out with scale 2, which on
    // the screen is again 450 out at size 1.
    EXPECT_FLOAT_EQ(std::abs(startX), 450 / zoom);
    EXPECT_FLOAT_EQ(prop->transform().localScale().x, 1 / zoom);
    const engine::ObjectHandle handle = prop->handle();
    probe.RunFor(9.9f);
    ASSERT_TRUE(handle.IsValid());
    // With 9.9 of the 10 seconds gone, an even flight has 1% of its path left: 9 of 900 units at
    // zoom 1, inside the tolerance of 13.5.
    EXPECT_NEAR(prop->transform().localPosition().x, -startX, 450 / zoom * 0.03f);
    probe.RunFor(0.2f);
    EXPECT_FALSE(handle.IsValid());
    EXPECT_TRUE(props().activeProp.empty());
    EXPECT_TRUE(props().activeTween.empty());
  }
}

TEST_F(PropCreaterTest, TheBadgeCarriesTheAdOptionAndShowsOnlyAboveZero) {
  GameOption& option = *props().gameOption;
  struct Case {
    AlienPropType kind;
    int32_t* ad;
  };
  // Each case points into the game's own options, so a write through it is what the next CreatProp
  // reads.
  for (const Case& c : std::vector<Case>{{AlienPropType::big, &option.bigPropAdState},
                                         {AlienPropType::boom, &option.bombPropAdState},
                                         {AlienPropType::exp, &option.expPropAdState},
                                         {AlienPropType::levelup, &option.levelUpPropAdState}}) {
    for (int32_t ad : {0, 1, 2}) {
      *c.ad = ad;
      engine::GameObject* prop = props().CreatProp(c.kind);
      ASSERT_NE(prop, nullptr);
      engine::Transform* badge = prop->transform().GetChild(0)->GetChild(0)->GetChild(0);
      EXPECT_EQ(badge->gameObject().name(), std::to_string(ad));
      EXPECT_EQ(badge->gameObject().activeSelf(), ad > 0);
      EXPECT_EQ(prop->transform().GetChild(0)->gameObject().tag(), "Prop");
    }
  }
}

TEST_F(PropCreaterTest, TimersRunOnlyWhilePlayingAndAPauseClearsTheField) {
  props().bigPropCreateDelay = 30;
  // The other three delays lie far beyond the 50 or so seconds played here, so only the big prop's
  // timer can fire.
  props().levelupPropCreateDelay = props().boomPropCreateDelay = props().expPropCreateDelay = 1000;
  props().GameStart();
  auto bigProps = [] {
    int n = 0;
    std::vector<engine::GameObject*> all;
    engine::Scene::Current()->CollectActive(all);
    for (engine::GameObject* o : all) n += o->name() == "BigProp(Clone)" && !o->IsDestroying() ? 1 : 0;
    return n;
  };
  probe.RunFor(10);
  engine::GameObject* early = props().CreatProp(AlienPropType::exp);
  const engine::ObjectHandle earlyHandle = early->handle();
  props().OnGamePause();
  probe.Step();
  EXPECT_FALSE(earlyHandle.IsValid()) << "a pause removes the props on the field";
  // Paused seconds must not count. 10 played and 20 paused would reach the delay of 30 if they
  // did; instead 10 + 19.8 = 29.8 still gives nothing, and 0.4 more gives the prop. The timer thus
  // goes on from where it stopped and does not start anew.
  probe.RunFor(20);
  EXPECT_EQ(bigProps(), 0);
  props().OnGameResumse();
  probe.RunFor(19.8f);
  EXPECT_EQ(bigProps(), 0);
  probe.RunFor(0.4f);
  EXPECT_EQ(bigProps(), 1);
}

}  // namespace
