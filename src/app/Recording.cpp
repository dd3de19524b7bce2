/*
 * Turns the events of a run into lines of text and reads such a file back into data kept per
 * frame. Read goes through the file once, takes the header from the first line, then files each
 * event under its frame number in the order of the lines. The parsing helpers signal bad values
 * with std::invalid_argument, which Read turns into a runtime error with the path and line number.
 * Writers and parsers share the name tables and number formats, so a change to one side has to be
 * matched on the other.
 */
#include "app/Recording.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <variant>

namespace {

using nlohmann::json;

// A float is exact as a double, and the shortest text of that double reads back to it, so
// a replay steps and points with the very same numbers.
std::string Exact(float value) { return fmt::format("{}", static_cast<double>(value)); }

const char* PointerKind(engine::PointerEventType type) {
  switch (type) {
    case engine::PointerEventType::Down:
      return "down";
    case engine::PointerEventType::Move:
      return "move";
    case engine::PointerEventType::Up:
      return "up";
  }
  // Reached only by a value outside the three enumerators.
  return "move";
}

// Declared ahead because ParsePad needs it before its definition.
float ParseNumber(const json& value);

// Indexed by the enum's value in both directions, so the order here must follow engine::Key. The
// pad tables below depend on their enums in the same way.
constexpr const char* kKeyNames[] = {"Left", "Right", "Up",    "Down",  "W",      "A",  "S",
                                     "D",    "Tab",   "Enter", "Space", "Escape", "F11"};
constexpr const char* kPadButtonNames[] = {"A",     "B",      "X",        "Y",        "Back",
                                           "Start", "DpadUp", "DpadDown", "DpadLeft", "DpadRight"};
constexpr const char* kPadAxisNames[] = {"LeftX", "LeftY"};
// These checks stop the build when a key or button is added without a name, but they compare only
// counts and cannot notice a swapped order.
static_assert(std::size(kKeyNames) == static_cast<size_t>(engine::Key::Count));
static_assert(std::size(kPadButtonNames) == static_cast<size_t>(engine::PadButton::Count));

// Returns the position of an exact, case-sensitive match, which the callers cast to the enum. A
// value that is not a string is refused like an unknown name.
template <size_t N>
size_t ParseName(const json& value, const char* const (&names)[N], const char* what) {
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    for (size_t i = 0; i < N; ++i)
      if (text == names[i]) return i;
  }
  throw std::invalid_argument(std::string("not a ") + what + ": " + value.dump());
}

bool ParseBool(const json& value) {
  // Strict on purpose of the format: 0, 1 and "true" in quotes are refused.
  if (!value.is_boolean()) throw std::invalid_argument("true or false was expected");
  return value.get<bool>();
}

int32_t ParsePadId(const json& value) {
  if (!value.is_number_integer()) throw std::invalid_argument("a pad id was expected");
  return value.get<int32_t>();
}

// [frame, "key", name, pressed, repeat, modifiers]
engine::KeyEvent ParseKey(const json& line) {
  // Comes first because the values below are read by index, which does no bounds check of its own.
  if (line.size() != 6) throw std::invalid_argument("\"key\" has the wrong number of values");
  engine::KeyEvent key{static_cast<engine::Key>(ParseName(line[2], kKeyNames, "key")), ParseBool(line[3]),
                       ParseBool(line[4]), 0};
  // Compared as 64-bit, so that an oversized number is refused here and not cut down to a valid
  // one by the cast.
  if (!line[5].is_number_integer() || line[5].get<int64_t>() < 0 || line[5].get<int64_t>() > 7)
    throw std::invalid_argument("key modifiers are 0 to 7");
  key.modifiers = static_cast<uint8_t>(line[5].get<int>());
  return key;
}

