// The recording file: what the writer's lines read back as, and the one-line reasons a
// reader gives for a file it will not replay.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/Recording.h"
#include "support/TempFolder.h"

namespace {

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
  const std::string text = Header() + "\n" + Recording::DigestLine(0, 0xfedcba9876543210ull) + "\n" +
                           Recording::StepLine(1, dt) + "\n" + Recording::PointerLine(7, down) + "\n" +
                           Recording::ScreenLine(7, 600, 1000) + "\n" + Recording::PointerLine(7, up) + "\n" +
                           Recording::CommandLine(8, "say \"hi\"\tthere") + "\n" + Recording::EndLine(9, 1) + "\n";
  const Recording r = Recording::Read(Write(folder, text));

  EXPECT_EQ(r.header.seed, 42u);
  EXPECT_EQ(r.header.content, "0123456789abcdef");
  EXPECT_EQ(r.header.settings, "fedcba9876543210");
  EXPECT_EQ(r.header.screenWidth, 540);
  EXPECT_EQ(r.header.ads, "noop");
  EXPECT_EQ(r.header.prefs, R"({"LanguageCache":"thai","MaxMissionId":2})");
  ASSERT_TRUE(r.frames.at(1).dt);
  EXPECT_EQ(*r.frames.at(1).dt, dt);
  const auto& events = r.frames.at(7).pointer;
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].type, engine::PointerEventType::Down);
  EXPECT_EQ(events[0].position.x, down.position.x);
  EXPECT_EQ(events[0].position.y, down.position.y);
  EXPECT_EQ(events[1].type, engine::PointerEventType::Up);
  EXPECT_EQ(events[1].position.x, up.position.x);
  EXPECT_EQ(r.frames.at(7).screen, (std::pair{600, 1000}));
  EXPECT_EQ(r.frames.at(8).commands, std::vector<std::string>{"say \"hi\"\tthere"});
  EXPECT_EQ(r.digests.at(0), 0xfedcba9876543210ull);
  EXPECT_EQ(r.endFrame, 9);
  EXPECT_EQ(r.LastFrame(), 9);
}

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
    FAIL() << "read without complaint";
  } catch (const std::runtime_error& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find(GetParam().reason), std::string::npos) << what;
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
    {"KeyInput", Header() + "\n[5, \"key\", \"Escape\", true]\n", "line 2: \"key\" input is not replayed"},
    {"FocusInput", Header() + "\n[5, \"focus\", false]\n", "line 2: \"focus\" input is not replayed"},
    {"ShortPointer", Header() + "\n[5, \"down\", 1]\n", "line 2: \"down\" has the wrong number of values"},
    {"BadDigest", Header() + "\n[30, \"hash\", \"xyz\"]\n", "line 2: a digest is 16 hex digits"},
    {"AfterTheEnd", Header() + "\n[9, \"end\", \"0000000000000001\"]\n[9, \"move\", 1, 1]\n",
     "line 3: nothing may follow the end"},
    {"Empty", "", "is empty"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RecordingRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
