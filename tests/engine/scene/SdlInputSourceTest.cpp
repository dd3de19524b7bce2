/*
 * Checks how SDL events turn into the state that Input reports, for pads, window focus, app
 * background and keys. Events come either from SDL's queue through Pump or straight into Handle,
 * and they show in Input only after Input::BeginFrame. SDL's event subsystem has to be up before
 * the source is made and stay up until the source is gone.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/SdlInputSource.h"

using namespace engine;

namespace {

// SDL's own virtual pad stands in for a real one plugged in while the game runs.
class SdlInputSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    source = std::make_unique<SdlInputSource>(SdlInputSource::Options{true, true});
  }
  void TearDown() override {
    // Runs after a skipped or failed test as well, so it detaches only a pad that is still
    // attached. The source is released before SDL's subsystem goes down.
    if (device >= 0) SDL_JoystickDetachVirtual(device);
    source.reset();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    Input::Reset();
  }
  // One frame: SDL's events through the source, then Input's frame.
  void Pump() {
    // Reads the virtual controls first, so that their changes are in the queue when it is drained
    // below.
    SDL_GameControllerUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) source->Handle(e, false);
    Input::BeginFrame();
  }
  bool AttachPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // With the game controller type and SDL's full set of axes and buttons, the device can be
    // opened as a controller, not just as a plain joystick.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    device = SDL_JoystickAttachVirtualEx(&desc);
    if (device < 0) return false;
    joystick = SDL_JoystickOpen(device);  // to move its controls
    return joystick != nullptr;
  }

  std::unique_ptr<SdlInputSource> source;
  // The device index that attaching returned, or -1 for none; it is set even if opening the
  // joystick then fails, so TearDown still detaches it.
  int device = -1;
  SDL_Joystick* joystick = nullptr;
};

TEST_F(SdlInputSourceTest, APadPluggedInMidGameSteersAndPressesAtOnceAndLeavesCleanly) {
  Pump();
  ASSERT_EQ(Input::padCount(), 0);
  if (!AttachPad()) GTEST_SKIP() << "no virtual pads here: " << SDL_GetError();
  Pump();
  ASSERT_EQ(source->openPads(), 1);
  EXPECT_EQ(Input::padCount(), 1);

  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed up
  Pump();
  // Exactly one command: the stick pushed up in the same frame steers but adds none.
  EXPECT_EQ(Input::navigation(), std::vector<NavCommand>{NavCommand::Submit});
  // SDL's vertical axis is negative upwards, while steering has up as +1, so the sign is turned.
  EXPECT_NEAR(Input::steering().y, 1, 1e-3f);

  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 0);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, 1);
  Pump();
  EXPECT_EQ(Input::navigation(), std::vector<NavCommand>{NavCommand::Back});

  SDL_JoystickClose(joystick);
  // Both members are reset so that TearDown does not detach the pad again.
  joystick = nullptr;
  SDL_JoystickDetachVirtual(device);
  device = -1;
  Pump();
  EXPECT_EQ(source->openPads(), 0);
  EXPECT_EQ(Input::padCount(), 0);
  // The stick was never let go, so its last value of 1 must be dropped with the pad.
  EXPECT_EQ(Input::steering().Length(), 0) << "an unplugged pad steers no more";
}

TEST_F(SdlInputSourceTest, TheWindowGoingAndComingAndThePhonesBackgroundReachInput) {
  const auto push = [](Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event e{};
    e.type = type;
    e.window.event = windowEvent;
    SDL_PushEvent(&e);
  };
  struct Case {
    Uint32 type;
    Uint8 windowEvent;
    bool foreground;
  };
  // The expected states alternate, so each event has to change the state and none can pass on what
  // the one before it left.
  for (const Case& c :
       {Case{SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, false},
        Case{SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, true},
        Case{SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, false}, Case{SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, true},
        Case{SDL_APP_WILLENTERBACKGROUND, 0, false}, Case{SDL_APP_DIDENTERFOREGROUND, 0, true}}) {
    push(c.type, c.windowEvent);
    Pump();
    EXPECT_EQ(Input::inForeground(), c.foreground) << c.type << "/" << int(c.windowEvent);
  }
}

TEST_F(SdlInputSourceTest, KeysTheConsoleTakesAreNotPressedButTheirReleaseStillArrives) {
  SDL_Event down{};
  down.type = SDL_KEYDOWN;
  down.key.keysym.sym = SDLK_RIGHT;
  down.key.keysym.scancode = SDL_SCANCODE_RIGHT;
  source->Handle(down, false);
  Input::BeginFrame();
  ASSERT_TRUE(Input::GetKey(Key::Right));
  SDL_Event up = down;
  up.type = SDL_KEYUP;
  // The second argument says that the console takes the key. The release must get through even so,
  // or Right would stay held after the console opens.
  source->Handle(up, true);
  SDL_Event enter = down;
  enter.key.keysym.sym = SDLK_RETURN;
  enter.key.keysym.scancode = SDL_SCANCODE_RETURN;
  source->Handle(enter, true);
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKey(Key::Right));
  EXPECT_TRUE(Input::navigation().empty());
}

}  // namespace