// [frame, "pad", "added" | "removed", id], [..., "button", id, name, pressed],
// [..., "axis", id, name, value]
engine::PadEvent ParsePad(const json& line) {
  using Kind = engine::PadEvent::Kind;
  // The size is tested before line[2] is touched. A missing or non-string kind becomes an empty
  // string, which matches no branch and ends in the throw.
  const std::string kind = line.size() >= 3 && line[2].is_string() ? line[2].get<std::string>() : "";
  engine::PadEvent pad{};
  if ((kind == "added" || kind == "removed") && line.size() == 4) {
    pad.kind = kind == "added" ? Kind::Added : Kind::Removed;
  } else if (kind == "button" && line.size() == 6) {
    pad.button = static_cast<engine::PadButton>(ParseName(line[4], kPadButtonNames, "pad button"));
    // The file has one "button" shape with a flag, while the event has two separate kinds.
    pad.kind = ParseBool(line[5]) ? Kind::ButtonDown : Kind::ButtonUp;
  } else if (kind == "axis" && line.size() == 6) {
    pad.kind = Kind::Axis;
    pad.axis = static_cast<engine::PadAxis>(ParseName(line[4], kPadAxisNames, "pad axis"));
    pad.value = ParseNumber(line[5]);
  } else {
    throw std::invalid_argument("a pad event is added, removed, button or axis with its values");
  }
  // The accepted shapes all hold the id in fourth place, so it is read once, after their lengths
  // have been checked.
  pad.pad = ParsePadId(line[3]);
  return pad;
}

// Visitor for the input variant: the event's type picks the overload, and frame becomes the first
// value of the line. A new type of event needs an overload here and a matching branch in Read.
struct LineOf {
  int64_t frame;
  std::string operator()(const engine::PointerEvent& e) const {
    return fmt::format("[{}, \"{}\", {}, {}]", frame, PointerKind(e.type), Exact(e.position.x), Exact(e.position.y));
  }
  std::string operator()(const engine::KeyEvent& e) const {
    return fmt::format("[{}, \"key\", \"{}\", {}, {}, {}]", frame, kKeyNames[static_cast<size_t>(e.key)], e.down,
                       e.repeat, static_cast<int>(e.modifiers));
  }
  std::string operator()(const engine::PadEvent& e) const {
    using Kind = engine::PadEvent::Kind;
    switch (e.kind) {
      case Kind::Added:
      case Kind::Removed:
        return fmt::format("[{}, \"pad\", \"{}\", {}]", frame, e.kind == Kind::Added ? "added" : "removed", e.pad);
      case Kind::ButtonDown:
      case Kind::ButtonUp:
        return fmt::format("[{}, \"pad\", \"button\", {}, \"{}\", {}]", frame, e.pad,
                           kPadButtonNames[static_cast<size_t>(e.button)], e.kind == Kind::ButtonDown);
      case Kind::Axis:
        // Leaves the switch for the return below, which also gives the function a result on every
        // path.
        break;
    }
    return fmt::format("[{}, \"pad\", \"axis\", {}, \"{}\", {}]", frame, e.pad,
                       kPadAxisNames[static_cast<size_t>(e.axis)], Exact(e.value));
  }
  std::string operator()(const engine::FocusEvent& e) const {
    return fmt::format("[{}, \"focus\", {}]", frame, e.foreground);
  }
};

// Accepts just what DigestLine and EndLine write: 16 lowercase digits with leading zeros. The
// length check also means that stoull cannot overflow, since 16 hex digits fill exactly 64 bits.
uint64_t ParseDigest(const json& value) {
  const std::string text = value.is_string() ? value.get<std::string>() : "";
  if (text.size() != 16 || text.find_first_not_of("0123456789abcdef") != std::string::npos)
    throw std::invalid_argument("a digest is 16 hex digits");
  return std::stoull(text, nullptr, 16);
}

// Narrows the double that Exact wrote back to the same float: 0.1f is written as
// 0.10000000149011612 and returns unchanged.
float ParseNumber(const json& value) {
  if (!value.is_number()) throw std::invalid_argument("a number was expected");
  return static_cast<float>(value.get<double>());
}

int ParseSize(const json& value) {
  if (!value.is_number_integer() || value.get<int64_t>() < 1 || value.get<int64_t>() > 100000)
    throw std::invalid_argument("a size in pixels was expected");
  return value.get<int>();
}

