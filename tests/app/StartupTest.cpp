/*
 * Builds the start scene in a headless engine and checks what start-up leaves behind: log lines
 * and their order, command bindings, listener counts, shared managers, preferences and the screens
 * under the canvas. Every test but the last goes through Start(), then reads that state or
 * dispatches an event by hand on the context's dispatcher and looks at what changed. Order is
 * proven by the positions of log lines, or by a log subscriber that samples state while the
 * commands are still running.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <typeindex>

#include "ads/AdsEventType.h"
#include "app/AppContextView.h"
#include "app/AppTestSupport.h"
#include "app/StartScene.h"
#include "app/UIPopupCommand.h"
#include "core/AppEventType.h"
#include "defs/AlienDef.h"
#include "defs/GameDefRepositoryFactory.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "env/AppProperties.h"
#include "env/IEnvironment.h"
#include "game/AudioCommand.h"
#include "game/AudioManager.h"
#include "game/GameCommand.h"
#include "player/MissionCommand.h"
#include "player/MissionManager.h"
#include "player/MissionRecordManager.h"
#include "player/MissionRecordRepository.h"
#include "player/PlayerCommand.h"
#include "player/PlayerManager.h"
#include "player/ScoringGuideManager.h"
#include "track/SdkCommand.h"
#include "util/EnumUtils.h"
#include "zub/ContextLocator.h"

namespace {

class StartupTest : public HeadlessAppTest {
 protected:
  // Start-up happens inside Build(), not on a later frame: tests read its log lines and bindings
  // straight after this returns. Whatever must influence or observe start-up, such as a preference
  // or a log subscription, therefore has to be in place before the call.
  AppContext& Start() {
    app = StartScene::Build();
    return *app->GetComponent<AppContextView>()->context();
  }
  zub::EventDispatcher& Dispatcher(AppContext& context) { return *context.GetContextDispatcher(); }
  // A screen that does not exist and one that is not active in the hierarchy both give false, so
  // this can be asked before the canvas has been built.
  static bool Shown(const std::string& screen) {
    engine::GameObject* object = engine::GameObject::Find("Canvas/Root/" + screen);
    return object && object->activeInHierarchy();
  }

  // Null until Start() has run; the tests only borrow the object and do not delete it.
  engine::GameObject* app = nullptr;
};

TEST_F(StartupTest, TheStartSceneHasItsObjectsAndALaunchedRootContext) {
  AppContext& context = Start();

  // One frame runs first, so the checks below cover a scene that has lived through a frame and not
  // just one that was built.
  engine.Step();

  engine::GameObject* canvas = engine::GameObject::Find("Canvas");
  // An assertion rather than an expectation, because the next line dereferences the canvas.
  ASSERT_NE(canvas, nullptr);
  EXPECT_NE(canvas->GetComponent<engine::Canvas>(), nullptr);
  EXPECT_NE(engine::GameObject::Find("Canvas/Root"), nullptr);
  EXPECT_NE(engine::GameObject::Find("Engine"), nullptr);
  EXPECT_TRUE(context.IsLaunched());
  EXPECT_EQ(zub::Context::Root(), &context);
}

TEST_F(StartupTest, StartCommandRunsBetweenItsLogLinesWithTheStartViewHandlersInOrder) {
  // What the start view's handlers have done by the time each line is written: the SDK's
  // login comes first, the start screen and the music are there before the command ends.
  struct Done {
    bool startScreen = false;
    bool music = false;
  };
  std::map<std::string, Done> doneAt;
  engine::PlayerPrefs::SetInt("AudioCache", 1);  // sound on, as a first run has it
  // Subscribed before Start(), since both lines of interest are written during it. Other lines
  // return at once, so each sample is taken at the very moment its line is logged.
  const int id = engine::Log::Subscribe([&](const engine::LogMessage& message) {
    if (message.text != "[Sdk] ReportLogin" && message.text != "[Start] StartCommand Execute end") return;
    // At the login line the engine object may not be there yet; a missing object or audio manager
    // simply counts as no music.
    engine::GameObject* engineObject = engine::GameObject::Find(StartScene::kEngineName);
    const AudioManager* audio = engineObject ? engineObject->GetComponent<AudioManager>() : nullptr;
    // Music counts as started while its clip is still pending as well as once the source holds it,
    // so the check does not depend on how fast a clip loads.
    doneAt[message.text] = {Shown("StartView"),
                            audio && (audio->isMusicPending() || (audio->bgSource && audio->bgSource->GetClip()))};
  });
  Start();
  // The subscriber refers to a local map, so it must be gone before the test returns.
  engine::Log::Unsubscribe(id);

  const std::vector<std::string> expected = {"[AppContext] Bind StartCommand", "[Start] StartCommand Execute start",
                                             "[Sdk] ReportLogin", "[Start] StartCommand Execute end"};
  std::vector<std::size_t> positions;
  for (const auto& line : expected) {
    // Exactly one occurrence makes the position meaningful. It also guards the checks on doneAt
    // below, where looking up a line that was never logged would create an entry with both flags
    // false.
    EXPECT_EQ(Count(line), 1) << line;
    positions.push_back(IndexOf(line));
  }
  EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
  EXPECT_FALSE(doneAt["[Sdk] ReportLogin"].startScreen);
  EXPECT_FALSE(doneAt["[Sdk] ReportLogin"].music);
  EXPECT_TRUE(doneAt["[Start] StartCommand Execute end"].startScreen);
  EXPECT_TRUE(doneAt["[Start] StartCommand Execute end"].music);
}

TEST_F(StartupTest, InitializeCommandRunsTheSixCollectedCommandsInOrderOnEveryDispatch) {
  AppContext& context = Start();

  std::vector<std::string> names;
  for (const auto& command : context.collectedCommands()) names.push_back(command.name);
  // The collected names and the bound types are separate lists; both must show the same order, so
  // moving a command means changing both expectations.
  EXPECT_EQ(names, (std::vector<std::string>{"SdkCommand", "PlayerCommand", "GameCommand", "MissionCommand",
                                             "UIPopupCommand", "AudioCommand"}));

  const zub::CommandBinder::Binding* binding = context.GetCommandBinder().GetBinding(AppEventType::InitializeCommand);
  ASSERT_NE(binding, nullptr);
  // A binding that is not once stays after its first dispatch, which is what lets a later
  // InitializeCommand run all six again.
  EXPECT_FALSE(binding->IsOnce());
  EXPECT_EQ(binding->CommandTypes(),
            (std::vector<std::type_index>{typeid(SdkCommand), typeid(PlayerCommand), typeid(GameCommand),
                                          typeid(MissionCommand), typeid(UIPopupCommand), typeid(AudioCommand)}));
}

TEST_F(StartupTest, StartCommandRunsOnceEvenIfTheStartEventComesAgain) {
  AppContext& context = Start();
  // Taken after the first start, so the comparison holds however many listeners there are. A
  // second run that registered its handlers again would raise it.
  const std::size_t startViewListeners = Dispatcher(context).ListenerCount(AppEventType::StartViewOpen);

  // Start is repeated in two ways: by launching the launched context again and by sending the
  // event directly.
  context.Launch();
  Dispatcher(context).Dispatch(zub::ContextEvent::Start);

  EXPECT_EQ(Count("[Start] StartCommand Execute start"), 1);
  EXPECT_EQ(Dispatcher(context).ListenerCount(AppEventType::StartViewOpen), startViewListeners);
}

TEST_F(StartupTest, SdkCommandSetupHasNoListenerAndChangesNothing) {
  AppContext& context = Start();
  // A key can be answered by a listener or by a bound command, so both are ruled out before the
  // dispatch.
  EXPECT_FALSE(Dispatcher(context).HasListener(AppEventType::SdkCommandSetup));
  EXPECT_FALSE(context.GetCommandBinder().HasBinding(AppEventType::SdkCommandSetup));

  const std::size_t before = log.Size();
  Dispatcher(context).Dispatch(AppEventType::SdkCommandSetup);
  EXPECT_EQ(log.Size(), before);
}

TEST_F(StartupTest, SharedKeysReachTheCommandsInStartUpOrder) {
  AppContext& context = Start();
  struct Case {
    zub::EventKey key;
    std::vector<std::string> lines;
    std::vector<std::string> screens;  // shown afterwards
  };
  // The cases share one context and run in this order, so each begins with the screens and state
  // the previous one left.
  const std::vector<Case> cases = {
      // The game command initialises the spawn points before the screens react; the field
      // opens before the HUD, whose first opening attaches its mediator.
      {AppEventType::GameViewOpen,
       {"[AlienCreatePosManager] posCount:22", "[PopupMediator] 0", "[HallView] Init", "[PopupMediator] 0"},
       {"GameView", "HallView"}},
      // The game command reports the mission's end (a loss, without a flag) before the screen opens.
      {AppEventType::GameOverViewOpen,
       {"[AdjustTrackService] TrackEvent eventId:mission_1_loss",
        "[AdjustTrackService] eventToken not found eventId:mission_1_loss",
        "[TdTrackService] TrackEvent eventId:mission_1_loss", "[PopupMediator] 0"},
       {"GameOverView"}},
      {AdsEventType::AdsCommonEvent, {"[SdkCommand] OnAdsCommandEvent without an AdsEvent"}, {}},
      {AppEventType::BackToStartView, {"[PopupMediator] 0"}, {"StartView"}},
  };
  // The commands' own trace lines say only that a handler ran; what it did is checked instead.
  auto lines = [&] {
    std::vector<std::string> kept;
    for (const auto& line : log.Lines()) {
      // With a start position of 0, rfind can match only at the beginning, so this drops lines
      // that start with either prefix and keeps those that merely contain it.
      if (line.rfind("[UIPopupCommand] ", 0) != 0 && line.rfind("[AudioCommand] ", 0) != 0) kept.push_back(line);
    }
    return kept;
  };
  for (const auto& c : cases) {
    // Clearing first means the comparison covers this dispatch alone, and an extra line fails it
    // just as a missing one does.
    log.Clear();
    Dispatcher(context).Dispatch(c.key);
    EXPECT_EQ(lines(), c.lines) << c.key.Name();
    for (const auto& screen : c.screens) EXPECT_TRUE(Shown(screen)) << c.key.Name() << " " << screen;
  }
}

// The player command is the first to handle the game's start: whatever else reacts and
// logs (the game command and its spawners) already sees the player as the player command
// left it.
TEST_F(StartupTest, ThePlayerIsUpdatedBeforeTheGameReactsToItsStart) {
  AppContext& context = Start();
  auto playerManager = ContextLocator::GetInstance<PlayerManager>();
  playerManager->expMulit = 2;
  // Holds the value at the first log line only. If nothing is logged it stays empty, and the
  // comparison with 1 fails.
  std::optional<int> seen;
  const int id = engine::Log::Subscribe([&](const engine::LogMessage&) {
    if (!seen) seen = playerManager->expMulit;
  });

  Dispatcher(context).Dispatch(AppEventType::GameStarted);

  engine::Log::Unsubscribe(id);
  EXPECT_EQ(seen, 1);
}

TEST_F(StartupTest, ReturningToTheStartScreenClearsTheScore) {
  AppContext& context = Start();
  auto playerManager = ContextLocator::GetInstance<PlayerManager>();
  // Both values differ from the expected 0 and 3, so the test cannot pass unless the event really
  // resets them.
  playerManager->GetCurrentPlayer().score = 50;
  playerManager->GetCurrentPlayer().currentHpCount = -1;

  Dispatcher(context).Dispatch(AppEventType::ClearGameView);

  EXPECT_EQ(playerManager->GetCurrentPlayer().score, 0);
  EXPECT_EQ(playerManager->GetCurrentPlayer().currentHpCount, 3);
}

TEST_F(StartupTest, NoHandlerFailsOnMissingOrUnexpectedData) {
  AppContext& context = Start();
  for (AppEventType value : zub::EnumUtils::GetEnumValues<AppEventType>()) {
    // This key is bound to the six start-up commands, so dispatching it would run them again
    // instead of trying a handler.
    if (value == AppEventType::InitializeCommand) continue;
    EXPECT_NO_THROW(Dispatcher(context).Dispatch(value)) << zub::EnumUtils::GetName(value);
    EXPECT_NO_THROW(Dispatcher(context).Dispatch(value, std::string("unexpected"))) << zub::EnumUtils::GetName(value);
  }
  // An int where the handler looks for an AdsEvent.
  EXPECT_NO_THROW(Dispatcher(context).Dispatch(AdsEventType::AdsCommonEvent, 5));
}

TEST_F(StartupTest, StartUpSetsTheFrameRateAndMultiTouch) {
  // Set to something other than the expected 30 and true, so values left over from before cannot
  // satisfy the checks.
  engine.SetTargetFrameRate(60);
  engine::Input::SetMultiTouchEnabled(false);

  Start();

  EXPECT_EQ(engine.targetFrameRate(), 30);
  EXPECT_TRUE(engine::Input::multiTouchEnabled());
}

TEST_F(StartupTest, TheRootBindingsAndTheContextDispatcherAreReachable) {
  AppContext& context = Start();

  EXPECT_NE(ContextLocator::GetInstance<IEnvironment>(), nullptr);
  EXPECT_NE(ContextLocator::GetInstance<AppProperties>(), nullptr);
  // Cast to the interface so that both sides compare as the same pointer type: it must be the same
  // dispatcher, not an equal one.
  EXPECT_EQ(ContextLocator::GetContextDispatcher().get(),
            static_cast<zub::IEventDispatcher*>(context.GetContextDispatcher().get()));
}

TEST_F(StartupTest, ThePlayerIsLoadedAndTheRatingPromptConfiguredDuringConfiguration) {
  Start();

  auto playerManager = ContextLocator::GetInstance<PlayerManager>();
  EXPECT_EQ(playerManager->GetCurrentPlayer().level(), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetString(PlayerManager::kLanguageCacheKey), playerManager->language);
  // The language line coming before the start command's first line shows that the player is loaded
  // before that command runs.
  EXPECT_LT(IndexOf("[Player] new language is " + playerManager->language),
            IndexOf("[Start] StartCommand Execute start"));
  EXPECT_NE(ContextLocator::GetInstance<MissionManager>(), nullptr);
  auto scoringGuide = ContextLocator::GetInstance<ScoringGuideManager>();
  EXPECT_TRUE(scoringGuide->linkUrl().has_value());
  EXPECT_TRUE(scoringGuide->linkEmail().has_value());
}

// One factory under both keys, with no table registered yet.
TEST_F(StartupTest, TheDefinitionRepositoriesAreBoundAndStartEmpty) {
  Start();
  auto factory = ContextLocator::GetInstance<GameDefRepositoryFactory>();
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(ContextLocator::GetInstance<IMetadataRepo>().get(), static_cast<IMetadataRepo*>(factory.get()));
  // For a type without a table the lookup gives null, while FindAll throws instead of returning an
  // empty list.
  EXPECT_EQ(factory->GetStoreEntityInformation(typeid(AlienDef)), nullptr);
  EXPECT_THROW(factory->FindAll<AlienDef>(), std::invalid_argument);
}

// The records follow a game from its start, through the preference store.
TEST_F(StartupTest, TheMissionRecordsFollowTheGameFromStartUpOn) {
  AppContext& context = Start();
  auto records = ContextLocator::GetInstance<MissionRecordManager>();
  ASSERT_NE(records, nullptr);
  const std::size_t listeners = Dispatcher(context).ListenerCount(AppEventType::MissionStart);
  // Running the commands again must not add a second MissionStart listener; with two, the single
  // start of mission 2 below could be counted twice, giving 2 games instead of 1.
  Dispatcher(context).Dispatch(AppEventType::InitializeCommand);
  EXPECT_EQ(Dispatcher(context).ListenerCount(AppEventType::MissionStart), listeners);

  Dispatcher(context).Dispatch(AppEventType::MissionStart, int32_t{2});
  EXPECT_EQ(records->Record(2).gamesPlayed, 1);
  // Looks in the stored text as well, so a record updated only in memory fails.
  EXPECT_NE(engine::PlayerPrefs::GetString(MissionRecord::kKeySpace).find("\"gamesPlayed\":1"), std::string::npos);
}

TEST_F(StartupTest, ContextLocatorFailsClearlyWithoutAContext) {
  // No Start() here: the locator has to throw rather than hand back a null dispatcher.
  EXPECT_THROW(ContextLocator::GetContextDispatcher(), std::logic_error);
}

}  // namespace
