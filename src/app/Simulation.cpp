/*
 * Runs the whole game headless in one function and returns what happened as a summary that can
 * print itself as JSON. Run prepares the engine, storage, random seed and observers, builds the
 * start scene, and then alternates the simulated player's action with one engine frame until the
 * game time is used up. The player's listeners and the frame loop both write to the same summary,
 * while the optional details object keeps its own record and hands over its text at the end.
 */
#include "app/Simulation.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "ads/AdsCfg.h"
#include "app/AppContext.h"
#include "app/AppContextView.h"
#include "app/ArtRegistry.h"
#include "app/EventTrace.h"
#include "app/InputRecorder.h"
#include "app/ScreenPresser.h"
#include "app/SimulatedPlayer.h"
#include "app/SimulationDetails.h"
#include "app/StartScene.h"
#include "app/StateDigest.h"
#include "core/AppEventType.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Device.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/prefs/JsonFilePreferenceStore.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/Autoplay.h"
#include "game/MouseActionController.h"
#include "player/PlayerManager.h"
#include "track/AnalyticsJournal.h"
#include "zub/ContextLocator.h"
#include "zub/EventDispatcher.h"

namespace {

// Fixed to three decimals, so 12.3456 becomes 12.346.
std::string Number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3f", value);
  return buffer;
}

}  // namespace

std::string SimulationSummary::ToJson() const {
  std::string out = "{";
  out += "\"seed\": " + std::to_string(seed);
  out += ", \"seconds\": " + Number(seconds);
  out += ", \"frames\": " + std::to_string(frames);
  out += ", \"games\": " + std::to_string(games);
  out += ", \"maxLevel\": " + std::to_string(maxLevel);
  out += ", \"bestScore\": " + std::to_string(bestScore);
  out += ", \"eaten\": " + std::to_string(eaten);
  out += ", \"hits\": " + std::to_string(hits);
  out += ", \"deaths\": " + std::to_string(deaths);
  out += ", \"hurtGames\": " + std::to_string(hurtGames);
  out += ", \"props\": " + std::to_string(props);
  out += ", \"waves\": " + std::to_string(waves);
  out += ", \"ads\": " + std::to_string(ads);
  out += ", \"missionsCompleted\": " + std::to_string(missionsCompleted);
  // An unset value is written as JSON null, so it cannot be read as a time of zero.
  out += ", \"firstMissionSeconds\": " + (firstMissionSeconds ? Number(*firstMissionSeconds) : std::string("null"));
  out += ", \"playSeconds\": " + Number(playSeconds);
  out += ", \"giantSeconds\": " + Number(giantSeconds);
  out += ", \"doubleExpSeconds\": " + Number(doubleExpSeconds);
  // Already JSON, so it goes in without quotes; when empty the key is left out.
  if (!details.empty()) out += ", \"details\": " + details;
  out += "}";
  return out;
}

