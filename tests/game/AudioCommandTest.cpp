/*
 * Builds the start scene with a recording sound backend and checks which backend calls follow from
 * audio keys and ad events. The suite runs once with the sound setting on and once with it off.
 * The backend and the stored setting must be in place before the scene is built, since start-up
 * itself already plays the music. Tests clear the recorded calls before the action they judge, so
 * that start-up sounds do not count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "ads/AdsEvent.h"
#include "ads/AdsEventType.h"
#include "app/AppContextView.h"
#include "app/AppTestSupport.h"
#include "app/StartScene.h"
#include "core/AppEventType.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/AudioCommand.h"
#include "game/AudioConst.h"
#include "game/AudioManager.h"
#include "game/ResManager.h"
#include "player/PlayerManager.h"
#include "util/EnumUtils.h"

namespace {

// The whole start-up, with sound going to a recording backend.
class AudioCommandTest : public HeadlessAppTest, public ::testing::WithParamInterface<bool> {
 protected:
  // The raw pointer is taken before the move, because engine::Audio owns the backend afterwards.
  // The base class is set up first and torn down last.
  void SetUp() override {
    HeadlessAppTest::SetUp();
    engine::PlayerPrefs::SetStore(nullptr);
    auto backend = std::make_unique<engine::NullAudioBackend>();
    sound = backend.get();
    engine::Audio::SetBackend(std::move(backend));
  }
  void TearDown() override {
    engine::Audio::SetBackend(nullptr);
    engine::PlayerPrefs::SetStore(nullptr);
    HeadlessAppTest::TearDown();
  }
  // Writes the setting, builds the scene and then waits for the music, so that the calls made by
  // start-up are recorded before a test looks at them.
  void Start(bool soundOn) {
    engine::PlayerPrefs::SetInt("AudioCache", soundOn ? 1 : 0);
    engine::GameObject* app = StartScene::Build();
    context = app->GetComponent<AppContextView>()->context();
    manager = engine::GameObject::Find(StartScene::kEngineName)->GetComponent<AudioManager>();
    ASSERT_NE(manager, nullptr);
    manager->WaitForMusic();
  }
  void Dispatch(const zub::EventKey& key) { context->GetContextDispatcher()->Dispatch(key); }
  // Compares whole call strings, so "PlayMusic bg loop" does not match the same clip played
  // without looping.
  bool Called(const std::string& call) const {
    const auto& calls = sound->Calls();
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }

  // Not owned. It must not be used after TearDown has replaced the backend.
  engine::NullAudioBackend* sound = nullptr;
  AppContext* context = nullptr;
  AudioManager* manager = nullptr;
};

TEST_P(AudioCommandTest, StartUpPlaysTheMusicLoopOnlyWithSoundOn) {
  const bool soundOn = GetParam();
  Start(soundOn);
  EXPECT_EQ(sound->PlayedClips(),
            soundOn ? std::vector<std::string>{AudioManager::kMusicName} : std::vector<std::string>{});
  EXPECT_EQ(Called("PlayMusic bg loop"), soundOn);
}

// The sound setting silences playing but not stopping: StopBgm must reach the backend in both
// runs. The other keys must not stop the music, which is why StopMusic is checked for each case.
TEST_P(AudioCommandTest, SoundKeysPlayOnlyWithSoundOnButStoppingAlwaysWorks) {
  const bool soundOn = GetParam();
  Start(soundOn);
  struct Case {
    const char* key;
    std::vector<std::string> playedWhenOn;
    bool stopsMusic;
  };
  const std::vector<Case> cases = {
      {AudioConst::BgAudio, {AudioManager::kMusicName}, false},
      {AudioConst::Bite, {AudioManager::kBiteName}, false},
      {AudioConst::BtnClick, {AudioManager::kClickName}, false},
      {AudioConst::StopBgm, {}, true},
  };
  for (const Case& c : cases) {
    sound->ClearCalls();
    Dispatch(c.key);
    EXPECT_EQ(sound->PlayedClips(), soundOn ? c.playedWhenOn : std::vector<std::string>{}) << c.key;
    EXPECT_EQ(Called("StopMusic"), c.stopsMusic) << c.key;
  }
}

// The exact list shows the order: running effects are stopped before the new one starts. With
// sound off there must be no call at all, not even the stop.
TEST_P(AudioCommandTest, AnEffectCutsOffTheOneBeforeIt) {
  Start(GetParam());
  Dispatch(AudioConst::Bite);
  sound->ClearCalls();
  Dispatch(AudioConst::BtnClick);
  const std::vector<std::string> expected =
      GetParam() ? std::vector<std::string>{"StopEffects", "PlayEffect click"} : std::vector<std::string>{};
  EXPECT_EQ(sound->Calls(), expected);
}

// A stop has to cancel a start that is still waiting for its clip. Otherwise the music would begin
// after the player had left it, once the clip was ready.
TEST_P(AudioCommandTest, StoppedMusicThatWasStillBeingMadeNeverStarts) {
  Start(GetParam());
  Dispatch(AudioConst::StopBgm);
  manager->bgSound.reset();  // as if the loop were still being synthesised
  // Turns sound on directly, so that the run started with sound off goes through the same steps.
  manager->playerManager->audioState = 1;
  manager->PlayBgAudio();
  // The clip may be finished before this check runs, so both a pending start and one already made
  // are accepted.
  EXPECT_TRUE(manager->isMusicPending() || Called("PlayMusic bg loop"));
  manager->StopBgAudio();
  // Cleared after the stop, so a start from before it is not held against the test. The wait and
  // the extra frame then give a late start its chance to show up.
  sound->ClearCalls();
  manager->WaitForMusic();
  engine.Step();
  EXPECT_TRUE(sound->PlayedClips().empty());
}

TEST_P(AudioCommandTest, FullScreenAdsStopTheMusicAndClosingBringsItBack) {
  const bool soundOn = GetParam();
  Start(soundOn);
  struct Case {
    AdsShowType show;
    AdsActionType action;
    bool stops;
    bool restarts;  // with sound on
  };
  // The rows run in order on one scene, so each Closed follows the Shown of its own ad type.
  // Banners do not cover the game and leave the music alone, and a reward by itself changes
  // nothing.
  const Case cases[] = {
      {AdsShowType::RewardedVideo, AdsActionType::Shown, true, false},
      {AdsShowType::RewardedVideo, AdsActionType::Closed, false, true},
      {AdsShowType::InterstitialAd, AdsActionType::Shown, true, false},
      {AdsShowType::InterstitialAd, AdsActionType::Closed, false, true},
      {AdsShowType::RewardedVideo, AdsActionType::Rewarded, false, false},
      {AdsShowType::BannerAd, AdsActionType::Shown, false, false},
      {AdsShowType::BannerAd, AdsActionType::Closed, false, false},
  };
  for (const Case& c : cases) {
    sound->ClearCalls();
    context->GetContextDispatcher()->Dispatch(AdsEventType::AdsCommonEvent,
                                              AdsEvent(EventSource::Restart, c.show, c.action));
    const std::string what = std::string(zub::EnumUtils::GetName(c.show)) + " " + zub::EnumUtils::GetName(c.action);
    EXPECT_EQ(Called("StopMusic"), c.stops) << what;
    // Closing an ad must not turn music on for a player who has sound off, so a restart is
    // expected only when both conditions hold.
    EXPECT_EQ(Called("PlayMusic bg loop"), c.restarts && soundOn) << what;
  }
}

// Bool() supplies false and true, and the lambda turns them into the readable test name endings
// Off and On.
INSTANTIATE_TEST_SUITE_P(Sound, AudioCommandTest, ::testing::Bool(),
                         [](const auto& test) { return test.param ? "On" : "Off"; });

// The command is made by hand without a context or a manager, so the handlers have to cope with
// finding none.
TEST(AudioCommandBareTest, WithoutAnAudioManagerTheHandlersDoNothing) {
  AudioCommand command;
  EXPECT_NO_THROW(command.PlayBgAudio());
  EXPECT_NO_THROW(command.PlayBiteAudio());
  EXPECT_NO_THROW(command.PlayBtnAudio());
  EXPECT_NO_THROW(command.StopBgm());
  EXPECT_NO_THROW(command.AudioManagerInit());
}

TEST(GameSceneObjectsTest, StartSceneCarriesResManagerAndAudioManagerOnEngine) {
  // The variable does not hide the namespace of the same name, since a name before :: is looked up
  // only among namespaces and types.
  engine::Engine engine;
  // The environment variable overrides the asset folder. Without it the relative path works only
  // from a directory that contains assets.
  const char* assets = std::getenv("GOBBLE_ASSETS");
  engine::Resources::SetAssetsDir(assets ? assets : "assets");
  StartScene::Build();
  engine::GameObject* engineObject = engine::GameObject::Find(StartScene::kEngineName);
  ASSERT_NE(engineObject, nullptr);
  EXPECT_NE(engineObject->GetComponent<ResManager>(), nullptr);
  EXPECT_NE(engineObject->GetComponent<AudioManager>(), nullptr);
}

}  // namespace
