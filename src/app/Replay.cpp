/*
 * Replays a recorded run and reports whether the game still reaches the same states. Run reads the
 * recording, refuses one made with other assets or settings, sets up the engine from the header
 * and then steps it until the last recorded frame, a difference, a quit or a background state with
 * no way back. Playback connects the two: its input filter hands over the recorded events in each
 * step and compares the digest of the frame before. Run asks it for the step length before each
 * step and has it run the developer commands after each finished frame. Playback keeps the
 * outcome, from which Run writes its closing line and picks the exit code.
 */
#include "app/Replay.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <ostream>
#include <thread>

#include "ads/AdsCfg.h"
#include "app/ArtRegistry.h"
#include "app/ContentVersion.h"
#include "app/EventTrace.h"
#include "app/Recording.h"
#include "app/StartScene.h"
#include "app/StateDigest.h"
#include "dev/DebugLogView.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Device.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SdlRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "track/AnalyticsJournal.h"

namespace {

// A name outside these three gives no value, and Run passes that on to AdsCfg as it is.
std::optional<AdsProvider> AdsFromName(const std::string& name) {
  if (name == "noop") return AdsProvider::Noop;
  if (name == "demo") return AdsProvider::Demo;
  if (name == "network") return AdsProvider::Applovin;
  return std::nullopt;
}

// Despite its name it shortens nothing: a hash comes back whole, and an empty one, which Run uses
// for a missing hash, reads "unknown".
std::string Short(const std::string& hash) { return hash.empty() ? "unknown" : hash; }

// Feeds the recorded input in place of whatever the window sent, and checks each
// checkpoint as the frame after it begins, exactly where the recorder took it.
class Playback {
 public:
  // The recording is kept by reference and must outlive this object. The header's screen size
  // holds until a frame brings another.
  explicit Playback(const Recording& recording)
      : _recording(recording), _screen{recording.header.screenWidth, recording.header.screenHeight} {}

  void Install() {
    // The filter captures a bare pointer to this object, so the Playback must stay in place for as
    // long as the filter is set.
    engine::Input::SetFrameFilter([this](std::vector<engine::InputEvent>& events) { OnFrame(events); });
  }

  // The developer commands of a frame, which ran once it was done.
  void RunCommands(int64_t frame) const {
    auto it = _recording.frames.find(frame);
    if (it == _recording.frames.end()) return;
    for (const std::string& line : it->second.commands) DebugLogView::CallCommandCallback(line);
  }

  // A frame without a step length of its own takes the last one given, so frames must be asked for
  // in order. With 0.016 kept at frame 1 and 0.033 at frame 5, frames 1 to 4 get 0.016 and later
  // ones 0.033. Asking twice for one frame gives the same answer.
  float StepFor(int64_t frame) {
    if (auto it = _recording.frames.find(frame); it != _recording.frames.end() && it->second.dt) _dt = *it->second.dt;
    return _dt;
  }

  // Compares the state now with the recording's digest of `frame`, if it kept one.
  void Check(int64_t frame) {
    // Only the first difference is kept; later states would differ as a consequence and hide where
    // it began.
    if (_parted) return;
    auto it = _recording.digests.find(frame);
    if (it == _recording.digests.end()) return;
    const uint64_t now = StateDigest::Current();
    if (now != it->second) {
      _parted = frame;
      _recorded = it->second;
      _replayed = now;
      return;
    }
    _agreed = frame;
    ++_checked;
  }

  // The end digest is separate from the checkpoints: if the last frame has both and both agree,
  // checked() counts two.
  void CheckEnd(int64_t frame) {
    if (_parted || !_recording.endDigest) return;
    const uint64_t now = StateDigest::Current();
    if (now != *_recording.endDigest) {
      _parted = frame;
      _recorded = *_recording.endDigest;
      _replayed = now;
    } else {
      _agreed = frame;
      ++_checked;
    }
  }

  std::optional<int64_t> parted() const { return _parted; }
  int64_t agreed() const { return _agreed; }
  uint64_t recorded() const { return _recorded; }
  uint64_t replayed() const { return _replayed; }
  int checked() const { return _checked; }
  // The game is in the background and the recording has nothing more for this step: the
  // recorded run never came back, so no later frame can be replayed.
  bool Stuck() const {
    // With two later batches, the first step of the frame and two more use up the input; if the
    // game is then still in the background, this turns true. A frame without later batches gets
    // there at once.
    if (engine::Input::inForeground()) return false;
    const auto it = _recording.frames.find(_frame);
    return it == _recording.frames.end() || _later >= it->second.later.size();
  }