SimulationSummary Simulation::Run(const SimulationOptions& options) {
  SimulationSummary summary;
  summary.seed = options.seed;
  // Declared before the engine, so on every way out, exceptions included, it is released after the
  // engine is gone.
  engine::FolderLock dataLock;  // held for the whole run when a data folder is given

  engine::EngineOptions engineOptions;
  engineOptions.headless = true;
  engine::Engine engine(engineOptions);
  // Everything below belongs to this run's engine, so runs on other threads stay apart.
  engine::Engine::Scope use(engine);
  // A simulation never touches the player's own preferences, and it is silent. With a data
  // folder it keeps its preferences and analytics there, the way the game does.
  if (options.dataDir.empty()) {
    engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    AnalyticsJournal::SetDefaultPath(std::nullopt);
  } else {
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    // create_directories reports through the error code instead of throwing, and this check
    // decides, so a folder that already exists is fine.
    if (!std::filesystem::is_directory(options.dataDir, ec)) {
      throw std::runtime_error("cannot create the data folder " + options.dataDir);
    }
    engine::Paths::SetDataDir(options.dataDir);
    engine::Device::ResetDeviceIdCache();
    const std::filesystem::path dir = engine::Paths::DataDir();
    // The simulation writes the folder like the game; it does not share it with a running one.
    if (!dataLock.TryLock(dir)) {
      throw std::runtime_error(dataLock.Busy() ? "another Gobble Galaxy is using " + dir.string() : dataLock.Error());
    }
    engine::PlayerPrefs::SetStore(std::make_unique<engine::JsonFilePreferenceStore>(dir / "prefs.json"));
    AnalyticsJournal::SetDefaultPath(dir / AnalyticsJournal::kFileName);
  }
  if (options.ads) AdsCfg::OverrideProvider(options.ads);
  engine::Audio::SetBackend(std::make_unique<engine::NullAudioBackend>());
  engine::Resources::SetAssetsDir(options.assetsDir);
  // Seeded before the scene is built, because start-up runs inside Build and a random number drawn
  // there must come from this seed too.
  engine::Random::Seed(options.seed);
  engine.SetPhysics(std::make_unique<engine::PhysicsWorld>(engine.scene()));
  ArtRegistry::RegisterAll();
  if (!options.traceEventsPath.empty() && !EventTrace::Open(options.traceEventsPath)) {
    throw std::runtime_error("cannot write the event trace " + options.traceEventsPath);
  }
  std::unique_ptr<InputRecorder> recorder;
  if (!options.recordPath.empty()) {
    recorder = std::make_unique<InputRecorder>(
        options.recordPath, InputRecorder::HeaderForThisRun(options.assetsDir, options.fps), StateDigest::Current);
  }
  StartScene::Build();
  if (options.fps) engine.SetTargetFrameRate(*options.fps);
  Autoplay::Enable();

  // Looked up only now, since Build adds the component that starts the context.
  auto dispatcher = ContextLocator::GetContextDispatcher();
  auto player = ContextLocator::GetInstance<PlayerManager>();
  auto controller = ContextLocator::GetInstance<MouseActionController>();
  ScreenPresser presser(engine);
  SimulatedPlayer driver(options.revive, summary, presser);
  driver.Listen(*dispatcher);
  std::optional<SimulationDetails> details;
  if (options.details) {
    details.emplace(*player);
    details->Listen(*dispatcher);
    details->Sample(engine::Time::time());
  }

  // The start screen: a tap anywhere starts a game in the current mission.
  for (int i = 0; i < engine.targetFrameRate(); ++i) engine.Step();
  // One second of frames has let the screen settle, for example 30 steps at 30 frames per second.
  // The empty button name presses the view itself.
  if (!presser.PressIn("StartView", "")) throw std::runtime_error("the start screen is not showing");
  // The small margin absorbs rounding in the summed frame times: a clock at 599.99995 counts as
  // 600 and adds no extra frame. The settling second counts towards the limit too.
  while (engine::Time::time() + 1e-4f < options.seconds) {
    driver.Act();
    engine.Step();
    // A running game: the avatar follows the finger (no pause, no end screen).
    if (controller && !controller->stopMoving) {
      const float dt = engine::Time::deltaTime();
      // Giant and double experience seconds are counted inside running play, so a frame may add to
      // both.
      summary.playSeconds += dt;
      if (controller->isBigPropEffect) summary.giantSeconds += dt;
      if (player->expMulit > 1) summary.doubleExpSeconds += dt;
    }
    // Peaks are taken after each frame, so a later drop in the player's level or score does not
    // lower them.
    summary.maxLevel = std::max(summary.maxLevel, player->GetCurrentPlayer().level());
    summary.bestScore = std::max(summary.bestScore, player->GetCurrentPlayer().score);
    if (details) details->Sample(engine::Time::time());
  }
  if (details) summary.details = details->ToJson();
  summary.frames = engine::Time::frameCount();
  summary.seconds = engine::Time::time();
  // A recording that could not be finished marks the summary instead of throwing, so the run's
  // figures are still returned.
  if (recorder && !recorder->Finish()) summary.recordFailed = true;
  summary.traceFailed = !EventTrace::Close();
  return summary;
}
