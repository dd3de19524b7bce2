/*
 * Writes journal records through a stream that is opened on the first record, not at construction.
 * Record gets the stream from EnsureOpen, builds the line, lets Rotate move a full file aside,
 * then writes, flushes and adds to the running size. A failed open or write sets _failed, and the
 * object drops later records without logging again.
 */
#include "track/AnalyticsJournal.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/services/Services.h"

namespace {

// The run's, kept with its engine (engine/Engine.h): two runs write two journals.
struct DefaultJournal {
  std::optional<std::filesystem::path> path;
};

std::optional<std::filesystem::path>& DefaultPathSlot() {
  return engine::Services::Require("AnalyticsJournal").Get<DefaultJournal>().path;
}

// One flag for the whole process, unlike the default path. Only a failed write sets it; a file
// that cannot be opened leaves it false.
bool& WriteFailedSlot() {
  static bool failed = false;
  return failed;
}

int64_t NowUnixSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

AnalyticsJournal::AnalyticsJournal(std::optional<std::filesystem::path> path, uintmax_t maxBytes)
    : _path(std::move(path)), _maxBytes(maxBytes) {}

AnalyticsJournal::~AnalyticsJournal() = default;

void AnalyticsJournal::SetDefaultPath(std::optional<std::filesystem::path> path) {
  DefaultPathSlot() = std::move(path);
}

const std::optional<std::filesystem::path>& AnalyticsJournal::DefaultPath() { return DefaultPathSlot(); }

bool AnalyticsJournal::WriteFailed() { return WriteFailedSlot(); }

bool AnalyticsJournal::EnsureOpen() {
  if (!_path || _failed) return false;
  if (_out.is_open()) return true;
  std::error_code ec;
  if (_path->has_parent_path()) std::filesystem::create_directories(_path->parent_path(), ec);
  _size = std::filesystem::exists(*_path, ec) ? std::filesystem::file_size(*_path, ec) : 0;
  // On error file_size returns the largest uintmax_t, and adding a line to that would wrap, so
  // counting restarts at zero.
  if (ec) _size = 0;
  _out.open(*_path, std::ios::app | std::ios::binary);
  if (!_out) {
    _failed = true;
    engine::Log::Warning("[AnalyticsJournal] cannot write " + _path->string() + "; analytics are not recorded");
    return false;
  }
  return true;
}

// Leaves the stream closed, so the caller must run EnsureOpen again. If the rename fails,
// EnsureOpen reopens the same file and measures its real size, so the next record tries to rotate
// again.
void AnalyticsJournal::Rotate() {
  _out.close();
  std::error_code ec;
  std::filesystem::path older = *_path;
  older += ".1";
  std::filesystem::rename(*_path, older, ec);
  if (ec) engine::Log::Warning("[AnalyticsJournal] cannot move " + _path->string() + " aside: " + ec.message());
  _size = 0;
}

void AnalyticsJournal::Record(const std::string& sdk, const std::string& call) {
  Record(sdk, call, nlohmann::json::object());
}

void AnalyticsJournal::Record(const std::string& sdk, const std::string& call, const nlohmann::json& fields) {
  if (!EnsureOpen()) return;
  nlohmann::ordered_json line;
  line["t"] = NowUnixSeconds();
  line["sdk"] = sdk;
  line["call"] = call;
  if (fields.is_object()) {
    // Copied last, so a field named "t", "sdk" or "call" would replace the value set above.
    for (const auto& [key, value] : fields.items()) line[key] = value;
  }
  // Replacement characters rather than an exception for text that is not UTF-8.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  // With a limit of 100, 90 bytes written and a 20-byte line, 110 exceeds the limit and the line
  // starts a new file. An empty file takes a line of any length.
  if (_size > 0 && _size + text.size() > _maxBytes) {
    Rotate();
    if (!EnsureOpen()) return;
  }
  _out << text;
  _out.flush();
  if (!_out) {
    // Once: the journal stops here rather than writing half lines after the first gap.
    _failed = true;
    WriteFailedSlot() = true;
    engine::Log::Error("[AnalyticsJournal] cannot write " + _path->string() + ": " + std::strerror(errno) +
                       "; analytics are not recorded from here on");
    return;
  }
  _size += text.size();
  ++_lines;
}
