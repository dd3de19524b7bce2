#include "app/GameLauncher.h"

#include <chrono>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ads/AdsCfg.h"
#include "ads/AdsProvider.h"
#include "app/ArtRegistry.h"
#include "app/DevCfg.h"
#include "app/DevServerCfg.h"
#include "app/EventTrace.h"
#include "app/InputRecorder.h"
#include "app/ScreenPresser.h"
#include "app/SimulatedPlayer.h"
#include "app/Simulation.h"
#include "app/StartScene.h"
#include "app/StateDigest.h"
#include "app/TitleScene.h"
#include "app/WindowPreferences.h"
#include "art/AlienArt.h"
#include "art/Gallery.h"
#include "art/Warmup.h"
#include "core/AppEventType.h"
#include "defs/CheckData.h"
#include "dev/DebugLogView.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Device.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/prefs/JsonFilePreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SdlRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Services.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Autoplay.h"
#include "player/PlayerManager.h"
#include "track/AnalyticsJournal.h"
#include "ui/groupselect/AlienGroupSelectView.h"
#include "zub/ContextLocator.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// When a display is named but cannot be opened, the line says which one.
std::string NoDisplayMessage() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const bool named = (x11 && *x11) || (wayland && *wayland);
  if (!named) return "no display found (DISPLAY and WAYLAND_DISPLAY are unset): run with --headless, or set DISPLAY";
  std::string shown = x11 && *x11 ? std::string("DISPLAY=") + x11 : std::string("WAYLAND_DISPLAY=") + wayland;
  return "no display could be opened (" + shown + "): run with --headless, or check the display";
}