 private:
  void OnFrame(std::vector<engine::InputEvent>& events) {
    const int64_t frame = engine::Time::frameCount();
    // The window's own events are dropped first, so live input cannot steer the replay even on
    // frames with nothing recorded.
    events.clear();
    const auto it = _recording.frames.find(frame);
    if (frame == _frame) {
      // A step that ran no frame, the game in the background: the next batch, if any.
      if (it != _recording.frames.end() && _later < it->second.later.size()) events = it->second.later[_later];
      ++_later;
      return;
    }
    _frame = frame;
    _later = 0;
    // Checked before this frame's input and screen size are applied, so the digest sees the state
    // the previous frame left. With an interval of 60, frames 1, 61 and 121 would check 0, 60 and
    // 120.
    if (frame >= 1 && (frame - 1) % Recording::kCheckpointFrames == 0) Check(frame - 1);
    if (it != _recording.frames.end()) {
      if (it->second.screen) _screen = *it->second.screen;
      events = it->second.input;
    }
    // Set on every new frame, since a recorded size stays in force until the next change.
    engine::Canvas::SetScreenSize(_screen.first, _screen.second);
  }

  const Recording& _recording;
  int64_t _frame = -1;  // the frame count at the last step
  size_t _later = 0;    // batches of that frame count handed over after its first step
  std::pair<int, int> _screen;
  float _dt = 0;
  // The frame of the first difference, empty while there is none; _recorded and _replayed mean
  // something only once it is set.
  std::optional<int64_t> _parted;
  int64_t _agreed = -1;
  uint64_t _recorded = 0;
  uint64_t _replayed = 0;
  int _checked = 0;
};

bool HasScreenChanges(const Recording& recording) {
  for (const auto& [frame, input] : recording.frames)
    if (input.screen) return true;
  return false;
}

}  // namespace

