#include "app/Simulation.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "ads/AdsActionType.h"
#include "ads/AdsCfg.h"
#include "ads/AdsEvent.h"
#include "ads/AdsEventType.h"
#include "ads/DesktopAdScreen.h"
#include "app/AppContext.h"
#include "app/AppContextView.h"
#include "app/ArtRegistry.h"
#include "app/EventTrace.h"
#include "app/InputRecorder.h"
#include "app/ScreenPresser.h"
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

// What a player does between frames, decided from what the game showed.
enum class Pending { None, StartNextGame, Revive, Decline, Continue, Resume };

// Seconds a player takes to react to a screen, so that screens open and settle first.
constexpr float kReactionSeconds = 1.0f;
// A revive video that did not start (not loaded yet) is asked for again this often, and
// after this many tries the player gives up and declines.
constexpr float kReviveCheckSeconds = 2.0f;
constexpr int kReviveTries = 5;

// The simulated player: it watches the application events and answers each screen by
// pressing that screen's real button.
class Driver {
 public:
  Driver(const SimulationOptions& options, SimulationSummary& summary, ScreenPresser& presser)
      : _options(options), _summary(summary), _presser(presser) {}

  void Listen(zub::IEventDispatcher& d) {
    d.AddListener(AppEventType::UserUpdateScore, [this] { ++_summary.eaten; });
    d.AddListener(AppEventType::UserUpdateHp, [this](const zub::IEvent& e) {
      if (const auto* change = e.DataAs<int32_t>(); change && *change < 0) {
        ++_summary.hits;
        if (_inGame && !_hurt) ++_summary.hurtGames;
        _hurt = true;
      }
    });
    d.AddListener(AppEventType::PropReceived, [this] { ++_summary.props; });
    d.AddListener(AppEventType::UIShowAlienWaveNotice, [this] { ++_summary.waves; });
    d.AddListener(AppEventType::GameFailedViewOpen, [this] {
      if (!_inGame) return;
      // A second hit in the same frame reports the failure again; it is still one death.
      if (!_dead) ++_summary.deaths;
      _dead = true;
      Schedule(_options.revive ? Pending::Revive : Pending::Decline);
    });
    d.AddListener(AppEventType::GameReview, [this] { _dead = false; });
    d.AddListener(AppEventType::GameOverViewOpen, [this](const zub::IEvent& e) {
      const bool* completed = e.DataAs<bool>();
      if (completed && *completed) {
        ++_summary.missionsCompleted;
        if (!_summary.firstMissionSeconds) _summary.firstMissionSeconds = engine::Time::time();
      }
      _inGame = false;
      Schedule(Pending::Continue);
    });
    d.AddListener(AppEventType::AlienLotteryViewOpen, [this] {
      if (!_inGame) Schedule(Pending::StartNextGame);
    });
    d.AddListener(AppEventType::GamePauseViewOpen, [this] { Schedule(Pending::Resume); });
    d.AddListener(AdsEventType::AdsCommonEvent, [this](const zub::IEvent& e) {
      if (const auto* ad = e.DataAs<AdsEvent>(); ad && ad->ActionType == AdsActionType::Closed) ++_summary.ads;
    });
  }

  // Acts once the reaction time has passed; call between frames, never from a listener.
  // A button that is not on screen yet is tried again on the next frame.
  void Act() {
    // An ad covers everything: close it once it lets you, and only then go on.
    if (ScreenPresser::AdShowing()) {
      if (!ScreenPresser::FindIn(DesktopAdScreen::kName, DesktopAdScreen::kCloseButtonName)) return;
      if (_adCloseDue < 0) _adCloseDue = engine::Time::time() + kReactionSeconds;
      if (engine::Time::time() >= _adCloseDue && _presser.CloseAd()) _adCloseDue = -1;
      return;
    }
    _adCloseDue = -1;
    CheckRevive();
    if (_pending == Pending::None || engine::Time::time() < _due) return;
    Pending what = _pending;
    _pending = Pending::None;
    bool pressed = false;
    switch (what) {
      case Pending::StartNextGame:
        pressed = _presser.PressIn("LotteryView", "passBtn");
        if (pressed) {
          ++_summary.games;
          _inGame = true;
          _dead = false;
          _hurt = false;
        }
        break;
      case Pending::Revive:
        pressed = _presser.PressIn("GameFailView", "adReviewBtn");
        if (pressed) _reviveCheckAt = engine::Time::time() + kReviveCheckSeconds;
        break;
      case Pending::Decline:
        pressed = _presser.PressIn("GameFailView", "refuseBtn");
        break;
      case Pending::Continue:
        pressed = _presser.PressIn("GameOverView", "continueGameBtn");
        break;
      case Pending::Resume:
        pressed = _presser.PressIn("GamePauseView", "");
        break;
      case Pending::None:
        pressed = true;
        break;
    }
    if (!pressed && _pending == Pending::None) _pending = what;
  }

