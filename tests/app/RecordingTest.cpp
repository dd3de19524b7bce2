// The recording file: what the writer's lines read back as, and the one-line reasons a
// reader gives for a file it will not replay.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <variant>

#include "app/InputRecorder.h"
#include "app/Recording.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "support/TempFolder.h"

namespace {

// A complete first line for a recording, without its newline, so callers add one before the lines
// that follow. The settings are JSON text with spaces; they come back compact, which is why the
// round trip expects them without spaces.
std::string Header() {
  RecordingHeader header;
  header.content = "0123456789abcdef";
  header.settings = "fedcba9876543210";
  header.seed = 42;
  header.screenWidth = 540;
  header.screenHeight = 960;
  header.ads = "noop";
  header.prefs = R"({"LanguageCache": "thai", "MaxMissionId": 2})";
  return Recording::HeaderLine(header);
}

// Binary mode keeps the bytes as given, and the unnamed stream is closed at the end of the
// statement, before any reader opens the file.
std::filesystem::path Write(const TempFolder& folder, const std::string& text) {
  const auto path = folder.Path() / "r.gg";
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

TEST(RecordingTest, WhatIsWrittenReadsBackExactly) {
  TempFolder folder;
  // Values that have no short decimal form: a replay must step and point with the same floats.
  const float dt = 1.0f / 60 + 1e-7f;
  const engine::PointerEvent down{engine::PointerEventType::Down, {0.1f, 799.99f}};
  const engine::PointerEvent up{engine::PointerEventType::Up, {1.0f / 3, 2.0f / 3}};
  const engine::KeyEvent key{engine::Key::Tab, true, true, engine::kModShift | engine::kModCtrl};
  const engine::PadEvent stick{engine::PadEvent::Kind::Axis, 3, engine::PadButton::A, engine::PadAxis::LeftY, -0.7f};
  const engine::PadEvent button{engine::PadEvent::Kind::ButtonUp, 3, engine::PadButton::DpadRight};
  const engine::PadEvent removed{engine::PadEvent::Kind::Removed, 3};
  // One line of nearly every kind, in frame order: a digest at frame 0, a step length at 1,
  // pointer and key input at 7, focus, pad and a command at 8, and the end at 9. The screen line
  // sits between two inputs of frame 7 on purpose.
  const std::string text = Header() + "\n" + Recording::DigestLine(0, 0xfedcba9876543210ull) + "\n" +
                           Recording::StepLine(1, dt) + "\n" + Recording::InputLine(7, down) + "\n" +
                           Recording::ScreenLine(7, 600, 1000) + "\n" + Recording::InputLine(7, up) + "\n" +
                           Recording::InputLine(7, key) + "\n" + Recording::InputLine(8, engine::FocusEvent{false}) +
                           "\n" + Recording::InputLine(8, stick) + "\n" + Recording::InputLine(8, button) + "\n" +
                           Recording::InputLine(8, removed) + "\n" + Recording::CommandLine(8, "say \"hi\"\tthere") +
                           "\n" + Recording::EndLine(9, 1) + "\n";
  const Recording r = Recording::Read(Write(folder, text));

  EXPECT_EQ(r.header.seed, 42u);
  EXPECT_EQ(r.header.content, "0123456789abcdef");
  EXPECT_EQ(r.header.settings, "fedcba9876543210");
  EXPECT_EQ(r.header.screenWidth, 540);
  EXPECT_EQ(r.header.ads, "noop");
  EXPECT_EQ(r.header.prefs, R"({"LanguageCache":"thai","MaxMissionId":2})");
  // The step length is present only for frames that have a step line, so it is tested before it is
  // read. A frame that is missing altogether makes at() throw, which fails the test.
  ASSERT_TRUE(r.frames.at(1).dt);
  EXPECT_EQ(*r.frames.at(1).dt, dt);
  const auto& events = r.frames.at(7).input;
  // The screen line between them does not split the list: all three inputs of frame 7 stay
  // together in the order written.
  ASSERT_EQ(events.size(), 3u);
  const auto& first = std::get<engine::PointerEvent>(events[0]);
  EXPECT_EQ(first.type, engine::PointerEventType::Down);
  // Compared with exact equality and not a tolerance, because the smallest difference in a float
  // could lead a replay to another state.
  EXPECT_EQ(first.position.x, down.position.x);
  EXPECT_EQ(first.position.y, down.position.y);
  const auto& second = std::get<engine::PointerEvent>(events[1]);
  EXPECT_EQ(second.type, engine::PointerEventType::Up);
  EXPECT_EQ(second.position.x, up.position.x);
  const auto& third = std::get<engine::KeyEvent>(events[2]);
  EXPECT_EQ(third.key, engine::Key::Tab);
  EXPECT_TRUE(third.down);
  EXPECT_TRUE(third.repeat);
  EXPECT_EQ(third.modifiers, key.modifiers);
  const auto& later = r.frames.at(8).input;
  ASSERT_EQ(later.size(), 4u);
  EXPECT_FALSE(std::get<engine::FocusEvent>(later[0]).foreground);
  const auto& axis = std::get<engine::PadEvent>(later[1]);
  EXPECT_EQ(axis.kind, engine::PadEvent::Kind::Axis);
  EXPECT_EQ(axis.pad, 3);
  EXPECT_EQ(axis.axis, engine::PadAxis::LeftY);
  EXPECT_EQ(axis.value, stick.value);
  const auto& released = std::get<engine::PadEvent>(later[2]);
  EXPECT_EQ(released.kind, engine::PadEvent::Kind::ButtonUp);
  EXPECT_EQ(released.button, engine::PadButton::DpadRight);
  EXPECT_EQ(std::get<engine::PadEvent>(later[3]).kind, engine::PadEvent::Kind::Removed);
  EXPECT_EQ(r.frames.at(7).screen, (std::pair{600, 1000}));
  // The quotes and the tab have to survive being escaped into the line and read back.
  EXPECT_EQ(r.frames.at(8).commands, std::vector<std::string>{"say \"hi\"\tthere"});
  EXPECT_EQ(r.digests.at(0), 0xfedcba9876543210ull);
  EXPECT_EQ(r.endFrame, 9);
  // No input is recorded at frame 9; the end line alone sets the last frame.
  EXPECT_EQ(r.LastFrame(), 9);
}

// The recorder sits where the frame applies its input: every kind is kept, in order, with the
// frame that applied it, which is the frame a replay hands it to; steps that ran no frame (the
// game in the background) keep theirs as batches of their own.
TEST(InputRecorderTest, KeepsEveryKindOfInputWithTheFrameThatAppliedIt) {
  TempFolder folder;
  const auto path = folder.Path() / "r.gg";
  engine::Engine engine;
  {
    // The digest function returns 7 every time, so an end digest of 7 shows that its result
    // reached the end line.
    InputRecorder recorder(path.string(), RecordingHeader{}, [] { return uint64_t{7}; });
    // Uses up frame 0 without input, so what is injected next is applied by frame 1.
    engine.Step();
    // The loss of focus comes first, yet the key, pad and pointer events after it still belong to
    // frame 1: the game goes to the background only after that frame.
    engine::Input::InjectFocus(false);
    engine::Input::InjectKey(engine::Key::Escape, true, engine::kModAlt);
    engine::Input::Inject(engine::PadEvent{engine::PadEvent::Kind::Added, 2});
    engine::Input::InjectDown({10, 20});
    engine.Step();
    engine.Step();
    engine.Step();  // in the background: no frame, nothing to keep
    engine::Input::InjectMove({5, 5});
    engine.Step();  // nor here, but what arrived is kept for this step
    engine::Input::InjectFocus(true);
    engine::Input::InjectKey(engine::Key::Escape, false);
    engine.Step();
    // Finish has to come before the file is read, since the end frame and end digest checked below
    // come from its end line.
    EXPECT_TRUE(recorder.Finish());
  }
  const Recording r = Recording::Read(path);
  ASSERT_EQ(r.frames.at(1).input.size(), 4u);
  EXPECT_FALSE(std::get<engine::FocusEvent>(r.frames.at(1).input[0]).foreground);
  EXPECT_EQ(std::get<engine::KeyEvent>(r.frames.at(1).input[1]).modifiers, engine::kModAlt);
  EXPECT_EQ(std::get<engine::PadEvent>(r.frames.at(1).input[2]).pad, 2);
  EXPECT_EQ(std::get<engine::PointerEvent>(r.frames.at(1).input[3]).position.y, 20);
  // While the game is in the background the frame number stays at 2, so everything the following
  // steps receive is filed under that frame.
  const RecordedFrame& background = r.frames.at(2);
  // The first step at frame 2 had no input, so this list is empty; what arrived in further steps
  // of the same frame goes to the batches in "later".
  EXPECT_TRUE(background.input.empty());
  // Steps without input add no batch. The first batch is the pointer move, the second the return
  // of focus together with the key release.
  ASSERT_EQ(background.later.size(), 2u);
  ASSERT_EQ(background.later[0].size(), 1u);
  EXPECT_EQ(std::get<engine::PointerEvent>(background.later[0][0]).position.x, 5);
  ASSERT_EQ(background.later[1].size(), 2u);
  EXPECT_TRUE(std::get<engine::FocusEvent>(background.later[1][0]).foreground);
  EXPECT_FALSE(std::get<engine::KeyEvent>(background.later[1][1]).down);
  // Frames 0, 1 and 2 have run, so the end is 3, although the engine was stepped six times.
  EXPECT_EQ(r.endFrame, 3);
  EXPECT_EQ(r.endDigest, 7u);
}

// One file the reader must refuse. The name becomes part of the test's name, so it has to be
// unique and made of letters, digits or underscores; the reason needs to be only a part of the
// message.
struct Refused {
  const char* name;
  std::string text;
  const char* reason;
};

class RecordingRefused : public ::testing::TestWithParam<Refused> {};

TEST_P(RecordingRefused, WithOneLineNamingTheLine) {
  TempFolder folder;
  const auto path = Write(folder, GetParam().text);
  try {
    Recording::Read(path);
    // Reached only when Read returns normally. An exception of another type is not caught below
    // and is reported by the test framework as a failure.
    FAIL() << "read without complaint";
  } catch (const std::runtime_error& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find(GetParam().reason), std::string::npos) << what;
    // The message is meant to be shown as a single line, so it must hold no line break, not even
    // one carried over from the file's text.
    EXPECT_EQ(what.find('\n'), std::string::npos) << what;
  }
}

const Refused kRefused[] = {
    {"NotARecording", "{\"frame\": 1}\n", "r.gg line 1: not a Gobble Galaxy recording"},
    {"NotJson", "PNG\x89\n", "line 1: not a Gobble Galaxy recording"},
    {"LaterFormat", "{\"recording\": 2}\n", "line 1: a format 2 recording; this gobble reads format 1"},
    {"NoSeed", "{\"recording\": 1, \"content\": \"a\", \"settings\": \"b\", \"fps\": 30, \"screen\": [1, 1]}\n",
     "line 1: header:"},
    {"FramesGoBack", Header() + "\n[5, \"move\", 1, 2]\n[4, \"move\", 1, 2]\n", "line 3: frames go forward"},
    {"UnknownKind", Header() + "\n[5, \"touch\", 1, 2]\n", "line 2: \"touch\" is not a kind of line this gobble knows"},
    {"UnknownKey", Header() + "\n[5, \"key\", \"F12\", true, false, 0]\n", "line 2: not a key: \"F12\""},
    {"ShortKey", Header() + "\n[5, \"key\", \"Escape\", true]\n", "line 2: \"key\" has the wrong number of values"},
    {"KeyModifiers", Header() + "\n[5, \"key\", \"Tab\", true, false, 9]\n", "line 2: key modifiers are 0 to 7"},
    {"FocusNotBool", Header() + "\n[5, \"focus\", 0]\n", "line 2: true or false was expected"},
    {"PadButton", Header() + "\n[5, \"pad\", \"button\", 0, \"Z\", true]\n", "line 2: not a pad button: \"Z\""},
    {"PadKind", Header() + "\n[5, \"pad\", \"shake\", 0]\n", "line 2: a pad event is added, removed, button or axis"},
    {"ShortPointer", Header() + "\n[5, \"down\", 1]\n", "line 2: \"down\" has the wrong number of values"},
    {"BadDigest", Header() + "\n[30, \"hash\", \"xyz\"]\n", "line 2: a digest is 16 hex digits"},
    {"AfterTheEnd", Header() + "\n[9, \"end\", \"0000000000000001\"]\n[9, \"move\", 1, 1]\n",
     "line 3: nothing may follow the end"},
    {"Empty", "", "is empty"},
};

// Names each case by its own name instead of its index, so a failing entry can be found in the
// table directly.
INSTANTIATE_TEST_SUITE_P(Cases, RecordingRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