int Replay::Run(const ReplayOptions& options, std::ostream& out, std::ostream& err) {
  Recording recording;
  try {
    recording = Recording::Read(options.path);
  } catch (const std::exception& e) {
    err << "gobble: " << e.what() << "\n";
    return 1;
  }
  const RecordingHeader& header = recording.header;
  // A missing hash becomes an empty string, so it matches only a recording whose header holds an
  // empty one too.
  const std::string content = ContentVersion::Hash(options.assetsDir).value_or("");
  if (header.content != content) {
    err << "gobble: " << options.path << " was recorded with other content (" << Short(header.content) << ", this is "
        << Short(content) << "): replay it with the assets it was made with (--assets DIR)\n";
    return 1;
  }
  const std::string settings = ContentVersion::SettingsHash(options.assetsDir).value_or("");
  if (header.settings != settings) {
    err << "gobble: " << options.path << " was recorded with other settings in Config/AppMulti ("
        << Short(header.settings) << ", this is " << Short(settings)
        << "): replay it with the assets it was made with (--assets DIR)\n";
    return 1;
  }
  const bool window = !options.headless;
  // A window is opened once at the header's size, while a headless replay can follow each change
  // through the canvas size alone.
  if (window && HasScreenChanges(recording)) {
    err << "gobble: the window of " << options.path
        << " changed size during the recording; replay it with --headless\n";
    return 1;
  }

  engine::EngineOptions engineOptions;
  engineOptions.fps = header.fps;
  engineOptions.headless = !window;
  // A screenshot needs a renderer even without a window, so a headless run with a screenshot path
  // draws offscreen; without that path it gets no renderer.
  engineOptions.offscreen = !window && !options.screenshotPath.empty();
  engineOptions.windowWidth = header.screenWidth;
  engineOptions.windowHeight = header.screenHeight;
  engineOptions.title = "Gobble Galaxy replay";
  engine::Engine engine(engineOptions);
  engine::Engine::Scope use(engine);
  // The replay starts from the recorded preferences and leaves the player's own alone.
  auto store = std::make_unique<engine::MemoryPreferenceStore>();
  if (!store->Restore(header.prefs)) {
    err << "gobble: " << options.path << ": the recorded preferences do not read\n";
    return 1;
  }
  engine::PlayerPrefs::SetStore(std::move(store));
  AnalyticsJournal::SetDefaultPath(std::nullopt);
  engine::Resources::SetAssetsDir(options.assetsDir);
  engine::Paths::SetAssetsDir(options.assetsDir);
  engine::Device::SetDevelopmentBuild(header.dev);
  AdsCfg::OverrideProvider(AdsFromName(header.ads));
  // Seeded before the scene is built, so that random numbers drawn during start-up follow the
  // recorded seed too.
  engine::Random::Seed(header.seed);

  engine.SetPhysics(std::make_unique<engine::PhysicsWorld>(engine.scene()));
  if (window || !options.screenshotPath.empty()) {
    auto renderer = std::make_unique<engine::SdlRenderer>(engineOptions, engineOptions.offscreen);
    if (renderer->noDisplay() || !renderer->ok()) {
      err << "gobble: no window could be opened for the replay: run it with --headless\n";
      return 1;
    }
    // The pixels a window gets can differ from the size asked for, as on a high-density display,
    // so the real size is compared with the recorded one.
    if (renderer->width() != header.screenWidth || renderer->height() != header.screenHeight) {
      err << "gobble: this window is " << renderer->width() << "x" << renderer->height() << " pixels and "
          << options.path << " was recorded at " << header.screenWidth << "x" << header.screenHeight
          << ": replay it with --headless\n";
      return 1;
    }
    engine.SetRenderer(std::move(renderer));
  }
  // The first branch names the base pointer type because the two unique_ptr types have no common
  // type of their own.
  engine::Audio::SetBackend(window ? std::unique_ptr<engine::AudioBackend>(std::make_unique<engine::SdlMixerBackend>())
                                   : std::make_unique<engine::NullAudioBackend>());
  ArtRegistry::RegisterAll();
  if (!options.traceEventsPath.empty() && !EventTrace::Open(options.traceEventsPath)) {
    err << "gobble: cannot write the event trace " << options.traceEventsPath << "\n";
    return 1;
  }

  Playback playback(recording);
  int exitCode = 0;
  // Starting as done when no screenshot is wanted keeps the loop away from engine.renderer(),
  // which is set only with a window or a screenshot path.
  bool shot = options.screenshotPath.empty();
  bool stuck = false;
  const int64_t last = recording.LastFrame();
  try {
    StartScene::Build();
    engine.SetTargetFrameRate(header.fps);  // start-up set its own, as in the recorded run
    playback.Install();
    using Clock = std::chrono::steady_clock;
    auto due = Clock::now();
    // Zero or a negative speed plays at normal speed, which also keeps the division below valid.
    const float speed = options.speed > 0 ? options.speed : 1;
    // Counts frames and not steps, because a step in the background may run no frame.
    while (engine::Time::frameCount() < last && !playback.parted() && !engine.quitRequested()) {
      const float dt = playback.StepFor(engine::Time::frameCount() + 1);
      const int64_t before = engine::Time::frameCount();
      engine.Step(dt);
      // The frame count stood still, so commands, screenshot and pacing are skipped. Stepping goes
      // on while the game is in the foreground or recorded batches remain, one of which may bring
      // it back.
      if (engine::Time::frameCount() == before) {
        if (!playback.Stuck()) continue;
        stuck = true;
        break;
      }
      playback.RunCommands(engine::Time::frameCount());
      // The small margin absorbs rounding in the summed time: at 1.99995 a screenshot due at 2 is
      // already taken.
      if (!shot && engine::Time::time() + 1e-4f >= options.screenshotAfter) {
        shot = true;
        if (!engine.renderer()->SaveScreenshot(options.screenshotPath)) {
          err << "gobble: could not write the screenshot " << options.screenshotPath << "\n";
          exitCode = 1;
        }
      }
      if (window) {
        // A step of 0.02 s at speed 2 moves the deadline by 0.01 s. Adding to the old deadline
        // rather than to the present time keeps small oversleeps from piling up.
        due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(dt / speed));
        const auto now = Clock::now();
        if (due > now) {
          std::this_thread::sleep_until(due);
        } else {
          due = now;  // a slow frame is not made up for by rushing the next ones
        }
      }
    }
    if (!playback.parted() && !engine.quitRequested() && !stuck) {
      // OnFrame checks a frame only when the next one begins, so a checkpoint on the last frame
      // has to be compared here. After a quit the state is not the recorded end, and both checks
      // are skipped.
      playback.Check(engine::Time::frameCount());
      playback.CheckEnd(engine::Time::frameCount());
    }
  } catch (const std::exception& e) {
    err << "gobble: " << e.what() << "\n";
    exitCode = 1;
  }
  // Reached after an exception too, and before playback is destroyed.
  engine::Input::SetFrameFilter(nullptr);
  EventTrace::Close();

  // A difference is reported ahead of every other outcome, since it names the frame to look at.
  if (auto parted = playback.parted()) {
    err << "gobble: the replay parted from " << options.path << " at frame " << *parted;
    if (playback.agreed() >= 0) {
      err << " (the states agreed at frame " << playback.agreed() << ")";
    } else {
      err << " (no checkpoint agreed)";
    }
    err << ": recorded " << StateDigest::ToHex(playback.recorded()) << ", replayed "
        << StateDigest::ToHex(playback.replayed()) << "\n";
    exitCode = 1;
  } else if (stuck && engine::Time::frameCount() < last) {
    err << "gobble: the replay of " << options.path << " stopped at frame " << engine::Time::frameCount() << " of "
        << last << ": the game went to the background and the recording never brings it back\n";
    exitCode = 1;
  } else if (exitCode == 0) {
    const int64_t frames = engine::Time::frameCount();
    // With no difference, no stuck game and no error, ending early means that a quit was
    // requested; this counts as success.
    if (frames < last) {
      out << "replay of " << options.path << " stopped at frame " << frames << " of " << last << "; "
          << playback.checked() << " checkpoints agreed\n";
    } else if (!recording.endDigest) {
      out << "replay of " << options.path << ": " << frames << " frames, " << playback.checked()
          << " checkpoints agreed; the recording has no end (the run stopped early)\n";
    } else {
      out << "replay of " << options.path << ": " << frames << " frames, " << playback.checked()
          << " checkpoints agreed, the final state matches (" << StateDigest::ToHex(*recording.endDigest) << ")\n";
    }
  }
  // Shut down while the engine still exists; it is a local and goes away on return.
  engine::Audio::Shutdown();
  return exitCode;
}
