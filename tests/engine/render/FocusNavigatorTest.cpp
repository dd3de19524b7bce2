/*
 * Drives keyboard focus over on-screen buttons by injecting keys and taps into a stepped engine,
 * then reads back the focused button, the ring and a log of clicks. NavWorld builds the scene, and
 * its click listeners append button names to a shared list, so a press that reaches a button shows
 * up there. Keys and scene changes are followed by an engine step before their effect is checked.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

// A screen of four buttons in a 2 x 2 grid, with a navigator on an object of its own.
//     a  b
//     c  d
struct NavWorld : engine::testing::UiWorld {
  NavWorld() {
    screen = Box("screen", nullptr, {0, 0}, {750, 1334});
    // b is 10 higher than a, less than their height of 100, so the two overlap vertically and must
    // still count as one row.
    for (const auto& [name, at] : std::vector<std::pair<std::string, Vector2>>{
             {"a", {-150, 200}}, {"b", {150, 210}}, {"c", {-150, -200}}, {"d", {150, -200}}}) {
      buttons[name] = MakeButton(name, screen->transform(), at);
    }
    navigator = GameObject::Create("nav")->AddComponent<FocusNavigator>();
  }

  Button* MakeButton(const std::string& name, Transform& parent, Vector2 at) {
    GameObject* o = Box(name.c_str(), &parent, at, {200, 100});
    o->AddComponent<Image>();
    auto* b = o->AddComponent<Button>();
    // The listener holds a pointer to this world and its own copy of the name, so the world must
    // stay where it was built while its buttons can be clicked.
    b->onClick().AddListener([this, name] { clicked.push_back(name); });
    return b;
  }

  // Down and up both go in before the one step, so a whole press falls within a single frame; the
  // modifiers go with the down only.
  void Press(Key key, uint8_t mods = kModNone) {
    Input::InjectKey(key, true, mods);
    Input::InjectKey(key, false);
    engine.Step();
  }
  // Gives "-" when nothing has the focus, so a lost focus compares as text and null is not
  // followed.
  std::string Focused() const { return navigator->focused() ? navigator->focused()->gameObject().name() : "-"; }

  GameObject* screen = nullptr;
  std::map<std::string, Button*> buttons;
  FocusNavigator* navigator = nullptr;
  std::vector<std::string> clicked;
};

class FocusNavigatorTest : public ::testing::Test, public NavWorld {};

TEST_F(FocusNavigatorTest, OnlyButtonsATapCouldReachCountInReadingOrder) {
  buttons["d"]->SetInteractable(false);
  // A dialog covering the lower left button: only its own button and what stays uncovered remain.
  GameObject* dialog = Box("dialog", nullptr, {-150, -200}, {300, 200});
  dialog->AddComponent<Image>();
  MakeButton("ok", dialog->transform(), {0, 0});
  GameObject* offscreen = Box("away", nullptr, {0, 0}, {10, 10});
  MakeButton("far", offscreen->transform(), {2000, 0});
  engine.Step();
  std::vector<std::string> names;
  for (const auto& t : FocusNavigator::Reachable()) names.push_back(t.button->gameObject().name());
  // ok sits at its dialog's centre, (-150, -200), exactly over c, so it sorts into the lower row
  // after a and b.
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "ok"}))
      << "b sits 10 higher than a yet on its row; c is covered, d disabled, far off screen";
}

TEST_F(FocusNavigatorTest, AButtonAsBigAsTheScreenIsARowOfItsOwn) {
  screen->AddComponent<Image>()->SetColor(Color::clear());
  screen->AddComponent<Button>();
  engine.Step();
  std::vector<std::string> names;
  for (const auto& t : FocusNavigator::Reachable()) names.push_back(t.button->gameObject().name());
  // screen is centred at y 0, between the rows near 200 and at -200, so it sorts between them
  // although its height spans both.
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "screen", "c", "d"}));
}

TEST_F(FocusNavigatorTest, TheFirstKeyShowsTheFocusThenKeysMoveItAndEnterPressesIt) {
  engine.Step();
  EXPECT_FALSE(navigator->ringVisible()) << "a game played with the mouse shows no ring";
  Press(Key::Tab);
  EXPECT_TRUE(navigator->ringVisible());
  EXPECT_EQ(Focused(), "a") << "the first press only shows where the focus is";
  struct Step {
    Key key;
    uint8_t mods;
    const char* focus;
  };
  // Each entry starts from the focus the previous one left. Tab wraps from d to a and Shift+Tab
  // wraps back, whereas the second Left finds nothing beyond a and stays there.
  for (const Step& s : std::vector<Step>{{Key::Tab, 0, "b"},
                                         {Key::Tab, 0, "c"},
                                         {Key::Tab, 0, "d"},
                                         {Key::Tab, 0, "a"},
                                         {Key::Tab, kModShift, "d"},
                                         {Key::Up, 0, "b"},
                                         {Key::Left, 0, "a"},
                                         {Key::Left, 0, "a"},
                                         {Key::Down, 0, "c"}}) {
    Press(s.key, s.mods);
    EXPECT_EQ(Focused(), s.focus);
  }
  EXPECT_TRUE(clicked.empty());
  Press(Key::Enter);
  EXPECT_EQ(clicked, std::vector<std::string>{"c"});
}

TEST_F(FocusNavigatorTest, TheRingFramesTheFocusAboveEverythingAndNeverCatchesThePointer) {
  Press(Key::Tab);
  // The first Tab only shows the ring at a; this one moves it to b.
  Press(Key::Tab);
  ASSERT_EQ(Focused(), "b");
  const Rect framed = navigator->ring().framed();
  const Vector2 centre = Pixel({150, 210});
  EXPECT_NEAR(framed.center().x, centre.x, 1);
  EXPECT_NEAR(framed.center().y, centre.y, 1);
  // A new root would come after the ring in the list, so the step has to bring the ring back to
  // the end.
  GameObject::Create("later root");
  engine.Step();
  EXPECT_EQ(Scene::Current()->roots().back()->gameObject().name(), FocusRing::kName);
  Tap(Pixel({150, 210}), Pixel({150, 210}));
  EXPECT_EQ(clicked, std::vector<std::string>{"b"}) << "a tap through the ring reaches the button";
  EXPECT_FALSE(navigator->ringVisible()) << "the pointer puts the ring away";
}

TEST_F(FocusNavigatorTest, AScreenOpenedOverTakesTheFocusAndGivesItBackWhenItCloses) {
  Press(Key::Tab);
  Press(Key::Right);
  ASSERT_EQ(Focused(), "b");
  // As large as the screen, so with its image it covers all four buttons and leaves only its own
  // reachable.
  GameObject* dialog = Box("dialog", nullptr, {0, 0}, {750, 1334});
  dialog->AddComponent<Image>();
  MakeButton("yes", dialog->transform(), {-100, 0});
  MakeButton("no", dialog->transform(), {100, 0});
  // Picks no although yes comes first in reading order, so the focus below cannot come from the
  // order alone.
  navigator->SetDefaultChooser([](const std::vector<Button*>& among) {
    for (Button* b : among)
      if (b->gameObject().name() == "no") return b;
    // The cast gives both returns the type Button*, which the lambda's deduced return type
    // requires.
    return static_cast<Button*>(nullptr);
  });
  engine.Step();
  EXPECT_EQ(Focused(), "no") << "the screen's own choice of focus";
  Press(Key::Tab);
  EXPECT_EQ(Focused(), "yes") << "only the dialog's buttons are reachable";
  // The focus must return to b, where it was before the dialog, and not to a, the first in order.
  dialog->SetActive(false);
  engine.Step();
  EXPECT_EQ(Focused(), "b");
}

TEST_F(FocusNavigatorTest, WhileSomethingSteersArrowsLeaveTheFocusButTabStillMovesIt) {
  struct Steerer : Component {
    void Update() override { Input::ClaimSteering(); }
  };
  Press(Key::Tab);
  GameObject::Create("avatar")->AddComponent<Steerer>();
  // Without the claim, Right would move the focus to b and Down would then take it to d.
  Press(Key::Right);
  Press(Key::Down);
  EXPECT_EQ(Focused(), "a");
  Press(Key::Tab);
  EXPECT_EQ(Focused(), "b");
}

TEST_F(FocusNavigatorTest, AButtonThatStopsTakingInputLosesTheFocus) {
  Press(Key::Tab);
  ASSERT_EQ(Focused(), "a");
  // No step runs between this and Enter, so the key arrives in the first frame that sees the group
  // switched off, and a must already refuse it.
  screen->AddComponent<CanvasGroup>()->SetInteractable(false);
  Press(Key::Enter);
  EXPECT_TRUE(clicked.empty());
  EXPECT_EQ(Focused(), "-");
  EXPECT_FALSE(navigator->ringVisible());
}

}  // namespace