RecordingHeader ParseHeader(const json& line) {
  if (!line.is_object() || !line.contains("recording")) throw std::invalid_argument("not a Gobble Galaxy recording");
  RecordingHeader header;
  // The format is checked before the other fields, so a file of another format is refused by its
  // number and not for some field it lacks.
  header.format = line.at("recording").get<int>();
  if (header.format != RecordingHeader::kFormat) {
    throw std::invalid_argument(
        fmt::format("a format {} recording; this gobble reads format {}", header.format, RecordingHeader::kFormat));
  }
  header.gameVersion = line.value("game", "");
  // Fields read with at() are required and throw when absent; those read with value() fall back to
  // a default.
  header.content = line.at("content").get<std::string>();
  header.settings = line.at("settings").get<std::string>();
  header.seed = line.at("seed").get<uint64_t>();
  header.fps = line.at("fps").get<int>();
  if (header.fps < 1 || header.fps > 240) throw std::invalid_argument("fps out of range");
  const json& screen = line.at("screen");
  if (!screen.is_array() || screen.size() != 2) throw std::invalid_argument("screen is [width, height]");
  header.screenWidth = ParseSize(screen[0]);
  header.screenHeight = ParseSize(screen[1]);
  header.dev = line.value("dev", false);
  // Anything but a string counts as empty, which covers both an absent field and the null that
  // HeaderLine writes for an empty value.
  const json& ads = line.value("ads", json());
  header.ads = ads.is_string() ? ads.get<std::string>() : "";
  if (!header.ads.empty() && header.ads != "noop" && header.ads != "demo" && header.ads != "network")
    throw std::invalid_argument("ads is noop, demo, network or null");
  const json& prefs = line.value("prefs", json::object());
  if (!prefs.is_object()) throw std::invalid_argument("prefs is an object");
  header.prefs = prefs.dump();
  return header;
}

}  // namespace

int64_t Recording::LastFrame() const {
  // A recorded end wins. Otherwise the maps are sorted by frame, so their last keys are the
  // highest: input up to 41 and digests up to 30 give 41, and an empty recording gives 0.
  if (endFrame) return *endFrame;
  int64_t last = 0;
  if (!frames.empty()) last = frames.rbegin()->first;
  if (!digests.empty()) last = std::max(last, digests.rbegin()->first);
  return last;
}

Recording Recording::Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the recording " + path.string());
  Recording recording;
  std::string text;
  int number = 0;
  int64_t lastFrame = 0;
  // Throws a std::runtime_error, which neither handler below catches, so a message raised inside
  // the try block is not wrapped a second time.
  auto fail = [&](const std::string& why) {
    throw std::runtime_error(fmt::format("{} line {}: {}", path.string(), number, why));
  };
  while (std::getline(in, text)) {
    ++number;
    // Blank lines are counted before they are skipped, so messages name the line's real place in
    // the file.
    if (text.empty()) continue;
    // With exceptions off, broken text comes back as a discarded value, and fail can word the
    // message itself.
    json line = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (line.is_discarded()) fail(number == 1 ? "not a Gobble Galaxy recording" : "not JSON");
    try {
      if (number == 1) {
        recording.header = ParseHeader(line);
        continue;
      }
      // This refuses a second end line as well.
      if (recording.endFrame) fail("nothing may follow the end");
      if (!line.is_array() || line.size() < 2 || !line[0].is_number_integer() || !line[1].is_string())
        fail("an event is [frame, kind, ...]");
      const int64_t frame = line[0].get<int64_t>();
      // Equal frame numbers pass, since one frame can have several lines: 1, 1, 31 is fine, while
      // 30 after 31 is not.
      if (frame < 0 || frame < lastFrame) fail("frames go forward");
      lastFrame = frame;
      const std::string kind = line[1].get<std::string>();
      const size_t arity = line.size();
      if ((kind == "down" || kind == "move" || kind == "up") && arity == 4) {
        const auto type = kind == "down" ? engine::PointerEventType::Down
                          : kind == "up" ? engine::PointerEventType::Up
                                         : engine::PointerEventType::Move;
        // Indexing the map creates the frame on first use. Batch gives its input list until a
        // "later" line opens a batch, then the newest batch: down, later, up leaves the down in
        // input and the up in later[0].
        recording.frames[frame].Batch().emplace_back(
            engine::PointerEvent{type, {ParseNumber(line[2]), ParseNumber(line[3])}});
      } else if (kind == "key") {
        // No arity test here, because ParseKey and ParsePad check their own lengths.
        recording.frames[frame].Batch().emplace_back(ParseKey(line));
      } else if (kind == "pad") {
        recording.frames[frame].Batch().emplace_back(ParsePad(line));
      } else if (kind == "focus" && arity == 3) {
        recording.frames[frame].Batch().emplace_back(engine::FocusEvent{ParseBool(line[2])});
      } else if (kind == "later" && arity == 2) {
        // Opens an empty batch for the input lines that follow. Two in a row keep the first one
        // empty, which preserves a step without input.
        recording.frames[frame].later.emplace_back();
      } else if (kind == "dt" && arity == 3) {
        const float dt = ParseNumber(line[2]);
        if (!(dt >= 0 && dt <= 1)) fail("a frame step is 0 to 1 second");
        // A repeated step or screen size for the same frame replaces the earlier one, whereas
        // inputs and commands add up.
        recording.frames[frame].dt = dt;
      } else if (kind == "screen" && arity == 4) {
        recording.frames[frame].screen = std::pair{ParseSize(line[2]), ParseSize(line[3])};
      } else if (kind == "command" && arity == 3 && line[2].is_string()) {
        recording.frames[frame].commands.push_back(line[2].get<std::string>());
      } else if (kind == "hash" && arity == 3) {
        recording.digests[frame] = ParseDigest(line[2]);
      } else if (kind == "end" && arity == 3) {
        recording.endFrame = frame;
        recording.endDigest = ParseDigest(line[2]);
      } else if (kind == "down" || kind == "move" || kind == "up" || kind == "dt" || kind == "screen" ||
                 kind == "command" || kind == "hash" || kind == "end" || kind == "focus" || kind == "later") {
        // Known kinds that matched no branch above end here; "key" and "pad" are not listed
        // because their branches accept any length.
        fail("\"" + kind + "\" has the wrong number of values");
      } else {
        fail("\"" + kind + "\" is not a kind of line this gobble knows");
      }
    } catch (const json::exception& e) {
      // Errors from the JSON library, such as a required header field that is absent, take the
      // same one-line form as the others.
      fail(number == 1 ? std::string("header: ") + e.what() : e.what());
    } catch (const std::invalid_argument& e) {
      fail(number == 1 ? std::string(e.what()) : e.what());
    }
  }
  if (number == 0) throw std::runtime_error(path.string() + " is empty, not a recording");
  return recording;
}

