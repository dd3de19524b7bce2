/*
 * Runs the end-of-game screen inside the whole headless game. The fixture starts a game at level
 * 4, EndGame puts a score on the current player and opens the screen by event, and the tests then
 * read the panel's texts and visibility or tap its buttons. What a tap sets off is read from two
 * records: the game's dispatched events and the ads service's interstitial requests.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/AppEventType.h"
#include "engine/scene/GameObject.h"
#include "ui/GameScreensTestSupport.h"
#include "ui/gameover/GameOverView.h"

namespace {

using uitest::ScreensGame;

// Seen drops every event outside this list, so a WayCase must name all of these that its button
// sets off, in dispatch order.
const std::vector<zub::EventKey> kWaysOn = {AppEventType::GameOver, AppEventType::ClearGameView,
                                            AppEventType::BackToStartView, AppEventType::AlienLotteryViewOpen,
                                            "BtnClick"};

class GameOverScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before Play: only screens opened after the binding send their ad requests to
    // this recorder.
    ads = game.UseRecordingAds();
    game.Play(4);
  }
  // The score must be on the player before the event goes out; completion travels as the event's
  // bool data. A test may call this repeatedly on the same game.
  void EndGame(int score, bool completed) {
    game.player().GetCurrentPlayer().score = score;
    game.Dispatch(AppEventType::GameOverViewOpen, completed);
    game.Step();
  }

  ScreensGame game;
  std::shared_ptr<uitest::RecordingAds> ads;
};

// bestShown is also parsed with stoi as the expected stored best, so it has to be a plain number
// without digit grouping.
struct ScoreCase {
  const char* label;
  int best;
  int score;
  const char* bestShown;
  bool newBest;
};

class GameOverScoreTest : public GameOverScreenTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(GameOverScoreTest, ShowsLevelScoreAndTheBestScoreAfterTheGame) {
  const ScoreCase& c = GetParam();
  game.player().maxScore = c.best;
  EndGame(c.score, false);
  ASSERT_TRUE(game.IsShown("GameOverView"));
  EXPECT_EQ(game.TextOf("GameOverView", "panel/levelText"), "Level 4");
  EXPECT_EQ(game.TextOf("GameOverView", "panel/adScoreBtn/text"), std::to_string(c.score));
  EXPECT_EQ(game.TextOf("GameOverView", "panel/maxScoreText"), c.bestShown);
  EXPECT_EQ(game.player().maxScore, std::stoi(c.bestShown));
  EXPECT_EQ(game.Child("GameOverView", "panel/newBest").activeSelf(), c.newBest);
}

// Only a strictly higher score makes a new best: 1000 against 1000 keeps the mark hidden, while
// 1500 raises both the text and the stored value to 1500.
INSTANTIATE_TEST_SUITE_P(Scores, GameOverScoreTest,
                         ::testing::Values(ScoreCase{"lower", 1000, 500, "1000", false},
                                           ScoreCase{"equal", 1000, 1000, "1000", false},
                                           ScoreCase{"higher", 1000, 1500, "1500", true}),
                         [](const auto& test) { return std::string(test.param.label); });

TEST_F(GameOverScreenTest, TheTitleSaysWhetherTheMissionWasCompleted) {
  // The screen is opened again without being closed in between, so both titles must be switched on
  // each opening, in both directions.
  for (bool completed : {true, false, true}) {
    EndGame(10, completed);
    EXPECT_EQ(game.Child("GameOverView", "panel/evotitle").activeSelf(), completed);
    EXPECT_EQ(game.Child("GameOverView", "panel/defaultTitle").activeSelf(), !completed);
  }
  // Data of another type is no completion.
  game.Dispatch(AppEventType::GameOverViewOpen, std::string("yes"));
  // The last round of the loop left the completed title up, so this passes only if the opening
  // with a string really switched it back.
  EXPECT_TRUE(game.Child("GameOverView", "panel/defaultTitle").activeSelf());
}

struct WayCase {
  const char* label;
  const char* button;
  std::vector<std::string> events;
  std::vector<EventSource> interstitials;
};

class GameOverWayTest : public GameOverScreenTest, public ::testing::WithParamInterface<WayCase> {};

TEST_P(GameOverWayTest, EachButtonGoesOnItsWayAndClosesTheScreen) {
  const WayCase& c = GetParam();
  EndGame(120, false);
  // Forgets the events of starting and opening, so that the comparison covers the tap alone.
  game.ClearRecord();
  game.TapOn("GameOverView", c.button);
  EXPECT_EQ(game.Seen(kWaysOn), c.events);
  EXPECT_EQ(ads->interstitials, c.interstitials);
  EXPECT_FALSE(game.IsShown("GameOverView"));
  // The score of 120 must survive on the two ways that go on to the lottery and be gone on the way
  // home, whose first event is ClearGameView. front() needs a case with at least one event.
  EXPECT_EQ(game.player().GetCurrentPlayer().score == 120, c.events.front() != "ClearGameView");
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, GameOverWayTest,
    ::testing::Values(
        WayCase{
            "score", "panel/adScoreBtn", {"GameOver", "AlienLotteryViewOpen", "BtnClick"}, {EventSource::TripleScore}},
        WayCase{"next", "panel/continueGameBtn", {"GameOver", "AlienLotteryViewOpen", "BtnClick"}, {}},
        WayCase{"home", "returnBtn", {"ClearGameView", "BackToStartView", "BtnClick"}, {EventSource::ReturnMainMenu}}),
    [](const auto& test) { return std::string(test.param.label); });

TEST_F(GameOverScreenTest, HomeLeavesTheFieldAndTheHudForTheStartScreen) {
  EndGame(50, false);
  game.TapOn("GameOverView", "returnBtn");
  game.Step();
  EXPECT_TRUE(game.IsShown("StartView"));
  EXPECT_FALSE(game.IsShown("HallView"));
  EXPECT_FALSE(game.IsShown("GameView"));
}

TEST_F(GameOverScreenTest, TheScoreKeepsPulsing) {
  EndGame(50, false);
  engine::Transform& score = game.Child("GameOverView", "panel/adScoreBtn/text").transform();
  // Both start values lie outside the expected scales, so the first sample replaces them. The loop
  // then covers 30 steps of 0.05 s, 1.5 s in all, which has to include a high and a low point of
  // the pulse.
  float smallest = 10, largest = 0;
  for (int i = 0; i < 30; ++i) {
    game.engine().Step(0.05f);
    smallest = std::min(smallest, score.localScale().x);
    largest = std::max(largest, score.localScale().x);
  }
  EXPECT_GT(largest, 1.08f);
  EXPECT_LT(smallest, 1.02f);
}

// The button with the ad badge says, in every language, that it plays the next game after
// an ad, so nobody takes it for a reward of score.
TEST_F(GameOverScreenTest, TheAdButtonSaysWhatItDoesInEveryLanguage) {
  EndGame(700, false);
  for (const char* locale : {"en", "rus", "prot", "span", "thai", "indon", "mela", "vietn", "turk"}) {
    SCOPED_TRACE(locale);
    game.player().ChangeLanguage(locale);
    game.Step();
    const std::string purpose = game.TextOf("GameOverView", "panel/adScoreBtn/purpose");
    EXPECT_FALSE(purpose.empty());
    EXPECT_NE(purpose, "over.adscore") << "untranslated";
    EXPECT_NE(purpose, game.TextOf("GameOverView", "panel/continueGameBtn/label"));
  }
  // The screen has stayed open through all the language changes, so the score must still read 700
  // afterwards.
  game.player().ChangeLanguage("en");
  game.Step();
  EXPECT_EQ(game.TextOf("GameOverView", "panel/adScoreBtn/purpose"), "Play again (ad)");
  EXPECT_EQ(game.TextOf("GameOverView", "panel/adScoreBtn/text"), "700");
}

}  // namespace