uint64_t ChooseSeed(const LaunchOptions& options) {
  if (options.seed) return *options.seed;
  // A headless run must be reproducible from its command line alone.
  if (options.headless) return 1;
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

bool GameLauncher::PrepareEnvironment(const LaunchOptions& options, FolderLock& dataLock) {
  std::error_code ec;
  if (!fs::is_directory(options.assetsDir, ec)) {
    std::fprintf(stderr, "gobble: assets folder not found: %s\n", fs::absolute(options.assetsDir, ec).c_str());
    return false;
  }
  Resources::SetAssetsDir(options.assetsDir);
  Paths::SetAssetsDir(options.assetsDir);
  if (!options.dataDir.empty()) Paths::SetDataDir(options.dataDir);
  fs::path dataDir = Paths::DataDir();
  if (!fs::is_directory(dataDir, ec)) {
    std::fprintf(stderr, "gobble: cannot create the data folder %s\n", dataDir.c_str());
    return false;
  }
  // Two games on one folder would each write the file from their own memory and lose the
  // other's changes; the second one plays on with what the file held when it started, and
  // writes nothing to the folder.
  if (dataLock.TryLock(dataDir)) {
    PlayerPrefs::SetStore(std::make_unique<JsonFilePreferenceStore>(dataDir / "prefs.json"));
    AnalyticsJournal::SetDefaultPath(dataDir / AnalyticsJournal::kFileName);
  } else {
    const std::string why = dataLock.Busy() ? "another Gobble Galaxy is using " + dataDir.string() : dataLock.Error();
    Log::Warning("[Main] " + why + "; preferences stay in memory and analytics are not recorded for this run");
    PlayerPrefs::SetStore(
        std::make_unique<JsonFilePreferenceStore>(dataDir / "prefs.json", JsonFilePreferenceStore::Access::ReadOnly));
  }
  if (options.ads) AdsCfg::OverrideProvider(options.ads);
  Device::SetDevelopmentBuild(options.dev);
  DevCfg::ShowConsole(options.console);
  // The debug lines (the process environment among them) are for a developer who asks.
  const char* level = std::getenv("GOBBLE_LOG");
  if (options.dev || (level != nullptr && std::string_view(level) == "debug")) Log::SetDebug(true);
  uint64_t seed = ChooseSeed(options);
  Random::Seed(seed);
  Log::Info("[Main] seed " + std::to_string(seed));
  return true;
}

int GameLauncher::RunGame(const LaunchOptions& options) {
  const auto launched = std::chrono::steady_clock::now();
#if defined(__GLIBC__)
  // glibc raises its mmap threshold each time a big block is freed, after which big
  // short-lived buffers (the music mix, a picture being resized) are carved from the heap
  // and the heap keeps their pages: fixed thresholds hand them back to the system.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
  // Each worker thread (art, copies, music, sound) would get an arena of its own, whose freed
  // blocks the other threads never reuse: two arenas are enough for threads that rarely meet.
  mallopt(M_ARENA_MAX, 2);
#endif
  // Held until the game ends, past the engine that owns the preference store.
  FolderLock dataLock;
  EngineOptions engineOptions;
  engineOptions.headless = options.headless;
  engineOptions.offscreen = options.headless && !options.screenshotPath.empty();
  engineOptions.windowWidth = options.windowWidth;
  engineOptions.windowHeight = options.windowHeight;
  Engine engine(engineOptions);
  if (!PrepareEnvironment(options, dataLock)) return 1;
  // The window's remembered size is a preference, read once the store is in place. Offscreen
  // pictures keep the size asked for, so they come out the same on every machine.
  const bool window = !options.headless;
  if (window) WindowPreferences::Apply(engineOptions, options.windowSizeGiven);
  engine.SetPhysics(std::make_unique<PhysicsWorld>(engine.scene()));
  WindowPreferences::Shown opened;  // what the player may change by the end
  if (!options.headless || !options.screenshotPath.empty()) {
    auto renderer = std::make_unique<SdlRenderer>(engineOptions, engineOptions.offscreen);
    if (renderer->noDisplay()) {
      std::fprintf(stderr, "%s\n", NoDisplayMessage().c_str());
      return 1;
    }
    if (!renderer->ok()) {
      std::fprintf(stderr, "gobble: could not open a window (try --headless)\n");
      return 1;
    }
    opened = WindowPreferences::Of(*renderer);
    engine.SetRenderer(std::move(renderer));
  }
  if (!options.headless) Audio::SetBackend(std::make_unique<SdlMixerBackend>());
  ArtRegistry::RegisterAll();

  if (!options.traceEventsPath.empty() && !EventTrace::Open(options.traceEventsPath)) {
    std::fprintf(stderr, "gobble: cannot write the event trace %s\n", options.traceEventsPath.c_str());
    return 1;
  }
  DevServerCfg::Install(options.serverUrl.empty() ? std::nullopt : std::optional<std::string>(options.serverUrl));
  std::shared_ptr<art::Warmup> warmup;
  std::unique_ptr<InputRecorder> recorder;
  try {
    if (!options.recordPath.empty()) {
      recorder = std::make_unique<InputRecorder>(
          options.recordPath, InputRecorder::HeaderForThisRun(options.assetsDir, options.fps), StateDigest::Current);
    }
    StartScene::Build();
    if (options.fps) engine.SetTargetFrameRate(*options.fps);
    // Only a run that draws needs its art ahead; the worker stops before the engine goes.
    engine.memory().Add(art::AlienArt::MemoryUse);
    if (engine.renderer()) {
      auto player = ContextLocator::GetInstance<PlayerManager>();
      ArtRegistry::KeepRigsFor(player->currentAlienGroup());
      warmup = std::make_shared<art::Warmup>(ArtRegistry::WarmupJobs(player->currentAlienGroup(), player->language));
      auto* sdl = dynamic_cast<SdlRenderer*>(engine.renderer());
      if (sdl) sdl->PrepareAhead(ArtRegistry::WarmupSprites(player->currentAlienGroup(), player->language));
      // As the player grows, the rigs of the levels about to come are made ahead.
      auto ahead = [player, weak = std::weak_ptr<art::Warmup>(warmup)] {
        if (auto w = weak.lock()) w->Add(ArtRegistry::RigsAround(player->currentAlienGroup(), player->player.level()));
      };
      auto dispatcher = ContextLocator::GetContextDispatcher();
      dispatcher->AddListener(AppEventType::AlienLevelSet, ahead);
      dispatcher->AddListener(AppEventType::UserLevelUp, ahead);
      // Another mission: the old group's rigs go with its aliens, the new group's come ahead.
      dispatcher->AddListener(AppEventType::AlienGroupSet, [player, weak = std::weak_ptr<art::Warmup>(warmup)] {
        ArtRegistry::KeepRigsFor(player->currentAlienGroup());
        ArtRegistry::KeepPicturesFor(player->currentAlienGroup(), player->language);
        if (auto w = weak.lock()) w->Add(ArtRegistry::GroupRigs(player->currentAlienGroup()));
      });
      // A mission picked on the group selection: the pictures its lottery and field open with
      // are made while the player reaches for the confirm button, not in the lottery's first frame.
      dispatcher->AddListener(AlienGroupSelectView::kBtnClick, [player, sdl, weak = std::weak_ptr<art::Warmup>(warmup),
                                                                warmed = player->currentAlienGroup()]() mutable {
        if (player->currentAlienGroup() == warmed) return;
        warmed = player->currentAlienGroup();
        auto sprites = ArtRegistry::WarmupSprites(warmed, player->language);
        if (auto w = weak.lock()) w->Add(ArtRegistry::PictureJobs(sprites));
        if (sdl) sdl->PrepareAhead(std::move(sprites));
      });
    }
    if (options.autoplay) Autoplay::Enable();
    GameObject* canvas = GameObject::Find(StartScene::kCanvasName);
    if (!canvas->GetComponent<Canvas>()) canvas->AddComponent<Canvas>();
    Transform* root = canvas->transform().Find(StartScene::kPopupRootName);
    if (!root->gameObject().GetComponent<RectTransform>()) {
      auto* rect = root->gameObject().AddComponent<RectTransform>();
      rect->SetAnchors({0, 0}, {1, 1});
      rect->SetSizeDelta({0, 0});
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gobble: %s\n", e.what());
    return 1;
  }

  int exitCode = 0;
  try {
    if (options.frames != 0) {
      // The first frame is what a player waits for: start-up, the first screen and its art.
      engine.Step();
      auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - launched);
      Log::Info("[Main] first frame after " + std::to_string(ms.count()) + " ms");
    }
    // The same road as a line typed into the console.
    for (const std::string& line : options.execLines) {
      Log::Info("[Exec] " + line);
      DebugLogView::CallCommandCallback(line);
    }
    // The autoplay answers the screens around play too, so a run goes on game after game.
    SimulationSummary played;
    ScreenPresser presser(engine);
    std::optional<SimulatedPlayerTour> tour;
    if (options.autoplayTour) {
      tour.emplace([](const std::string& line) {
        Log::Info("[Autoplay] " + line);
        DebugLogView::CallCommandCallback(line);
      });
    }
    std::optional<SimulatedPlayer> player;
    if (options.autoplay) {
      player.emplace(false, played, presser, tour ? &*tour : nullptr);
      player->Listen(*ContextLocator::GetContextDispatcher());
      if (ScreenPresser::FindActive("StartView")) player->StartFromStartScreen();
    }
    auto betweenFrames = [&] {
      if (player) player->Act();
    };
    if (!options.screenshotPath.empty()) {
      engine.Run(-1, [&] {
        betweenFrames();
        return Time::frameCount() > 0 && Time::time() + 1e-4f >= options.screenshotAfter;
      });
      if (!engine.renderer() || !engine.renderer()->SaveScreenshot(options.screenshotPath)) {
        std::fprintf(stderr, "gobble: could not write the screenshot %s\n", options.screenshotPath.c_str());
        exitCode = 1;
      } else {
        Log::Info("[Main] screenshot written to " + options.screenshotPath);
      }
      if (options.frames >= 0)
        engine.Run(std::max<int>(0, options.frames - static_cast<int>(Time::frameCount())), [&] {
          betweenFrames();
          return false;
        });
    } else {
      engine.Run(options.frames < 0 ? -1 : std::max<int>(0, options.frames - static_cast<int>(Time::frameCount())),
                 [&] {
                   betweenFrames();
                   return false;
                 });
    }
    if (player)
      Log::Info("[Autoplay] " + std::to_string(played.games) + " more games begun, " + std::to_string(played.deaths) +
                " deaths");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gobble: %s\n", e.what());
    exitCode = 1;
  }
  // With the launch time this tells how long leaving takes (bench/report.py reads it).
  const auto ran = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - launched);
  Log::Info("[Main] last frame after " + std::to_string(ran.count()) + " ms");
  if (auto* sdl = dynamic_cast<SdlRenderer*>(engine.renderer()); sdl && window)
    WindowPreferences::Remember(*sdl, opened);
  // A trace, log line or recording lost to a full disk was reported when it happened; the run still fails.
  if (recorder && !recorder->Finish()) exitCode = 1;
  if (!EventTrace::Close() || Log::FileFailed() || AnalyticsJournal::WriteFailed()) exitCode = 1;
  // The audio device drains on a worker while the engine and its window are taken down; the
  // engine's audio service completes the close as it goes.
  Audio::BeginShutdown();
  return exitCode;
}