// Strings pass through json().dump() to gain their quotes and escapes. Stored preferences that do
// not parse to an object are written as {}, which ParseHeader accepts, and bytes in them that are
// not valid UTF-8 are replaced instead of making dump throw.
std::string Recording::HeaderLine(const RecordingHeader& header) {
  json prefs = json::parse(header.prefs, nullptr, false);
  if (!prefs.is_object()) prefs = json::object();
  // Key order as documented, for a reader with `head -1`.
  return fmt::format(
      "{{\"recording\": {}, \"game\": {}, \"content\": {}, \"settings\": {}, \"seed\": {}, \"fps\": {}, "
      "\"screen\": [{}, {}], \"dev\": {}, \"ads\": {}, \"prefs\": {}}}",
      header.format, json(header.gameVersion).dump(), json(header.content).dump(), json(header.settings).dump(),
      header.seed, header.fps, header.screenWidth, header.screenHeight, header.dev ? "true" : "false",
      header.ads.empty() ? "null" : json(header.ads).dump(),
      prefs.dump(-1, ' ', false, json::error_handler_t::replace));
}

std::string Recording::InputLine(int64_t frame, const engine::InputEvent& event) {
  return std::visit(LineOf{frame}, event);
}

// Has to be written ahead of the inputs of its step, because Read puts them into the batch that
// this line opens.
std::string Recording::LaterLine(int64_t frame) { return fmt::format("[{}, \"later\"]", frame); }

std::string Recording::StepLine(int64_t frame, float dt) { return fmt::format("[{}, \"dt\", {}]", frame, Exact(dt)); }

std::string Recording::ScreenLine(int64_t frame, int width, int height) {
  return fmt::format("[{}, \"screen\", {}, {}]", frame, width, height);
}

// Dumping the command as JSON escapes quotes and line breaks, so it stays on a single line for
// Read's getline.
std::string Recording::CommandLine(int64_t frame, const std::string& line) {
  return fmt::format("[{}, \"command\", {}]", frame, json(line).dump(-1, ' ', false, json::error_handler_t::replace));
}

// Padded to the full width that ParseDigest demands: 255 becomes 00000000000000ff.
std::string Recording::DigestLine(int64_t frame, uint64_t digest) {
  return fmt::format("[{}, \"hash\", \"{:016x}\"]", frame, digest);
}

// Must be the last line written, since Read accepts nothing but blank lines after it.
std::string Recording::EndLine(int64_t frame, uint64_t digest) {
  return fmt::format("[{}, \"end\", \"{:016x}\"]", frame, digest);
}
