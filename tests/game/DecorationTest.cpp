/*
 * Steps small decorative animations through known times and checks the picture, position, scale or
 * clip reached. Components are set up first and then given a step of zero seconds where they need
 * their start code to run without time passing. After that the tests move the clock in small fixed
 * steps, or call the flip book's advance directly. Sprites are told apart by name, since their
 * bitmaps are empty.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/AnimationPlayer.h"
#include "engine/ui/Image.h"
#include "game/BallLineDg.h"
#include "game/FingerAnimation.h"
#include "game/SpirteAnimation.h"
#include "game/ballineTest.h"

namespace {

class DecorationTest : public ::testing::Test {
 protected:
  static std::shared_ptr<engine::Sprite> Pic(const std::string& name) {
    return std::make_shared<engine::Sprite>(name, engine::Bitmap{});
  }
  // The bound is slightly lowered because t gathers rounding errors. Run(1) makes 20 steps of 0.05
  // s and not a stray 21st.
  void Run(float seconds, float step = 0.05f) {
    for (float t = 0; t < seconds - 1e-4f; t += step) engine.Step(step);
  }
  engine::Engine engine;
};

TEST_F(DecorationTest, FlipBookShowsTheNextPictureEachIntervalAndWraps) {
  engine::GameObject* obj = engine::GameObject::Create("flip");
  auto* image = obj->AddComponent<engine::Image>();
  auto start = Pic("start");
  image->SetSprite(start);
  auto* flip = obj->AddComponent<SpirteAnimation>();
  flip->PicList = {Pic("0"), Pic("1"), Pic("2")};
  engine.Step(0);  // Start finds the image
  ASSERT_EQ(flip->image, image);

  // The interval is 0.2 s, so the first 0.1 s leaves the original picture in place. The index
  // moves on before a picture is shown, which is why "1" and not "0" comes first; "0" appears only
  // after the wrap.
  flip->Advance(0.1f);
  EXPECT_EQ(image->sprite(), start);
  flip->Advance(0.1f);  // 0.2 s
  EXPECT_EQ(image->sprite()->name(), "1");
  for (const char* shown : {"2", "0", "1"}) {  // 0.4, 0.6 and 0.8 s
    flip->Advance(0.2f);
    EXPECT_EQ(image->sprite()->name(), shown);
  }
}

TEST_F(DecorationTest, FlipBookWithoutPicturesLeavesTheImageAlone) {
  engine::GameObject* obj = engine::GameObject::Create("flip");
  auto* image = obj->AddComponent<engine::Image>();
  auto start = Pic("start");
  image->SetSprite(start);
  obj->AddComponent<SpirteAnimation>();
  // One second covers several intervals, so an empty list is met repeatedly and must not clear the
  // image.
  Run(1);
  EXPECT_EQ(image->sprite(), start);
}

TEST_F(DecorationTest, FingerSwipesBetweenBothSidesForever) {
  engine::GameObject* finger = engine::GameObject::Create("finger");
  finger->transform().SetLocalPosition({30, -120, 5});
  finger->AddComponent<FingerAnimation>();
  engine.Step(0);
  // Start moves the finger to the left end and sets z to 0 but keeps y as it was placed.
  EXPECT_EQ(finger->transform().localPosition(), engine::Vector3(-250, -120, 0));
  struct Case {
    float at, x;
  };
  float now = 0;
  // A sweep of 500 units takes 2 s, and the way back another 2 s, so the finger passes the middle
  // at each odd second. The times are absolute, so only the difference to the last one is run.
  for (const Case& c : std::vector<Case>{{1, 0}, {2, 250}, {3, 0}, {4, -250}, {5, 0}, {6, 250}}) {
    Run(c.at - now);
    now = c.at;
    EXPECT_NEAR(finger->transform().localPosition().x, c.x, 1.0f) << c.at;
    EXPECT_FLOAT_EQ(finger->transform().localPosition().y, -120);
  }
}

class BallLineTest : public DecorationTest {
 protected:
  void SetUp() override {
    line = engine::GameObject::Create("line");
    // The children must exist before BallLineDg is added, as it takes its points from them. Their
    // alphas of 0.2, 0.4 and 0.6 differ, so a lost alpha is noticed.
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* p = engine::GameObject::Create("p" + std::to_string(i), &line->transform());
      p->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.2f * static_cast<float>(i + 1)});
      p->AddComponent<engine::AnimationPlayer>()->AddClip(
          {BallLineDg::kPointClip, 8, false, {{"localScale", {{{0, 0.5f}, {8, 1.5f}}}}}});
    }
    dg = line->AddComponent<BallLineDg>();
    engine.Step(0);
  }
  engine::Image* ImageOf(int i) const {
    return line->transform().GetChild(i)->gameObject().GetComponent<engine::Image>();
  }
  engine::GameObject* line = nullptr;
  BallLineDg* dg = nullptr;
};

TEST_F(BallLineTest, PointsAreTheChildrenAndTakeAColourButKeepTheirAlpha) {
  ASSERT_EQ(dg->pointList.size(), 3u);
  // The alpha of 1 passed in must be ignored: only red, green and blue are taken over.
  dg->SetColor({0.1f, 0.2f, 0.3f, 1});
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ImageOf(i)->color(), (engine::Color{0.1f, 0.2f, 0.3f, 0.2f * static_cast<float>(i + 1)}));
  }
  dg->ShowPoint(false);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(ImageOf(i)->enabled());
  dg->ShowPoint(true);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(ImageOf(i)->enabled());
}

TEST_F(BallLineTest, APointRunsUpInEightSecondsPlayingItsClipAndStartsAgain) {
  engine::Transform* point = line->transform().GetChild(1);
  dg->MoveDg(point);
  EXPECT_EQ(point->localPosition(), engine::Vector3(0, -400, 0));
  auto* player = point->gameObject().GetComponent<engine::AnimationPlayer>();
  EXPECT_TRUE(player->IsPlaying(BallLineDg::kPointClip));
  // Half of the eight seconds. The point has risen from -400 to 0, and the clip's scale is halfway
  // from 0.5 to 1.5, at 1.
  Run(4, 0.1f);
  EXPECT_NEAR(point->localPosition().y, 0, 2);
  EXPECT_NEAR(point->localScale().x, 1, 0.05f);
  // This makes 8.05 s in all, just past the end of the first run, so the point has had time to
  // rise only a few units again.
  Run(4.05f, 0.05f);
  EXPECT_LT(point->localPosition().y, -390);  // back at the bottom, running again
  EXPECT_TRUE(player->IsPlaying(BallLineDg::kPointClip));
}

TEST_F(DecorationTest, ClipSequenceCrossFadesThroughTheListAndStopsAtTheBallLineClip) {
  struct Case {
    std::vector<std::string> clips;
    // Clip current after each whole second.
    std::vector<std::string> expected;
  };
  // The clips last one second each. The first list goes round and round, while the second stays at
  // the final clip and never reaches "b".
  const std::vector<Case> cases = {
      {{"a", "b"}, {"b", "a", "b", "a"}},
      {{"a", ballineTest::kFinalClip, "b"},
       {ballineTest::kFinalClip, ballineTest::kFinalClip, ballineTest::kFinalClip}},
  };
  for (const Case& c : cases) {
    engine::GameObject* obj = engine::GameObject::Create("seq");
    auto* player = obj->AddComponent<engine::AnimationPlayer>();
    for (const auto& name : c.clips) player->AddClip({name, 1, true, {{"localPosition.x", {{{0, 1}}}}}});
    // Added after the clips, because it reads the player's list and starts the first clip at once;
    // the two checks below run before a single step.
    auto* seq = obj->AddComponent<ballineTest>();
    EXPECT_EQ(seq->list, c.clips);
    EXPECT_EQ(player->currentClip(), c.clips[0]);
    for (size_t i = 0; i < c.expected.size(); ++i) {
      engine.Step(0.5f);
      engine.Step(0.5f);
      EXPECT_EQ(player->currentClip(), c.expected[i]) << c.clips.size() << " clips, second " << i + 1;
    }
    engine::GameObject::Destroy(obj);
    engine.Step(0);
  }
}

}  // namespace
