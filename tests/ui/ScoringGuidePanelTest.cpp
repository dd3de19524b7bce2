/*
 * Tests the rating prompt from the advertisement count that makes it due to what each answer leads
 * to. The fixture starts the game, redirects the URL opener to a script that writes its argument
 * to a file, and counts advertisements until the manager reports ready. The tests then open the
 * panel, tap stars and buttons, and compare the manager's state, the lit stars and the recorded
 * URL. The redirection has to come before a rating is given, or a real program would be started.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/AppEventType.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Image.h"
#include "player/ScoringGuideManager.h"
#include "support/TempFolder.h"
#include "ui/PanelKeys.h"
#include "ui/ScreensTestSupport.h"
#include "ui/UIPopupManager.h"
#include "ui/scoring/ScoringGuidePanelView.h"

namespace {

namespace fs = std::filesystem;
using uitest::GameWorld;

class ScoringGuidePanelTest : public ::testing::Test, public GameWorld {
 protected:
  void SetUp() override {
    _record = _folder.Path() / "opened.txt";
    // The script writes to a .part file and renames it when complete. Opened() waits for the final
    // name, so it cannot read a half-written URL.
    const fs::path script = _folder.Path() / "opener.sh";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << _record.string() << ".part'\nmv '"
                          << _record.string() << ".part' '" << _record.string() << "'\n";
    ::chmod(script.c_str(), 0755);
    engine::UrlOpener::SetOpenerProgram(script.string());
    Start();
    manager = ContextLocator::GetInstance<ScoringGuideManager>();
    ASSERT_NE(manager, nullptr);
    // The shipped threshold is 4 advertisements.
    for (int i = 0; i < manager->requireNumber(); ++i) manager->onRedGiftOpened();
    ASSERT_TRUE(manager->onRequestReady());
  }
  // The opener program is set statically and would outlive this test, so it is put back here.
  void TearDown() override { engine::UrlOpener::SetOpenerProgram(""); }

  // The prompt opens on Android only, so the tests open it the way the command does there.
  ScoringGuidePanelView* OpenPanel() {
    auto* view =
        ContextLocator::GetInstance<UIPopupManager>()->OpenPanel<ScoringGuidePanelView>(PanelKeys::ScoreGuidePanel);
    // One frame lets the new panel settle before a test reads or taps it.
    engine.Step();
    return view;
  }

  // Counts the stars whose picture is the view's _normal_star sprite, which is the lit one here; a
  // star showing another sprite counts as 0.
  int LitStars(ScoringGuidePanelView& view) {
    int lit = 0;
    for (engine::Transform* star : view._starGroup->children()) {
      lit += star->gameObject().GetComponent<engine::Image>()->sprite() == view._normal_star ? 1 : 0;
    }
    return lit;
  }

  // The opener runs detached; wait (with no deadline assertion) for what it was given.
  std::string Opened() {
    // Waits at most 1000 x 10 ms, about 10 seconds. If the file never appears, the stream fails to
    // open and the result is an empty string, which the caller's prefix check then rejects.
    for (int i = 0; i < 1000 && !fs::exists(_record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(_record);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::shared_ptr<ScoringGuideManager> manager;

 private:
  TempFolder _folder;
  fs::path _record;
};

TEST_F(ScoringGuidePanelTest, OffAndroidThePromptDoesNotOpen) {
  dispatcher().Dispatch(AppEventType::ScoringGuideViewOpen);
  EXPECT_EQ(Find("ScoringGuidePanel"), nullptr);
  EXPECT_EQ(log.Count("[UIPopupCommand] ScoringGuideViewOpen 非安卓系统：Desktop"), 1);
}

TEST_F(ScoringGuidePanelTest, ThePanelOpensWithFiveStarsAndEachStarLightsUpToItself) {
  ScoringGuidePanelView* view = OpenPanel();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->score(), 5);
  EXPECT_EQ(LitStars(*view), 5);
  // The order goes down, up, down and up from the initial 5, so both lighting stars and putting
  // them out are covered.
  for (int star : {2, 4, 1, 3}) {
    TapOn("ScoringGuidePanel", "panel/stars/star" + std::to_string(star));
    EXPECT_EQ(view->score(), star);
    EXPECT_EQ(LitStars(*view), star);
  }
}

struct RateCase {
  const char* label;
  int stars;
  // Just the beginning of the URL is compared, so the rest of the address may change without
  // touching the test.
  std::string opensPrefix;
};

// Adds the parameter to the existing fixture, whose SetUp and TearDown run for each rating as
// before.
class ScoringGuideRateTest : public ScoringGuidePanelTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(ScoringGuideRateTest, RatingEndsThePromptAndOpensWhatTheStarsAskFor) {
  const RateCase& c = GetParam();
  ScoringGuidePanelView* view = OpenPanel();
  ASSERT_NE(view, nullptr);
  TapOn("ScoringGuidePanel", "panel/stars/star" + std::to_string(c.stars));

  TapOn("ScoringGuidePanel", "panel/rateBtn");

  EXPECT_EQ(manager->stateCode(), ScoringGuideManager::Finished);
  EXPECT_FALSE(view->gameObject().activeSelf());
  // Searching backwards from position 0 can match at the start alone, so this is a starts-with
  // test.
  EXPECT_EQ(Opened().rfind(c.opensPrefix, 0), 0u) << Opened();
  manager->onRedGiftOpened();
  EXPECT_FALSE(manager->onRequestReady());
}

INSTANTIATE_TEST_SUITE_P(Stars, ScoringGuideRateTest,
                         ::testing::Values(RateCase{"fourStarsMailUs", 4, "mailto:"},
                                           RateCase{"fiveStarsOpenTheStore", 5, "https://play.google.com/"}),
                         [](const auto& test) { return std::string(test.param.label); });

TEST_F(ScoringGuidePanelTest, LaterAsksAgainAfterTheSameNumberOfAdvertisements) {
  ScoringGuidePanelView* view = OpenPanel();
  ASSERT_NE(view, nullptr);
  TapOn("ScoringGuidePanel", "panel/stars/star2");
  TapOn("ScoringGuidePanel", "panel/laterBtn");

  EXPECT_FALSE(view->gameObject().activeSelf());
  EXPECT_EQ(manager->stateCode(), ScoringGuideManager::Idle);
  EXPECT_EQ(manager->currentNumber(), 0);
  // Starts at 1 and so stops one short: with a threshold of 4 it counts 3, which must not be
  // enough. The call after it is the fourth.
  for (int i = 1; i < manager->requireNumber(); ++i) manager->onRedGiftOpened();
  EXPECT_FALSE(manager->onRequestReady());
  manager->onRedGiftOpened();
  EXPECT_TRUE(manager->onRequestReady());

  // The chosen stars stay for the next opening.
  ScoringGuidePanelView* again = OpenPanel();
  // The same object comes back: Later hides the panel instead of destroying it, which is why its
  // stars survive.
  ASSERT_EQ(again, view);
  EXPECT_TRUE(view->gameObject().activeSelf());
  EXPECT_EQ(view->score(), 2);
  EXPECT_EQ(LitStars(*view), 2);
}

}  // namespace
