/*
 * Plays the avatar's controller with injected touches, keys, pad events and focus changes, and
 * checks where the avatar goes, how it looks and when the game pauses itself. An injected event
 * takes effect in the next probe.Step, so a gesture is written as inject and step in turn, and a
 * drag needs a step after the press before it moves. Each test begins in a running game with a
 * level 5 avatar. Pauses are read from the event keys that the probe records, while the position
 * of the life bar is measured on the draw list, as it appears on screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/AlienView.h"
#include "game/MouseActionController.h"
#include "game/PlayField.h"
#include "player/PlayerManager.h"
#include "support/GameProbe.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class MouseActionControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { probe.StartGame(1, 5); }
  void TearDown() override {
    // The screen size is static and one test changes it several times. It is put back after each
    // test, also after one that stopped early at a failed assertion.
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
  // The order matters: the life bar is child 0 and the alien child 1. When the alien is replaced
  // or cleared, the bar has to keep its place.
  EXPECT_EQ(&LifeBar(), Avatar().GetChild(0));
  EXPECT_EQ(&actor->transform(), Avatar().GetChild(1));
  EXPECT_FALSE(c().stopMoving);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(LifeBar().GetChild(i)->gameObject().activeSelf()) << i;
}

TEST_F(MouseActionControllerTest, TheDragKeepsTheFingersOffset) {
  Avatar().SetPosition({200, 400, 0});
  // The finger keeps its distance of (20, 30) from the avatar. Moved to (260, 380), it takes the
  // avatar to (240, 350) and not under the fingertip.
  engine::Input::InjectDown({220, 430});  // 20 right of and 30 above the avatar
  probe.Step();
  engine::Input::InjectMove({260, 380});
  probe.Step();
  EXPECT_NEAR(Avatar().position().x, 240, 0.01f);
  EXPECT_NEAR(Avatar().position().y, 350, 0.01f);
}

// Dragged to every edge, the avatar stops inside the play field: below the HUD's panel, above
// the bomb row and off the letterbox bars, whatever the window's shape.
TEST_F(MouseActionControllerTest, TheDragStopsInsideThePlayFieldAtEveryWindowSize) {
  const float margin = c().pianYi;
  for (const Vector2 window : {Vector2{450, 800}, Vector2{1080, 1920}, Vector2{1600, 900}, Vector2{600, 1400}}) {
    SCOPED_TRACE(std::to_string(window.x) + "x" + std::to_string(window.y));
    engine::Canvas::SetScreenSize(static_cast<int>(window.x), static_cast<int>(window.y));
    probe.Step();  // the canvas follows the new screen in its own update
    engine::Canvas* canvas = engine::Canvas::main();
    ASSERT_NE(canvas, nullptr);
    // The canvas origin in screen pixels. Starting the avatar and the finger here makes their
    // offset zero, so the pointer's position is also the avatar's target.
    const Vector2 centre = canvas->CanvasToScreen({0, 0});
    Avatar().SetPosition({centre.x, centre.y, 0});
    engine::Input::InjectDown(centre);
    probe.Step();
    struct Case {
      Vector2 pointer;
      Vector2 field;  // where the avatar ends, in canvas units
    };
    // The limits are the field's edges moved inwards by the margin. The HUD and the bomb row lie
    // outside kTop and kBottom, so these two need not be the same distance from the centre.
    const float left = -PlayField::kHalfWidth + margin, right = PlayField::kHalfWidth - margin;
    const float top = PlayField::kTop - margin, bottom = PlayField::kBottom + margin;
    // The pointers lie far outside the window. The first two run into a corner, the last two into
    // one edge, where the other coordinate has to stay at 0: each axis is limited by itself.
    for (const Case& k : std::vector<Case>{{{window.x * 5, window.y * 5}, {right, top}},
                                           {{-window.x * 5, -window.y * 5}, {left, bottom}},
                                           {{window.x * 5, centre.y}, {right, 0}},
                                           {{centre.x, window.y * 5}, {0, top}}}) {
      engine::Input::InjectMove(k.pointer);
      probe.Step();
      const Vector2 at = canvas->ScreenToCanvas(Avatar().position().xy());
      EXPECT_NEAR(at.x, k.field.x, 0.05f);
      EXPECT_NEAR(at.y, k.field.y, 0.05f);
    }
    // Back inside, it moves again at once.
    engine::Input::InjectMove(centre);
    probe.Step();
    // Exactly 0 again means that the way the finger went beyond the edge was not added to its
    // offset.
    EXPECT_NEAR(canvas->ScreenToCanvas(Avatar().position().xy()).y, 0, 0.05f);
    // Lifted before the next window size, so that every size begins with a press of its own.
    engine::Input::InjectUp(centre);
    probe.Step();
  }
}

TEST_F(MouseActionControllerTest, TheAvatarFacesItsDragDirectionWithinATenthOfASecond) {
  const Vector2 start = probe.AvatarPosition();
  engine::Input::InjectDown(start);
  probe.Step();
  // Collects the turn of the avatar, of its life bar and of the alien's first child, the level
  // label. Bar and label turn along with the avatar so that the two turns cancel out and they stay
  // readable.
  auto facing = [&] {
    std::vector<float> y{Avatar().localEulerAngles().y, LifeBar().localEulerAngles().y};
    if (AlienView* actor = probe.Avatar()) y.push_back(actor->transform().GetChild(0)->localEulerAngles().y);
    return y;
  };
  // The unturned alien looks to the left, so facing right is the turn by 180 degrees.
  const std::vector<float> right{180, 180, 180};
  const std::vector<float> left{0, 0, 0};

  engine::Input::InjectMove(start + Vector2{40, 0});
  probe.RunFor(0.12f);
  EXPECT_EQ(facing(), right);
  probe.RunFor(0.5f);  // a still finger keeps the facing
  EXPECT_EQ(facing(), right);
  // The finger is still to the right of where it began, but has moved left from 40 to 10. The
  // facing follows the last movement and not the side of the starting point.
  engine::Input::InjectMove(start + Vector2{10, 0});
  probe.RunFor(0.12f);
  EXPECT_EQ(facing(), left);
}

TEST_F(MouseActionControllerTest, OnlyFramesWithoutADragCountTowardsTheIdlePause) {
  c().Init();
  ASSERT_FLOAT_EQ(c().NotMoveCheckLimit, 5);
  const Vector2 at = probe.AvatarPosition();
  engine::Input::InjectDown(at);
  // Six seconds are more than the limit of five, so a held finger that counted as idle would
  // already have paused the game.
  probe.RunFor(6);
  EXPECT_EQ(probe.Count("GamePause"), 0) << "holding the finger still is not idling";

  engine::Input::InjectUp(at);
  // 4.8 seconds stay under the limit, and the further 0.4 make 5.2 and pass it. That the first
  // wait does not pause also shows that the six seconds of holding were not counted.
  probe.RunFor(4.8f);
  EXPECT_EQ(probe.Count("GamePause"), 0);
  probe.RunFor(0.4f);
  const std::vector<std::string> keys = probe.Keys();
  const auto pause = std::find(keys.begin(), keys.end(), "GamePause");
  const auto screen = std::find(keys.begin(), keys.end(), "GamePauseViewOpen");
  ASSERT_NE(pause, keys.end());
  // The game has to be stopped before the pause screen opens over it.
  EXPECT_LT(pause, screen);
  EXPECT_EQ(probe.Count("GamePause"), 1);
  EXPECT_EQ(probe.Count("GamePauseViewOpen"), 1);
  EXPECT_TRUE(c().stopMoving);
}

// A game that ends with the finger up leaves idle time behind; neither the next game nor a
// revived one may count it, or they pause themselves a second in.
TEST_F(MouseActionControllerTest, EveryStartAndResumeBeginsTheIdleTimeAfresh) {
  struct Case {
    const char* label;
    AppEventType end;
    AppEventType again;
  };
  for (const Case& k : {Case{"next game", AppEventType::GameOver, AppEventType::GameStarted},
                        Case{"revive", AppEventType::GamePause, AppEventType::GameReview}}) {
    SCOPED_TRACE(k.label);
    c().Init();
    engine::Input::InjectUp(probe.AvatarPosition());
    probe.RunFor(4);
    probe.dispatcher().Dispatch(k.end);
    probe.ClearRecord();
    probe.dispatcher().Dispatch(k.again);
    // The 4 idle seconds from before plus 4.5 would be well past the limit of 5, so no pause here
    // proves a fresh start. One more second makes 5.5 and must pause.
    probe.RunFor(4.5f);
    EXPECT_EQ(probe.Count("GamePause"), 0);
    probe.RunFor(1);
    EXPECT_EQ(probe.Count("GamePause"), 1);
    // Leaves the pause that the check has just brought about, so the next case starts from a
    // running game.
    probe.dispatcher().Dispatch(AppEventType::GamePauseOver);
  }
}

TEST_F(MouseActionControllerTest, TheIdlePauseOpensNoPauseScreenOverTheReviveScreen) {
  // A bare object with this name is enough for the controller to take the revive screen as open.
  // Renaming that screen would therefore bring the pause screen back over it.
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
  // Two moves of the held finger must go unheeded: this one during the pause, and the next one
  // after the resume, because the pause ended the drag the finger belonged to.
  engine::Input::InjectMove(at + Vector2{50, 50});
  probe.Step();
  EXPECT_NEAR(probe.AvatarPosition().x, at.x, 0.01f);
  c().GameReview();
  engine::Input::InjectMove(at + Vector2{80, 80});
  probe.Step();
  EXPECT_NEAR(probe.AvatarPosition().x, at.x, 0.01f);
  engine::Input::InjectUp(at + Vector2{80, 80});
  probe.Step();
  // The avatar has not moved, so pressing at its position gives an offset of zero and the drag of
  // (30, 20) shows in full.
  engine::Input::InjectDown(at);
  probe.Step();
  engine::Input::InjectMove(at + Vector2{30, 20});
  probe.Step();
  EXPECT_NEAR(probe.AvatarPosition().x, at.x + 30, 0.01f);
  EXPECT_NEAR(probe.AvatarPosition().y, at.y + 20, 0.01f);
}

TEST_F(MouseActionControllerTest, TheLifeBarShowsAtMostThreeSegments) {
  // The values outside 0 to 3 are the point here: -1 shows no segment and 5 shows three, so the
  // number never leads to a child that does not exist.
  for (auto [hp, shown] : std::vector<std::pair<int, int>>{{-1, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 3}, {5, 3}}) {
    probe.player().player.currentHpCount = hp;
    c().UpdateLifeBar();
    int active = 0;
    for (int i = 0; i < 3; ++i) active += LifeBar().GetChild(i)->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(active, shown) << "hp " << hp;
  }
}

// Where the bar and the alien are drawn, in screen pixels: the bar's lowest point and the
// alien's highest.
struct Drawn {
  // The starting values are beyond any screen, so the first corner replaces them. If nothing of
  // the alien is drawn, the top stays below the bottom, which the test asserts against before it
  // uses the height.
  float barBottom = 1e9f, alienTop = -1e9f, alienBottom = 1e9f;
};

// Builds the list of draw commands from the scene and measures their corners. This takes in all
// scales and turns on the way up, which the transforms' local positions would not show.
Drawn DrawnAvatar(GameProbe& probe) {
  engine::DrawList list;
  list.Build(probe.game.engine().scene());
  Drawn drawn;
  const engine::Transform* bar = probe.controller().lifeBarTransform();
  const AlienView* actor = probe.Avatar();
  for (const engine::DrawCommand& command : list.commands()) {
    const engine::Transform& t = command.graphic->transform();
    for (const Vector2& corner : command.quad) {
      if (t.IsChildOf(*bar)) drawn.barBottom = std::min(drawn.barBottom, corner.y);
      // Images alone count, so the level label, which is text under the same alien, does not
      // stretch the measured height.
      if (actor && t.IsChildOf(actor->transform()) && command.kind == engine::DrawCommand::Kind::Image) {
        drawn.alienTop = std::max(drawn.alienTop, corner.y);
        drawn.alienBottom = std::min(drawn.alienBottom, corner.y);
      }
    }
  }
  return drawn;
}

// The bar floats just over the alien's head at every level of every group and in Giant mode,
// never far above it.
TEST_F(MouseActionControllerTest, TheLifeBarSitsJustAboveTheAvatarAtEveryLevel) {
  for (int group = 1; group <= 3; ++group) {
    // The group comes first, then the level, and the frame after them brings the avatar and its
    // bar up to date before they are measured.
    probe.dispatcher().Dispatch(AppEventType::AlienGroupSet, group);
    for (int level = 1; level <= 15; ++level) {
      SCOPED_TRACE(std::to_string(group) + "/" + std::to_string(level));
      probe.player().SetAvatarAlienLevel(level);
      c().ReviewAlienScale(false);
      probe.Step();
      const Drawn d = DrawnAvatar(probe);
      ASSERT_GT(d.alienTop, d.alienBottom);
      const float height = d.alienTop - d.alienBottom;
      // The bar may reach into the topmost 8 percent of the alien: on one 200 pixels high, its
      // lower edge may lie up to 16 pixels below the top.
      EXPECT_GE(d.barBottom, d.alienTop - height * 0.08f) << "the bar covers the alien";
      // Part pictures hold what is drawn and one clear texel, so this is the head as seen;
      // the bar leaves room for the bob.
      EXPECT_LE(d.barBottom, d.alienTop + 30) << "the bar floats away from the alien";
    }
  }
  // Back to the first group and a low level, so that the giant is measured from an ordinary
  // avatar.
  probe.dispatcher().Dispatch(AppEventType::AlienGroupSet, 1);
  probe.player().SetAvatarAlienLevel(3);
  c().SetBigAlien();
  probe.Step();
  const Drawn giant = DrawnAvatar(probe);
  EXPECT_GE(giant.barBottom, giant.alienTop - (giant.alienTop - giant.alienBottom) * 0.08f);
  EXPECT_LE(giant.barBottom, giant.alienTop + 24);
  // Outside the levels of the tables the bar stays where it is.
  const Vector3 before = LifeBar().localPosition();
  c().UpdateLifeBarPostion(16);
  c().UpdateLifeBarPostion(0);
  EXPECT_EQ(LifeBar().localPosition(), before);
}

// The player's alien wears a halo under it, also as the giant, and the halo follows the drag.
TEST_F(MouseActionControllerTest, TheAvatarIsMarkedByAHaloThatFollowsIt) {
  engine::GameObject* halo = c().halo.Get();
  ASSERT_NE(halo, nullptr);
  probe.Step();
  ASSERT_TRUE(halo->activeInHierarchy());
  // Siblings are drawn in order, the lower index first and so underneath. The halo is no child of
  // the avatar, which is why it has to be moved and scaled along with it.
  EXPECT_LT(halo->transform().GetSiblingIndex(), Avatar().GetSiblingIndex()) << "drawn under the avatar";
  const Vector2 at = probe.AvatarPosition();
  engine::Input::InjectDown(at);
  probe.Step();
  engine::Input::InjectMove(at + Vector2{60, -40});
  probe.Step();
  EXPECT_NEAR(halo->transform().position().x, Avatar().position().x, 0.01f);
  EXPECT_NEAR(halo->transform().position().y, Avatar().position().y, 0.01f);

  const float small = halo->transform().localScale().x;
  c().SetBigAlien();
  probe.Step();
  EXPECT_TRUE(halo->activeInHierarchy());
  EXPECT_GT(halo->transform().localScale().x, small) << "the giant's halo grows with it";

  c().ClearUserAlien();
  // A removed alien is gone at the end of a frame, so the halo gets a second one in which to find
  // the avatar empty.
  probe.Step();
  probe.Step();
  EXPECT_FALSE(halo->activeSelf()) << "no avatar, no halo";
}

TEST_F(MouseActionControllerTest, ALevelUpDuringTheBigPropKeepsTheTopAlienUntilThePropEnds) {
  c().SetBigAlien();
  probe.Step();
  ASSERT_NE(probe.Avatar(), nullptr);
  // The giant shows the top level's alien, while the player's own level is still 5.
  EXPECT_EQ(probe.Avatar()->alien->level, 15);
  EXPECT_EQ(Avatar().childCount(), 2) << "the replaced actor is gone at the end of the frame";

  probe.player().SetAvatarAlienLevel(6);
  probe.log.Clear();
  // The level-up asks for a new alien, but while the prop lasts the level 15 one has to stay. The
  // player's new level is kept in the data until then.
  c().UpdateUserAlien();
  probe.Step();
  EXPECT_EQ(probe.Avatar()->alien->level, 15);

  // Ends the prop and builds the alien from the level the player has now. That is 6, not the 5
  // from when the prop began.
  c().ReviewAlienScale(true);
  probe.Step();
  EXPECT_FALSE(c().isBigPropEffect);
  EXPECT_EQ(probe.Avatar()->alien->level, 6);
  EXPECT_TRUE(probe.Avatar()->isAvatar);
  // The bar and one alien. A third child would be an old alien left behind.
  EXPECT_EQ(Avatar().childCount(), 2);
}

TEST_F(MouseActionControllerTest, ClearingRemovesTheAlienButKeepsTheLifeBar) {
  c().ClearUserAlien();
  probe.Step();
  // What remains is the life bar, still as child 0, so the next alien can take its place behind it
  // as before.
  ASSERT_EQ(Avatar().childCount(), 1);
  EXPECT_EQ(Avatar().GetChild(0), &LifeBar());
  EXPECT_EQ(c().CurrentAvatarView(), nullptr);
}

// One way of steering and what it should give. A stickX of 0 sends no pad event at all, so a case
// steers either by keys or by the stick.
struct SteerCase {
  const char* name;
  std::vector<engine::Key> keys;
  float stickX;  // a pad's left stick, when not 0
  Vector2 direction;
  float share;  // of the full steering speed
};

TEST_F(MouseActionControllerTest, KeysAndSticksSteerAsFarAsADragAtTheFingersSpeedLimit) {
  // Two sides of this length make a diagonal of length 1, since 0.5 + 0.5 = 1. Holding two keys
  // therefore gives the same speed as holding one.
  const float d = std::sqrt(0.5f);
  // The stick's 0.625 counts as half speed because the range past the dead zone is stretched to a
  // full 0 to 1. With a dead zone of 0.25 this is (0.625 - 0.25) / (1 - 0.25) = 0.5.
  const std::vector<SteerCase> cases{
      {"right arrow", {engine::Key::Right}, 0, {1, 0}, 1},
      {"W", {engine::Key::W}, 0, {0, 1}, 1},
      {"diagonal no faster than straight", {engine::Key::Down, engine::Key::Left}, 0, {-d, -d}, 1},
      {"stick half way past its dead zone", {}, 0.625f, {1, 0}, 0.5f},
  };
  const float seconds = 3 * probe.game.engine().frameStep();
  for (const SteerCase& k : cases) {
    SCOPED_TRACE(k.name);
    // The middle of the screen leaves room on all sides, so no case is cut short at the field's
    // edge.
    const Vector3 centre{engine::Canvas::screenSize().x / 2, engine::Canvas::screenSize().y / 2, 0};
    Avatar().SetPosition(centre);
    const Vector2 start = probe.AvatarPosition();
    for (engine::Key key : k.keys) engine::Input::InjectKey(key, true);
    if (k.stickX != 0)
      engine::Input::Inject(
          engine::PadEvent{engine::PadEvent::Kind::Axis, 1, engine::PadButton::A, engine::PadAxis::LeftX, k.stickX});
    // The expected distance covers all three frames, so steering has to act from the first one on,
    // without gathering speed.
    probe.Step(3);
    const Vector2 moved = probe.AvatarPosition() - start;
    const Vector2 expected = k.direction * (c().SteerSpeed() * k.share * seconds);
    EXPECT_NEAR(moved.x, expected.x, 0.05f);
    EXPECT_NEAR(moved.y, expected.y, 0.05f);
    for (engine::Key key : k.keys) engine::Input::InjectKey(key, false);
    // Taking the pad away also ends its stick's deflection. The step after it runs with nothing
    // held, so the drag below and the next case are not steered as well.
    engine::Input::Inject(engine::PadEvent{engine::PadEvent::Kind::Removed, 1});
    probe.Step();

    // A finger dragged as far in the same time moves the avatar exactly as far.
    Avatar().SetPosition(centre);
    const Vector2 from = probe.AvatarPosition();
    engine::Input::InjectDown(from);
    probe.Step();
    engine::Input::InjectMove(from + expected);
    probe.Step();
    engine::Input::InjectUp(from + expected);
    probe.Step();
    EXPECT_NEAR((probe.AvatarPosition() - from).x, moved.x, 0.05f);
    EXPECT_NEAR((probe.AvatarPosition() - from).y, moved.y, 0.05f);
  }
  // The speed depends on the screen's height, so crossing the field takes the same time in a small
  // window as in a large one.
  EXPECT_FLOAT_EQ(c().SteerSpeed(), engine::Canvas::screenSize().y * MouseActionController::kSteerSpeedShare);
}

TEST_F(MouseActionControllerTest, KeysStopAtTheEdgeAndTurnBackAtOnceWhileAFingerTakesPrecedence) {
  c().Init();
  engine::Input::InjectKey(engine::Key::Right, true);
  // Long enough to run into the right edge and to go on pushing against it, where the avatar must
  // stand exactly on the limit.
  probe.RunFor(2);
  EXPECT_FLOAT_EQ(probe.AvatarPosition().x, c().xMaxLimit);
  engine::Input::InjectKey(engine::Key::Right, false);
  engine::Input::InjectKey(engine::Key::Left, true);
  probe.Step();
  // One frame's way back from the limit. Had the pushing been added up beyond the edge, the avatar
  // would stay there for a while first.
  EXPECT_NEAR(probe.AvatarPosition().x, c().xMaxLimit - c().SteerSpeed() * probe.game.engine().frameStep(), 0.05f);
  EXPECT_EQ(Avatar().localEulerAngles().y, 0) << "turning left faces left";

  // Keys still held while a finger drags: the finger decides.
  const Vector2 at = probe.AvatarPosition();
  engine::Input::InjectDown(at);
  probe.Step();
  engine::Input::InjectMove(at + Vector2{0, 40});
  probe.Step();
  // The Left key is still down, so an unchanged x shows that the drag replaces the keys' steering
  // and is not added to it.
  EXPECT_NEAR(probe.AvatarPosition().x, at.x, 0.01f);
  EXPECT_NEAR(probe.AvatarPosition().y, at.y + 40, 0.01f);
  engine::Input::InjectUp(at + Vector2{0, 40});
  engine::Input::InjectKey(engine::Key::Left, false);
  probe.Step();
}

TEST_F(MouseActionControllerTest, SteeringByKeysIsNoIdlingAndClaimsTheArrowsOnlyWhilePlaying) {
  c().NotMoveCheckLimit = 1;
  c().NotMoveCheckTime = 0;
  engine::Input::InjectKey(engine::Key::Up, true);
  // Half a second of Up and one and a half of Down: the second stretch alone is longer than the
  // limit of one second, so steering has to hold the idle time back.
  probe.RunFor(0.5f);
  engine::Input::InjectKey(engine::Key::Up, false);
  engine::Input::InjectKey(engine::Key::Down, true);
  probe.RunFor(1.5f);
  EXPECT_EQ(probe.Count("GamePause"), 0);
  EXPECT_TRUE(engine::Input::steeringClaimed());
  engine::Input::InjectKey(engine::Key::Down, false);
  // With no key held the idle time runs, and 1.1 seconds pass the limit.
  probe.RunFor(1.1f);
  EXPECT_EQ(probe.Count("GamePause"), 1);
  // The claim on the arrows is given up in the frame after the pause, so one more has to run
  // before it is read.
  probe.Step();
  EXPECT_FALSE(engine::Input::steeringClaimed()) << "a paused avatar leaves the arrows to the screens";
}

TEST_F(MouseActionControllerTest, LeavingThePlayerPausesAPlayedGameTheWayIdlingDoes) {
  engine::Input::InjectFocus(false);
  probe.Step();
  // The whole record is compared, so losing the focus must send these two events in this order and
  // nothing else.
  EXPECT_EQ(probe.Keys(), (std::vector<std::string>{"GamePause", "GamePauseViewOpen"}));
  EXPECT_TRUE(c().stopMoving);
  engine::Input::InjectFocus(true);
  probe.Step();
  // Drops the events of the first time away, so that what is recorded from here on belongs to the
  // second.
  probe.ClearRecord();

  // Not played (paused already): leaving changes nothing.
  engine::Input::InjectFocus(false);
  probe.Step();
  engine::Input::InjectFocus(true);
  probe.Step();
  // Also shows that coming back the first time did not resume the game: a running one would have
  // paused again here and left events.
  EXPECT_TRUE(probe.Keys().empty());
}

}  // namespace