int GameLauncher::RunGallery(const LaunchOptions& options, const std::string& outPath) {
  (void)options;
  try {
    double ms = art::Gallery::Write(outPath);
    std::printf("gallery written to %s (%.0f ms)\n", outPath.c_str(), ms);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gobble: %s\n", e.what());
    return 1;
  }
}

int GameLauncher::RunCheckData(const LaunchOptions& options) {
  std::error_code ec;
  if (!fs::is_directory(options.assetsDir, ec)) {
    std::fprintf(stderr, "gobble: assets folder not found: %s\n", fs::absolute(options.assetsDir, ec).c_str());
    return 1;
  }
  // The check runs no game, but it reads resources the way a run does.
  Services services;
  Resources::SetAssetsDir(options.assetsDir);
  Log::SetMinStderrLevel(LogLevel::Warning);
  // The ads layer sits above the definitions; its provider names come in as a rule.
  const CheckData::PropertyRule adsProvider{
      AdsCfg::PropertyKey, [](const std::string& value) -> std::optional<std::string> {
        AdsProvider provider{};
        if (zub::EnumUtils::TryParse(zub::Value(value), provider)) return std::nullopt;
        std::string names;
        for (const auto& [member, name] : zub::EnumMembers<AdsProvider>::list)
          names += (names.empty() ? "" : ", ") + std::string(name);
        return "\"" + value + "\" is no ads provider (" + names + "); the game would run without ads";
      }};
  return CheckData::Run(options.assetsDir, std::cout, {adsProvider});
}

int GameLauncher::RunSimulation(const SimulationOptions& options) {
  std::error_code ec;
  if (!fs::is_directory(options.assetsDir, ec)) {
    std::fprintf(stderr, "gobble: assets folder not found: %s\n", fs::absolute(options.assetsDir, ec).c_str());
    return 1;
  }
  // The summary is the output; the game's chatter would only slow the run down.
  Log::SetMinStderrLevel(LogLevel::Warning);
  try {
    SimulationSummary summary = Simulation::Run(options);
    std::printf("%s\n", summary.ToJson().c_str());
    return summary.traceFailed || summary.recordFailed || Log::FileFailed() || AnalyticsJournal::WriteFailed() ? 1 : 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gobble: %s\n", e.what());
    return 1;
  }
}

int GameLauncher::RunReplay(const ReplayOptions& options) {
  // The verdict is the output; the game's chatter stays in the log's warnings and errors.
  Log::SetMinStderrLevel(LogLevel::Warning);
  return Replay::Run(options, std::cout, std::cerr);
}
