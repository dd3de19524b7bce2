#pragma once
// A recorded run of the game: how it started and every input it received, frame by frame,
// with a state digest every 30 frames and at the end. Written by InputRecorder, played back
// by Replay. The file is JSON lines (README, "Recordings"): a header object, then one array
// per event, [frame, kind, ...]:
//
//   {"recording": 1, "game": "0.1.0", "content": "…", "settings": "…", "seed": 7, "fps": 30,
//    "screen": [450, 800], "dev": false, "ads": null, "prefs": {…}}
//   [1, "dt", 0.0333333]            frame step in seconds, from this frame on
//   [31, "down", 225, 400.5]        pointer down / move / up, screen pixels, y up
//   [40, "key", "Tab", true, false, 1] key, pressed, auto-repeat, modifier bits
//   [41, "pad", "button", 0, "A", true] pad id 0: "added", "removed", "button" or "axis"
//   [50, "focus", false]             the game left the player (true: came back)
//   [51, "later"]                    the input after it arrived in a later step that ran
//                                    no frame (the game in the background)
//   [45, "command", "player level 9"] a developer command line, run after that frame
//   [30, "hash", "0123456789abcdef"] state digest after that frame
//   [900, "end", "…"]                the last frame and the final digest
//
// "screen" [frame, "screen", w, h] is a window that changed size. A reader that meets a kind
// or a name it does not know refuses the file rather than replay a different game.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

struct RecordingHeader {
  static constexpr int kFormat = 1;
  int format = kFormat;
  std::string gameVersion;
  std::string content;   // ContentVersion::Hash
  std::string settings;  // ContentVersion::SettingsHash
  uint64_t seed = 1;
  int fps = 30;
  int screenWidth = 450;
  int screenHeight = 800;
  bool dev = false;
  std::string ads;           // "noop", "demo", "network"; empty: the build's profile
  std::string prefs = "{}";  // the preference store as it was at the start, a JSON object
};

// What one frame received.
struct RecordedFrame {
  std::vector<engine::InputEvent> input;  // in the order the frame applied them
  // What arrived in the steps after, while the game was in the background and ran no frame:
  // one batch per step, applied one per step, so each frame sees what it saw at the time.
  std::vector<std::vector<engine::InputEvent>> later;
  std::vector<engine::InputEvent>& Batch() { return later.empty() ? input : later.back(); }
  std::vector<std::string> commands;  // run after the frame, in order
  std::optional<float> dt;
  std::optional<std::pair<int, int>> screen;
};

class Recording {
 public:
  static constexpr int64_t kCheckpointFrames = 30;

  RecordingHeader header;
  std::map<int64_t, RecordedFrame> frames;  // only frames that received something
  std::map<int64_t, uint64_t> digests;
  std::optional<int64_t> endFrame;
  std::optional<uint64_t> endDigest;

  // The last frame the file speaks of: its end, or the last event or digest of a run that
  // stopped without one.
  int64_t LastFrame() const;

  // Throws std::runtime_error with a one-line reason ("r.gg line 12: ...").
  static Recording Read(const std::filesystem::path& path);

  static std::string HeaderLine(const RecordingHeader& header);
  static std::string InputLine(int64_t frame, const engine::InputEvent& event);
  static std::string LaterLine(int64_t frame);
  static std::string StepLine(int64_t frame, float dt);
  static std::string ScreenLine(int64_t frame, int width, int height);
  static std::string CommandLine(int64_t frame, const std::string& line);
  static std::string DigestLine(int64_t frame, uint64_t digest);
  static std::string EndLine(int64_t frame, uint64_t digest);
};
