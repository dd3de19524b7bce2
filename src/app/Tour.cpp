#include "app/Tour.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/AdsCfg.h"
#include "ads/DesktopAdScreen.h"
#include "app/ArtRegistry.h"
#include "app/EventTrace.h"
#include "app/ScreenLayoutCheck.h"
#include "app/ScreenPresser.h"
#include "app/StartScene.h"
#include "core/AppEventType.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Random.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SdlRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "game/AlienAdType.h"
#include "game/Autoplay.h"
#include "i18n/Locale.h"
#include "player/PlayerManager.h"
#include "track/AnalyticsJournal.h"
#include "ui/language/LanguageSelectView.h"
#include "zub/ContextLocator.h"

namespace {

// A rewarded video of a real network runs 30 s; the desktop network's is configurable.
constexpr float kLongestAdSeconds = 90;
// The demo provider spaces rewarded videos 8 s apart, counting from the start of the run.
constexpr float kFirstRewardedAt = 8.5f;

class Walk {
 public:
  Walk(engine::Engine& engine, engine::SdlRenderer& renderer, std::string dir, std::string locale)
      : _engine(engine),
        _renderer(renderer),
        _presser(engine),
        _check(renderer.text()),
        _dir(std::move(dir)),
        language(std::move(locale)) {}

  // Steps the game; an ad that offers its close button is closed at once, the way a player
  // gets rid of one.
  void Wait(float seconds) {
    const float until = engine::Time::time() + seconds;
    while (engine::Time::time() + 1e-4f < until) {
      if (!_presser.CloseAd()) _engine.Step();
    }
  }

  void WaitUntil(float gameTime) {
    if (engine::Time::time() < gameTime) Wait(gameTime - engine::Time::time());
  }

  // Watches the ad on screen, if any, until it is closed. False when none showed.
  bool WatchAd() {
    if (!ScreenPresser::AdShowing()) return false;
    const float until = engine::Time::time() + kLongestAdSeconds;
    while (ScreenPresser::AdShowing()) {
      if (engine::Time::time() > until) throw std::runtime_error("the ad did not end");
      Wait(0.1f);
    }
    return true;
  }

  void Press(const std::string& view, const std::string& button) {
    if (!_presser.PressIn(view, button)) {
      throw std::runtime_error("no " + (button.empty() ? view : button + " on " + view) + " to press");
    }
  }

  void Expect(const std::string& view) {
    if (!ScreenPresser::FindActive(view)) throw std::runtime_error(view + " did not open");
  }

  // Lets the screen settle, checks that it is the one expected, and takes its picture.
  void Arrive(float seconds, const std::string& view, const std::string& shot) {
    Wait(seconds);
    // An interstitial that came up on the very last frame is not the screen to be shown.
    while (_presser.CloseAd()) {
    }
    Expect(view);
    Shoot(shot);
  }

  void Shoot(const std::string& name) {
    _engine.Step();
    std::string path = (std::filesystem::path(_dir) / (name + ".png")).string();
    if (!_renderer.SaveScreenshot(path)) throw std::runtime_error("cannot write " + path);
    std::printf("%s\n", path.c_str());
    for (const std::string& problem : _check.Check(_engine.scene())) problems.push_back(name + ": " + problem);
  }

  // The language screen's button of the tour's language.
  std::string LanguageButton() const {
    for (const auto& entry : LanguageSelectView::Buttons()) {
      if (entry.locale == language) return std::string(entry.name);
    }
    return "yingYuBtn";
  }

  std::vector<std::string> problems;

 private:
  engine::Engine& _engine;
  engine::SdlRenderer& _renderer;
  ScreenPresser _presser;
  ScreenLayoutCheck _check;
  std::string _dir;