 private:
  // The revive screen is still up after the video was asked for: the video was not ready.
  void CheckRevive() {
    if (_reviveCheckAt < 0 || engine::Time::time() < _reviveCheckAt) return;
    _reviveCheckAt = -1;
    if (!ScreenPresser::FindActive("GameFailView")) {
      _reviveTries = 0;
      return;
    }
    Schedule(++_reviveTries < kReviveTries ? Pending::Revive : Pending::Decline);
    if (_reviveTries >= kReviveTries) _reviveTries = 0;
  }

  void Schedule(Pending what) {
    _pending = what;
    _due = engine::Time::time() + kReactionSeconds;
  }

  const SimulationOptions& _options;
  SimulationSummary& _summary;
  ScreenPresser& _presser;
  Pending _pending = Pending::None;
  float _due = 0;
  bool _inGame = false;
  float _adCloseDue = -1;
  float _reviveCheckAt = -1;
  int _reviveTries = 0;
  bool _dead = false;
  bool _hurt = false;
};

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
  out += ", \"firstMissionSeconds\": " + (firstMissionSeconds ? Number(*firstMissionSeconds) : std::string("null"));
  out += ", \"playSeconds\": " + Number(playSeconds);
  out += ", \"giantSeconds\": " + Number(giantSeconds);
  out += ", \"doubleExpSeconds\": " + Number(doubleExpSeconds);
  if (!details.empty()) out += ", \"details\": " + details;
  out += "}";
  return out;
}

SimulationSummary Simulation::Run(const SimulationOptions& options) {
  SimulationSummary summary;
  summary.seed = options.seed;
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

  auto dispatcher = ContextLocator::GetContextDispatcher();
  auto player = ContextLocator::GetInstance<PlayerManager>();
  auto controller = ContextLocator::GetInstance<MouseActionController>();
  ScreenPresser presser(engine);
  Driver driver(options, summary, presser);
  driver.Listen(*dispatcher);
  std::optional<SimulationDetails> details;
  if (options.details) {
    details.emplace(*player);
    details->Listen(*dispatcher);
    details->Sample(engine::Time::time());
  }

  // The start screen: a tap anywhere starts a game in the current mission.
  for (int i = 0; i < engine.targetFrameRate(); ++i) engine.Step();
  if (!presser.PressIn("StartView", "")) throw std::runtime_error("the start screen is not showing");
  while (engine::Time::time() + 1e-4f < options.seconds) {
    driver.Act();
    engine.Step();
    // A running game: the avatar follows the finger (no pause, no end screen).
    if (controller && !controller->stopMoving) {
      const float dt = engine::Time::deltaTime();
      summary.playSeconds += dt;
      if (controller->isBigPropEffect) summary.giantSeconds += dt;
      if (player->expMulit > 1) summary.doubleExpSeconds += dt;
    }
    summary.maxLevel = std::max(summary.maxLevel, player->GetCurrentPlayer().level());
    summary.bestScore = std::max(summary.bestScore, player->GetCurrentPlayer().score);
    if (details) details->Sample(engine::Time::time());
  }
  if (details) summary.details = details->ToJson();
  summary.frames = engine::Time::frameCount();
  summary.seconds = engine::Time::time();
  if (recorder && !recorder->Finish()) summary.recordFailed = true;
  summary.traceFailed = !EventTrace::Close();
  return summary;
}
