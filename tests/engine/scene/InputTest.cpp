/*
 * Checks how injected events become the state that a frame sees: steering, navigation commands,
 * key and pad queries, focus and pointer. Events wait until BeginFrame applies them in order, and
 * one-frame answers such as presses, commands and focus changes last until the next BeginFrame.
 * The state is static, so the fixture resets it around each test. Observer, frame filter and
 * rumble sink are hooks that tests install and have to take out again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/Input.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }

  // Plays one frame: queues the events in the given order, then applies them. An empty list would
  // still end the previous frame's presses.
  static void Frame(std::vector<InputEvent> events) {
    for (const auto& e : events) Input::Inject(e);
    Input::BeginFrame();
  }
  static KeyEvent Press(Key key, uint8_t mods = kModNone) { return {key, true, false, mods}; }
  static KeyEvent Release(Key key) { return {key, false}; }
  // The pad helpers use id 7, so a test that adds or removes their pad has to use the same id.
  static PadEvent PadButtonDown(PadButton b) { return {PadEvent::Kind::ButtonDown, 7, b}; }
  static PadEvent Stick(PadAxis axis, float value) { return {PadEvent::Kind::Axis, 7, PadButton::A, axis, value}; }
};

struct SteerCase {
  const char* name;
  std::vector<InputEvent> events;
  Vector2 steer;
};

TEST_F(InputTest, KeysPadsAndStickMakeOneSteeringNeverLongerThanOne) {
  // Each axis of a diagonal of length one: the square root of 0.5, about 0.707.
  const float d = std::sqrt(0.5f);
  const PadEvent added{PadEvent::Kind::Added, 7};
  // The stick cases fit a dead zone of 0.25 with the rest stretched to the full range: (0.625 -
  // 0.25) / 0.75 = 0.5. That way steering starts from zero at the edge of the zone and still
  // reaches 1.
  const std::vector<SteerCase> cases{
      {"right arrow", {KeyEvent{Key::Right, true}}, {1, 0}},
      {"W is up", {KeyEvent{Key::W, true}}, {0, 1}},
      {"opposite keys cancel", {KeyEvent{Key::Left, true}, KeyEvent{Key::Right, true}}, {0, 0}},
      {"arrow and letter of one way are one way", {KeyEvent{Key::Left, true}, KeyEvent{Key::A, true}}, {-1, 0}},
      {"a diagonal is as long as a straight line", {KeyEvent{Key::Up, true}, KeyEvent{Key::D, true}}, {d, d}},
      {"released keys stop", {KeyEvent{Key::Up, true}, KeyEvent{Key::Up, false}}, {0, 0}},
      {"d-pad", {added, PadButtonDown(PadButton::DpadDown)}, {0, -1}},
      {"stick inside the dead zone", {added, Stick(PadAxis::LeftX, 0.2f)}, {0, 0}},
      {"stick half way past the dead zone", {added, Stick(PadAxis::LeftX, 0.625f)}, {0.5f, 0}},
      {"stick all the way", {added, Stick(PadAxis::LeftY, -1)}, {0, -1}},
      {"keys and stick together stay within one",
       {added, KeyEvent{Key::Right, true}, Stick(PadAxis::LeftX, 1)},
       {1, 0}},
  };
  for (const SteerCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Held keys and pads outlast a frame, so without this each case would steer with the keys of
    // the one before.
    Input::Reset();
    Frame(c.events);
    const Vector2 s = Input::steering();
    EXPECT_NEAR(s.x, c.steer.x, 1e-4f);
    EXPECT_NEAR(s.y, c.steer.y, 1e-4f);
    EXPECT_LE(s.Length(), 1.0f + 1e-5f);
  }
}

struct NavCase {
  const char* name;
  std::vector<InputEvent> events;
  // Compared as a whole, so order and repeats matter, and an empty list means that no command may
  // appear.
  std::vector<NavCommand> commands;
};

TEST_F(InputTest, KeysAndPadButtonsBecomeTheScreensCommandsInOrder) {
  using N = NavCommand;
  // In a key event the third value marks an auto-repeat. Repeats are passed on for moving through
  // a screen but dropped for full screen, which would otherwise flip back and forth while F11 is
  // held.
  const std::vector<NavCase> cases{
      {"Tab and Shift+Tab", {Press(Key::Tab), Press(Key::Tab, kModShift)}, {N::Next, N::Previous}},
      {"arrows move, letters only steer", {Press(Key::Down), Press(Key::S), Press(Key::Left)}, {N::Down, N::Left}},
      {"Enter and Space press", {Press(Key::Enter), Press(Key::Space)}, {N::Submit, N::Submit}},
      {"Alt+Enter and F11 switch full screen",
       {Press(Key::Enter, kModAlt), Press(Key::F11)},
       {N::ToggleFullscreen, N::ToggleFullscreen}},
      {"a held arrow repeats, a held F11 does not",
       {Press(Key::Up), KeyEvent{Key::Up, true, true}, Press(Key::F11), KeyEvent{Key::F11, true, true}},
       {N::Up, N::Up, N::ToggleFullscreen}},
      {"Escape is back", {Press(Key::Escape), Release(Key::Escape)}, {N::Back}},
      {"pad A, B and Back",
       {PadButtonDown(PadButton::A), PadButtonDown(PadButton::B), PadButtonDown(PadButton::Back)},
       {N::Submit, N::Back, N::Back}},
      {"pad d-pad", {PadButtonDown(PadButton::DpadRight), PadButtonDown(PadButton::DpadUp)}, {N::Right, N::Up}},
      {"pad buttons without a meaning", {PadButtonDown(PadButton::X), PadButtonDown(PadButton::Start)}, {}},
  };
  for (const NavCase& c : cases) {
    SCOPED_TRACE(c.name);
    // There is no reset between cases: commands come from the events of the frame, so Enter still
    // held from one case gives a new command when pressed in the next.
    Frame(c.events);
    EXPECT_EQ(Input::navigation(), c.commands);
  }
  Input::BeginFrame();
  EXPECT_TRUE(Input::navigation().empty()) << "commands last one frame";
}

TEST_F(InputTest, KeyPressesCountOnceWhileHoldingLasts) {
  Frame({Press(Key::Space)});
  EXPECT_TRUE(Input::GetKeyDown(Key::Space));
  // The key is still down, but the event is flagged as a repeat.
  Frame({KeyEvent{Key::Space, true, true}});
  EXPECT_FALSE(Input::GetKeyDown(Key::Space)) << "an auto-repeat is no new press";
  EXPECT_TRUE(Input::GetKey(Key::Space));
  Frame({Release(Key::Space)});
  EXPECT_FALSE(Input::GetKey(Key::Space));
}

TEST_F(InputTest, LeavingTheForegroundLetsGoOfKeysAndPadsAndReportsOnce) {
  Frame({PadEvent{PadEvent::Kind::Added, 7}, Press(Key::Right), PadButtonDown(PadButton::DpadUp)});
  // Makes sure there is steering to let go of, or the zero below would prove nothing.
  ASSERT_NE(Input::steering().x, 0);
  Frame({FocusEvent{false}});
  EXPECT_FALSE(Input::inForeground());
  EXPECT_TRUE(Input::focusLost());
  EXPECT_EQ(Input::steering().Length(), 0) << "keys let go in another window must not stay held";
  EXPECT_EQ(Input::padCount(), 1) << "the pad stays connected";
  // focusLost reports the change and inForeground the state, so a second loss leaves the first one
  // false.
  Frame({FocusEvent{false}});
  EXPECT_FALSE(Input::focusLost()) << "losing what is already lost is no change";
  Frame({FocusEvent{true}});
  EXPECT_TRUE(Input::focusGained());
  EXPECT_TRUE(Input::inForeground());
  // An empty frame ends the one-frame report of the gain.
  Input::BeginFrame();
  EXPECT_FALSE(Input::focusGained());
}

TEST_F(InputTest, ThePressThatBringsTheWindowBackIsSwallowedButNotTheNextOne) {
  Frame({FocusEvent{false}});
  // Both events arrive in one frame, as with a click on a window in the background: focus first,
  // then the press.
  Frame({FocusEvent{true}, PointerEvent{PointerEventType::Down, {10, 10}}});
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  Frame({PointerEvent{PointerEventType::Up, {10, 10}}});
  EXPECT_FALSE(Input::GetMouseButtonUp(0)) << "its release is no tap either";
  // The swallowing covers one press and its release, so this new press counts.
  Frame({PointerEvent{PointerEventType::Down, {20, 20}}});
  EXPECT_TRUE(Input::GetMouseButtonDown(0));

  // Coming back without a press leaves the next frame's press alone.
  Input::Reset();
  Frame({FocusEvent{false}});
  Frame({FocusEvent{true}});
  Frame({PointerEvent{PointerEventType::Down, {5, 5}}});
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST_F(InputTest, PadsComeAndGoAndTakeTheirButtonsWithThem) {
  // Pads 1 and 2 are announced, while the button comes from id 7, which makes three.
  Frame({PadEvent{PadEvent::Kind::Added, 1}, PadEvent{PadEvent::Kind::Added, 2}, PadButtonDown(PadButton::A)});
  EXPECT_EQ(Input::padCount(), 3) << "a button of an unannounced pad makes it known";
  // Pad 7 goes without a release of its button, so removing it has to clear the held A. Pads 1 and
  // 2 remain.
  Frame({PadEvent{PadEvent::Kind::Removed, 7}});
  EXPECT_FALSE(Input::GetPadButton(PadButton::A));
  EXPECT_EQ(Input::padCount(), 2);
}

TEST_F(InputTest, AnObserverSeesEveryEventInTheOrderTheFrameAppliesIt) {
  std::vector<size_t> kinds;
  // Records which alternative of the event variant arrived: 0 for pointer, 1 for key, 2 for pad
  // and 3 for focus.
  Input::SetObserver([&](const InputEvent& e) { kinds.push_back(e.index()); });
  Frame(
      {FocusEvent{false}, Press(Key::Tab), PointerEvent{PointerEventType::Down, {1, 1}}, PadButtonDown(PadButton::A)});
  // Taken out before the next frame, whose Tab must not be recorded; the callback also refers to a
  // local vector.
  Input::SetObserver(nullptr);
  Frame({Press(Key::Tab)});
  EXPECT_EQ(kinds, (std::vector<size_t>{3, 1, 0, 2}));
}

TEST_F(InputTest, AFrameFilterReplacesWhatTheFrameAppliesUntilReset) {
  // As a replay does: whatever arrived gives way to the recorded events.
  Input::SetFrameFilter([](std::vector<InputEvent>& events) {
    // Assigning to the list in place discards what was injected, so neither the Tab nor the loss
    // of focus takes effect.
    events = {PointerEvent{PointerEventType::Down, {7, 8}}, Press(Key::Escape)};
  });
  Frame({Press(Key::Tab), FocusEvent{false}});
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition().x, 7);
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
  EXPECT_FALSE(Input::GetKeyDown(Key::Tab));
  EXPECT_TRUE(Input::inForeground());

  // Reset also removes the filter; otherwise this Tab would be replaced by the recorded events
  // again.
  Input::Reset();
  Frame({Press(Key::Tab)});
  EXPECT_TRUE(Input::GetKeyDown(Key::Tab));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST_F(InputTest, RumblesReachTheSinkClampedAndAreCountedWithoutOne) {
  std::vector<std::pair<float, float>> played;
  // The sink gets the strength after clamping, so 1.7 arrives as 1, while the duration passes
  // unchanged.
  Input::SetRumbleSink([&](float strength, float seconds) { played.emplace_back(strength, seconds); });
  Input::Rumble(1.7f, 0.25f);
  // The second rumble has no sink to play it but is still counted, hence two counted and one
  // played.
  Input::SetRumbleSink(nullptr);
  Input::Rumble(0.5f, 0.1f);
  EXPECT_EQ(Input::rumbleCount(), 2);
  ASSERT_EQ(played.size(), 1u);
  EXPECT_FLOAT_EQ(played[0].first, 1.0f);
  EXPECT_FLOAT_EQ(played[0].second, 0.25f);
}

}  // namespace
