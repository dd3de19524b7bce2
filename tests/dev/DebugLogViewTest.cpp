/*
 * Checks the in-game log console, first as a message store and then as a drawn panel. Messages
 * arrive from the engine's log or by direct call, from more than one thread, and a limited number
 * of them is kept and filtered by kind when read. The console also passes typed command lines to
 * its subscribers. The panel tests run the GUI without a window: they set pointer and character
 * input and then advance frames, since input takes effect when a frame is drawn.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include <cctype>
#include <string>
#include <thread>
#include <vector>

#include "DevTestSupport.h"
#include "dev/DebugLogView.h"
#include "engine/Engine.h"
#include "engine/gui/ImGuiLayer.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace {

class DebugLogViewTest : public ::testing::Test {
 protected:
  // The screen size is set before the console is created. Output to stderr is switched off, so the
  // messages written on purpose do not mix with the test report.
  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    engine::Canvas::SetScreenSize(450, 800);
    console = DebugLogView::Initialize(true);
  }
  void TearDown() override {
    // The show flag is static and would stay off for later tests if the one that hides the console
    // did not have it restored.
    DebugLogView::ShowLog(true);
    engine::Log::SetStderrEnabled(true);
  }

  std::vector<std::string> Texts(const std::vector<LogInfo>& infos) const {
    std::vector<std::string> texts;
    for (const LogInfo& info : infos) texts.push_back(info.logString);
    return texts;
  }

  // As a member, the engine lives as long as one test, so tests start with a new one. The console
  // pointer below does not own what it points to.
  engine::Engine engine;
  DebugLogView* console = nullptr;
};

TEST_F(DebugLogViewTest, InitializeMakesOneConsoleAtEngineLogger) {
  ASSERT_NE(console, nullptr);
  EXPECT_EQ(engine::GameObject::Find(DebugLogView::kLoggerPath)->GetComponent<DebugLogView>(), console);
  EXPECT_EQ(DebugLogView::Instance(), console);
  // The second call returns the existing console, but it still applies its argument, and that is
  // why logging is off afterwards.
  EXPECT_EQ(DebugLogView::Initialize(false), console);
  EXPECT_FALSE(console->IsShowLog);
  EXPECT_FALSE(DebugLogView::ShowLog());
}

TEST_F(DebugLogViewTest, KeepsTheLastFiftyMessagesFromEveryThread) {
  auto writer = [](const std::string& who) {
    for (int i = 0; i < 30; ++i) {
      const std::string text = who + " " + std::to_string(i);
      if (i % 3 == 0) {
        engine::Log::Warning(text);
      } else {
        engine::Log::Info(text);
      }
    }
  };
  // Both threads write 30 messages, 60 in all, so 10 have to be dropped while the two are writing
  // at once.
  std::thread other(writer, "worker");
  writer("main");
  // The thread has to be finished before the messages are read, or the counts below would depend
  // on timing.
  other.join();

  const std::vector<LogInfo> kept = console->Messages();
  ASSERT_EQ(kept.size(), 50u);
  // Each thread's own messages stay in order, and the newest of both are kept.
  for (const std::string who : {"main", "worker"}) {
    int last = -1;
    for (const LogInfo& info : kept) {
      if (info.logString.rfind(who + " ", 0) != 0) continue;
      const int n = std::stoi(info.logString.substr(who.size() + 1));
      EXPECT_GT(n, last) << info.logString;
      last = n;
    }
    // The newest message of both threads must survive in any interleaving: even if one thread
    // finishes first, the other adds at most 30 messages after it, and 50 are kept.
    EXPECT_EQ(last, 29) << who;
  }

  // With Warn off the warnings are hidden, still kept and still counted.
  console->toggle_warn = false;
  // The filter works on reading and removes nothing, so the visible messages and the hidden
  // warnings add up to the 50 kept ones.
  const std::vector<LogInfo> visible = console->VisibleMessages();
  for (const LogInfo& info : visible) EXPECT_EQ(info.logType, LogType::Log);
  int warnings = 0;
  for (const LogInfo& info : kept) warnings += info.logType == LogType::Warning;
  EXPECT_GT(warnings, 0);
  EXPECT_EQ(visible.size() + static_cast<size_t>(warnings), 50u);
}

TEST_F(DebugLogViewTest, TheFiftyFirstEvictsTheFirst) {
  for (int i = 1; i <= 51; ++i) console->HandleLog("m" + std::to_string(i), "", LogType::Log);
  const std::vector<std::string> texts = Texts(console->Messages());
  ASSERT_EQ(texts.size(), 50u);
  // The messages are numbered from 1, so with 51 written and 50 kept the oldest one left is m2.
  EXPECT_EQ(texts.front(), "m2");
  EXPECT_EQ(texts.back(), "m51");
}

TEST_F(DebugLogViewTest, FiltersByKind) {
  console->HandleLog("log", "", LogType::Log);
  console->HandleLog("warning", "", LogType::Warning);
  console->HandleLog("error", "", LogType::Error);
  console->HandleLog("exception", "at Main()", LogType::Exception);
  console->HandleLog("assert", "", LogType::Assert);
  console->toggle_info = console->toggle_warn = console->toggle_error = console->toggle_exception = false;
  // An assert has none of the four switches, so it stays visible when all of them are off.
  EXPECT_EQ(Texts(console->VisibleMessages()), std::vector<std::string>{"assert"});
  // The error was stored while its switch was in its initial state and shows again as soon as the
  // switch is back on, in its original place.
  console->toggle_error = true;
  EXPECT_EQ(Texts(console->VisibleMessages()), (std::vector<std::string>{"error", "assert"}));
}

TEST_F(DebugLogViewTest, AnExceptionCarriesItsTimeAndStackTrace) {
  console->HandleLog("boom", "at Fire()", LogType::Exception);
  // For an exception, the time and the stack trace become part of the stored text itself.
  const std::string text = console->Messages().back().logString;
  // "[hh:mm:ss]boom", a line break, the stack trace.
  ASSERT_EQ(text.size(), 10 + std::string("boom\nat Fire()").size()) << text;
  EXPECT_EQ(text[0], '[');
  EXPECT_EQ(text[9], ']');
  // These are the digit positions of the time. The cast is needed because isdigit is undefined for
  // negative char values.
  for (int i : {1, 2, 4, 5, 7, 8}) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(text[i]))) << text;
  EXPECT_EQ(text[3], ':');
  EXPECT_EQ(text[6], ':');
  EXPECT_EQ(text.substr(10), "boom\nat Fire()");
}

TEST_F(DebugLogViewTest, NothingIsCapturedWhileHidden) {
  // While hidden, the console ignores the engine's log and direct calls alike. What was missed is
  // not filled in when it is shown again.
  DebugLogView::ShowLog(false);
  engine::Log::Info("unseen");
  console->HandleLog("unseen too", "", LogType::Error);
  DebugLogView::ShowLog(true);
  engine::Log::Info("seen");
  EXPECT_EQ(Texts(console->Messages()), std::vector<std::string>{"seen"});
}

TEST_F(DebugLogViewTest, EngineLevelsMapToConsoleKinds) {
  engine::Log::Info("i");
  engine::Log::Warning("w");
  engine::Log::Error("e");
  std::vector<LogType> kinds;
  for (const LogInfo& info : console->Messages()) kinds.push_back(info.logType);
  EXPECT_EQ(kinds, (std::vector<LogType>{LogType::Log, LogType::Warning, LogType::Error}));
}

TEST_F(DebugLogViewTest, ACommandWithoutSubscribersIsIgnoredAndAFailingOneIsLogged) {
  // Calling with no subscriber has to be harmless, so there is nothing to check but that it
  // returns.
  DebugLogView::CallCommandCallback("nobody listens");
  std::vector<std::string> seen;
  // The failing subscriber is added first, so the test also shows that its exception does not keep
  // the line from the next one.
  const int failing = DebugLogView::AddGmCommandReceived([](const std::string&) { throw std::runtime_error("bad"); });
  const int recording = DebugLogView::AddGmCommandReceived([&](const std::string& line) { seen.push_back(line); });
  DebugLogView::CallCommandCallback("level 3");
  DebugLogView::RemoveGmCommandReceived(failing);
  DebugLogView::RemoveGmCommandReceived(recording);
  // Both subscribers are gone, so this line reaches neither, and the logged failure from before
  // remains the last message.
  DebugLogView::CallCommandCallback("level 4");
  EXPECT_EQ(seen, std::vector<std::string>{"level 3"});
  EXPECT_EQ(console->Messages().back().logString, "[DebugLogView] GM code failed: bad");
}

// The console drawn on a headless GUI, driven by pointer and typed characters.
class ConsoleGuiTest : public DebugLogViewTest {
 protected:
  void SetUp() override {
    // The base set-up creates the console, and the GUI layer is found on the console's own game
    // object, so it has to run first.
    DebugLogViewTest::SetUp();
    layer = console->gameObject().GetComponent<engine::ImGuiLayer>();
    ASSERT_NE(layer, nullptr);
    layer->SetHeadlessSize(450, 800);
    subscription = DebugLogView::AddGmCommandReceived([this](const std::string& line) { sent.push_back(line); });
    // The panel is opened and drawn once before a test starts, so that its position is known when
    // a click is computed from it.
    console->toggle_on = true;
    Frame();
  }
  void TearDown() override {
    // The subscriber list is static and the handler holds a pointer to this fixture, so it must be
    // removed before the fixture goes away.
    DebugLogView::RemoveGmCommandReceived(subscription);
    DebugLogViewTest::TearDown();
  }

  void Frame() { layer->Frame(1.0f / 30); }
  ImGuiIO& Io() {
    // ImGui works on one current context, so it is set before the input state is handed out.
    ImGui::SetCurrentContext(layer->context());
    return ImGui::GetIO();
  }
  // A press on one frame and the release on the next, at panel position (x, y) in reference pixels.
  void Click(float x, float y, bool release = true) {
    // The given position is in reference pixels, and multiplying by the scale turns it into window
    // pixels relative to the panel's corner.
    const float s = layer->scale();
    Io().MousePos = ImVec2(console->postion.x + x * s, console->postion.y + y * s);
    Io().MouseDown[0] = true;
    Frame();
    // Without a release the button stays down, and the caller has to let go of it later.
    if (!release) return;
    Io().MouseDown[0] = false;
    Frame();
  }
  // Send is hit at x 400 and the field at x 60, both at y 55. These numbers follow the layout of
  // the panel and have to move with it.
  void ClickSend() { Click(355 + 45, 40 + 15); }
  void ClickField() { Click(60, 40 + 15); }

  engine::ImGuiLayer* layer = nullptr;
  int subscription = 0;
  std::vector<std::string> sent;
};

TEST_F(ConsoleGuiTest, ThePanelFollowsTheWindowScale) {
  const float s = layer->scale();
  EXPECT_FLOAT_EQ(s, 450 / engine::ImGuiLayer::kReferenceWidth);
  EXPECT_FLOAT_EQ(console->postion.x, 10 * s);
  EXPECT_FLOAT_EQ(console->postion.width, 450 * s);
  EXPECT_FLOAT_EQ(console->postion.height, 800 - 40 * s);
  // The margin and the width are scaled alike, so the right edge has to stay inside the 450 pixels
  // of the window.
  EXPECT_LE(console->postion.x + console->postion.width, 450);
}

TEST_F(ConsoleGuiTest, SendOnThePlaceholderClearsItAndSendsNothing) {
  ASSERT_EQ(console->gmCode, "Enter GM Code");
  // The button is held here to look at the field between press and release: the placeholder is
  // already gone, and the release that follows sends nothing.
  Click(355 + 45, 40 + 15, false);
  EXPECT_EQ(console->gmCode, "");
  Io().MouseDown[0] = false;
  Frame();
  EXPECT_TRUE(sent.empty());
}

TEST_F(ConsoleGuiTest, ATypedCodeIsSentAndStaysInTheField) {
  // Clicking the field also has to clear the placeholder, or the typed text would not be the whole
  // content afterwards.
  ClickField();
  Io().AddInputCharactersUTF8("level 10");
  Frame();
  EXPECT_EQ(console->gmCode, "level 10");
  ClickSend();
  EXPECT_EQ(sent, std::vector<std::string>{"level 10"});
  // The code is kept after sending, so it can be sent again without typing.
  EXPECT_EQ(console->gmCode, "level 10");
}

TEST_F(ConsoleGuiTest, TheFieldTakesAtMostTwentyFiveCharacters) {
  ClickField();
  // The text is 36 characters long, so the last 11 have to be cut off.
  Io().AddInputCharactersUTF8("screenshot /tmp/a-long-path-name.png");
  Frame();
  Frame();
  EXPECT_EQ(console->gmCode, std::string("screenshot /tmp/a-long-path-name.png").substr(0, 25));
}

TEST_F(ConsoleGuiTest, ClosedPanelTakesNoPointer) {
  console->toggle_on = false;
  Frame();
  // This position lies inside the area of the open panel, so the closed one must let even a press
  // through.
  Click(200, 400);
  EXPECT_FALSE(layer->wantsPointer());
  console->toggle_on = true;
  Frame();
  // With the panel open, hovering is enough for it to claim the pointer. No press is needed.
  Io().MousePos = ImVec2(200, 400);
  Frame();
  EXPECT_TRUE(layer->wantsPointer());
}

TEST_F(ConsoleGuiTest, EveryKeptMessageIsMeasuredWhenDrawn) {
  // A line of 200 letters without a space cannot be broken between words, so it has to wrap inside
  // the word.
  for (int i = 0; i < 3; ++i) console->HandleLog(std::string(200, 'x'), "", LogType::Log);
  Frame();
  // The heights are filled in while drawing, so the messages are read after the frame.
  const std::vector<LogInfo> kept = console->Messages();
  ASSERT_EQ(kept.size(), 3u);
  // A long line wraps to several lines of the panel's width.
  EXPECT_GT(kept[0].height, 2 * ImGui::GetFontSize());
  // The content is taller than the three messages together, since it also includes some space
  // besides them.
  EXPECT_GT(console->contentHeight, 3 * kept[0].height);
}

}  // namespace

namespace {

// A closed console does not make the font learn new ideographs (a rebuild, a stalled
// frame); opening it teaches the font those of the lines it shows.
TEST_F(ConsoleGuiTest, TheFontLearnsTheIdeographsOfLinesOnlyWhileThePanelIsOpen) {
  ImFont* font = layer->font();
  ASSERT_NE(font, nullptr);
  // This common character serves as a probe: if the font lacks it, no Chinese font is installed
  // and the test would prove nothing.
  if (!font->FindGlyphNoFallback(0x4E2D)) GTEST_SKIP() << "no Chinese font installed";
  // If the font already had this character at the start, the check after opening would pass
  // without anything being learned.
  ASSERT_EQ(font->FindGlyphNoFallback(0x566C), nullptr) << "U+566C is outside the set the font starts with";
  console->toggle_on = false;
  // The second character of this line is U+566C, the one looked up before and after opening.
  engine::Log::Info("吞噬对方怪兽");
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(layer->font()->FindGlyphNoFallback(0x566C), nullptr);
  console->toggle_on = true;
  for (int i = 0; i < 2; ++i) Frame();
  // The font is asked for again instead of using the earlier pointer, because learning new
  // characters rebuilds it.
  EXPECT_NE(layer->font()->FindGlyphNoFallback(0x566C), nullptr);
}

}  // namespace