 public:
  const std::string language;
};

void Script(Walk& walk) {
  walk.Arrive(1.5f, "StartView", "start");

  walk.Press("StartView", "settingBtn");
  walk.Arrive(0.6f, "SettingView", "settings");
  walk.Press("SettingView", "languageBtn");
  walk.Arrive(0.6f, "LanguageSelectView", "language");
  walk.Press("LanguageSelectView", walk.LanguageButton());  // stay in the tour's language
  walk.Wait(0.4f);
  if (ScreenPresser::FindActive("LanguageSelectView")) walk.Press("LanguageSelectView", "quitBtn");
  if (ScreenPresser::FindActive("SettingView")) walk.Press("SettingView", "quitBtn");
  walk.Wait(0.4f);

  walk.Press("StartView", "groupSelectBtn");
  walk.Arrive(0.8f, "AlienGroupSelectView", "group-select");
  walk.Press("AlienGroupSelectView", "confirmBtn");
  walk.Arrive(1.0f, "LotteryView", "lottery");
  walk.WaitUntil(kFirstRewardedAt);
  walk.Press("LotteryView", "drawBtn");
  walk.Wait(0.5f);
  walk.WatchAd();  // the draw is paid for with a video
  walk.Wait(1.5f);
  walk.Shoot("lottery-spin");
  walk.Wait(9.0f);  // the reels stop and the game starts at the drawn level

  Autoplay::Enable();
  walk.Arrive(14.0f, "HallView", "play");

  // Every prop at once, as if eaten, and a wave warned: the HUD with all its notices.
  auto dispatcher = ContextLocator::GetContextDispatcher();
  for (AppEventType prop :
       {AppEventType::BigPropGet, AppEventType::DoubleExpPropGetRequest, AppEventType::ClearPropGetRequest}) {
    dispatcher->Dispatch(prop, AlienAdType::None);
  }
  dispatcher->Dispatch(AppEventType::UIShowAlienWaveNotice);
  walk.Arrive(0.8f, "HallView", "play-props");

  // Lose every hit point at once: the revive screen counts down.
  auto player = ContextLocator::GetInstance<PlayerManager>();
  ContextLocator::GetContextDispatcher()->Dispatch(AppEventType::UserUpdateHp,
                                                   int32_t{-player->GetCurrentPlayer().currentHpCount});
  walk.Arrive(1.5f, "GameFailView", "revive");

  // Revive through the video: the ad screen counts down, closes, and the game goes on.
  walk.Press("GameFailView", "adReviewBtn");
  walk.Wait(0.5f);                                                         // the demo panel stays about a second
  if (ScreenPresser::FindActive(DesktopAdScreen::kName)) walk.Wait(1.5f);  // into the countdown
  if (ScreenPresser::AdShowing()) {
    walk.Shoot("ad");
    walk.WatchAd();
  } else {
    std::printf("no ad screen with this ads provider: no ad.png\n");
  }
  walk.Wait(1.0f);
  if (ScreenPresser::FindActive("GameFailView")) throw std::runtime_error("the revive video revived nothing");
  walk.Expect("HallView");

  // Then lose for good.
  ContextLocator::GetContextDispatcher()->Dispatch(AppEventType::UserUpdateHp,
                                                   int32_t{-player->GetCurrentPlayer().currentHpCount});
  walk.Wait(1.5f);
  walk.Expect("GameFailView");
  walk.Press("GameFailView", "refuseBtn");
  walk.Arrive(1.0f, "GameOverView", "game-over");

  walk.Press("GameOverView", "continueGameBtn");
  walk.Wait(1.0f);
  walk.Press("LotteryView", "passBtn");
  // Hands off: after the idle time the game pauses itself.
  if (Autoplay* autoplay = Autoplay::Current()) autoplay->SetEnabled(false);
  walk.Arrive(8.0f, "GamePauseView", "pause");
  walk.Press("GamePauseView", "");
  walk.Wait(0.5f);

  // Thai needs its own font next to the digits' one; English ones the other way round.
  const std::string other = walk.language == Locale::TaiYu ? std::string(Locale::ENGLISH) : std::string(Locale::TaiYu);
  player->ChangeLanguage(other);
  if (Autoplay* autoplay = Autoplay::Current()) autoplay->SetEnabled(true);
  walk.Wait(4.0f);
  walk.Shoot("play-" + other);
}

}  // namespace

int Tour::Run(const TourOptions& options) {
  std::error_code ec;
  std::filesystem::create_directories(options.outDir, ec);
  if (!std::filesystem::is_directory(options.outDir, ec)) {
    std::fprintf(stderr, "gobble: cannot create the folder %s\n", options.outDir.c_str());
    return 1;
  }
  engine::EngineOptions engineOptions;
  engineOptions.headless = true;
  engineOptions.offscreen = true;
  engineOptions.windowWidth = options.width;
  engineOptions.windowHeight = options.height;
  engine::Engine engine(engineOptions);
  // The tour shows the game as a new player sees it, and never touches real preferences.
  engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
  AnalyticsJournal::SetDefaultPath(std::nullopt);
  if (options.ads) AdsCfg::OverrideProvider(options.ads);
  engine::Audio::SetBackend(std::make_unique<engine::NullAudioBackend>());
  engine::Resources::SetAssetsDir(options.assetsDir);
  engine::Random::Seed(options.seed);
  engine::Log::SetMinStderrLevel(engine::LogLevel::Warning);
  engine.SetPhysics(std::make_unique<engine::PhysicsWorld>(engine.scene()));
  auto renderer = std::make_unique<engine::SdlRenderer>(engineOptions, true);
  if (!renderer->ok()) {
    std::fprintf(stderr, "gobble: no offscreen renderer for the tour\n");
    return 1;
  }
  engine::SdlRenderer& renderRef = *renderer;
  engine.SetRenderer(std::move(renderer));
  ArtRegistry::RegisterAll();
  if (!options.traceEventsPath.empty() && !EventTrace::Open(options.traceEventsPath)) {
    std::fprintf(stderr, "gobble: cannot write the event trace %s\n", options.traceEventsPath.c_str());
    return 1;
  }
  if (!Locale::IsSelectable(options.language)) {
    std::fprintf(stderr, "gobble: tour: the game offers no language \"%s\"\n", options.language.c_str());
    return 1;
  }
  std::vector<std::string> problems;
  try {
    StartScene::Build();
    ContextLocator::GetInstance<PlayerManager>()->ChangeLanguage(options.language);
    if (options.fps) engine.SetTargetFrameRate(*options.fps);
    Walk walk(engine, renderRef, options.outDir, options.language);
    Script(walk);
    problems = walk.problems;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gobble: tour: %s\n", e.what());
    EventTrace::Close();
    return 1;
  }
  // A trace that could not be written fails the run once the pictures are taken.
  const bool traced = EventTrace::Close();
  for (const std::string& problem : problems) std::fprintf(stderr, "gobble: tour: %s\n", problem.c_str());
  return problems.empty() && traced ? 0 : 1;
}
