#include "app/InputRecorder.h"

#include <cmath>
#include <stdexcept>

#include "ads/AdsCfg.h"
#include "app/ContentVersion.h"
#include "dev/DebugLogView.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Random.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"

namespace {

// The rate start-up sets (AppContext) when no --fps is given.
constexpr int kStartUpFrameRate = 30;

std::pair<int, int> ScreenPixels() {
  const engine::Vector2 size = engine::Canvas::screenSize();
  return {static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y))};
}

// The replay asks the same of AdsCfg; the numbered providers beyond these have no service.
std::string AdsChoice() {
  const auto chosen = AdsCfg::providerOverride();
  if (!chosen) return "";
  switch (*chosen) {
    case AdsProvider::Noop:
      return "noop";
    case AdsProvider::Demo:
      return "demo";
    case AdsProvider::Applovin:
      return "network";
    default:
      return "";
  }
}

// The time scale is never changed by the game, so the step is the frame's own length.
float FrameStep() {
  const float scale = engine::Time::timeScale();
  return scale == 1 || scale <= 0 ? engine::Time::deltaTime() : engine::Time::deltaTime() / scale;
}

}  // namespace

RecordingHeader InputRecorder::HeaderForThisRun(const std::string& assetsDir, std::optional<int> fps) {
  RecordingHeader header;
  header.gameVersion = engine::Device::ApplicationVersion();
  header.content = ContentVersion::Hash(assetsDir).value_or("");
  header.settings = ContentVersion::SettingsHash(assetsDir).value_or("");
  header.seed = engine::Random::GetSeed();
  header.fps = fps.value_or(kStartUpFrameRate);
  std::tie(header.screenWidth, header.screenHeight) = ScreenPixels();
  header.dev = engine::Device::IsDevelopmentBuild();
  header.ads = AdsChoice();
  if (const auto* store = dynamic_cast<const engine::MemoryPreferenceStore*>(&engine::PlayerPrefs::GetStore())) {
    header.prefs = store->Snapshot();
  }
  return header;
}

InputRecorder::InputRecorder(const std::string& path, const RecordingHeader& header, Digest digest)
    : _path(path), _out(path, std::ios::binary | std::ios::trunc), _digest(std::move(digest)) {
  if (!_out) throw std::runtime_error("cannot write the recording " + path);
  _screenWidth = header.screenWidth;
  _screenHeight = header.screenHeight;
  Write(Recording::HeaderLine(header));
  _out.flush();
  engine::Input::SetFrameFilter([this](std::vector<engine::InputEvent>& events) { OnFrame(events); });
  _commandsId = DebugLogView::AddGmCommandReceived([this](const std::string& line) {
    _commands.push_back(Recording::CommandLine(engine::Time::frameCount(), line));
  });
  engine::Log::Info("[Record] recording to " + path);
}

InputRecorder::~InputRecorder() { Finish(); }

void InputRecorder::OnFrame(std::vector<engine::InputEvent>& events) {
  const int64_t frame = engine::Time::frameCount();
  if (frame == _frame) {
    // A step that ran no frame (the game in the background): its input is a batch of its own.
    if (events.empty()) return;
    Write(Recording::LaterLine(frame));
    for (const engine::InputEvent& event : events) Write(Recording::InputLine(frame, event));
    return;
  }
  _frame = frame;
  // The state after the previous frame, taken before this one changes anything.
  if (frame >= 1 && (frame - 1) % Recording::kCheckpointFrames == 0) {
    Write(Recording::DigestLine(frame - 1, _digest()));
    _out.flush();
  }
  WriteCommands();
  if (const float dt = FrameStep(); dt != _dt) {
    _dt = dt;
    Write(Recording::StepLine(frame, dt));
  }
  if (const auto [w, h] = ScreenPixels(); w != _screenWidth || h != _screenHeight) {
    _screenWidth = w;
    _screenHeight = h;
    Write(Recording::ScreenLine(frame, w, h));
  }
  for (const engine::InputEvent& event : events) Write(Recording::InputLine(frame, event));
}

void InputRecorder::Write(const std::string& line) { _out << line << '\n'; }

// Commands run after a frame, and the checkpoint of the frame before is only taken as the next
// one begins: they follow it, so the file's frames keep going forward.
void InputRecorder::WriteCommands() {
  for (const std::string& line : _commands) Write(line);
  _commands.clear();
}

bool InputRecorder::Finish() {
  if (_finished) return _written;
  _finished = true;
  engine::Input::SetFrameFilter(nullptr);
  DebugLogView::RemoveGmCommandReceived(_commandsId);
  WriteCommands();
  try {
    Write(Recording::EndLine(engine::Time::frameCount(), _digest()));
  } catch (const std::exception& e) {
    // A start-up that failed half way has no state to digest; the file then has no end.
    engine::Log::Error(std::string("[Record] no final state for ") + _path + ": " + e.what());
  }
  _out.flush();
  if (!_out) {
    engine::Log::Error("[Record] could not write all of " + _path);
    _written = false;
    return false;
  }
  engine::Log::Info("[Record] " + std::to_string(engine::Time::frameCount()) + " frames recorded to " + _path);
  return true;
}
