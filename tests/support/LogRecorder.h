#pragma once
// Records every log line written while it lives, from any thread. Tests read the lines only
// where the line itself is what the code promises (a documented line, a message a user or
// developer reads); a dispatch, a state or a file is checked there instead.

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/Log.h"

class LogRecorder {
 public:
  // `quiet` keeps the lines off stderr while recording (stderr is on again afterwards).
  explicit LogRecorder(bool quiet = false) : _quiet(quiet) {
    if (_quiet) engine::Log::SetStderrEnabled(false);
    _id = engine::Log::Subscribe([this](const engine::LogMessage& message) {
      std::lock_guard lock(_mutex);
      _messages.push_back(message);
    });
  }
  ~LogRecorder() {
    engine::Log::Unsubscribe(_id);
    if (_quiet) engine::Log::SetStderrEnabled(true);
  }
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  std::vector<engine::LogMessage> Messages() const {
    std::lock_guard lock(_mutex);
    return _messages;
  }
  // The texts, in the order written.
  std::vector<std::string> Lines() const {
    std::vector<std::string> texts;
    for (const auto& message : Messages()) texts.push_back(message.text);
    return texts;
  }
  std::vector<std::string> Lines(engine::LogLevel level) const {
    std::vector<std::string> texts;
    for (const auto& message : Messages()) {
      if (message.level == level) texts.push_back(message.text);
    }
    return texts;
  }
  std::size_t Size() const {
    std::lock_guard lock(_mutex);
    return _messages.size();
  }
  void Clear() {
    std::lock_guard lock(_mutex);
    _messages.clear();
  }

  bool Has(const std::string& line) const { return Count(line) > 0; }
  long Count(const std::string& line) const {
    const auto texts = Lines();
    return std::count(texts.begin(), texts.end(), line);
  }
  // The position of the first line equal to `line`; Size() when there is none.
  std::size_t IndexOf(const std::string& line) const {
    const auto texts = Lines();
    return static_cast<std::size_t>(std::find(texts.begin(), texts.end(), line) - texts.begin());
  }
  std::vector<std::string> StartingWith(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const auto& text : Lines()) {
      if (text.rfind(prefix, 0) == 0) found.push_back(text);
    }
    return found;
  }
  bool HasPrefix(const std::string& prefix) const { return !StartingWith(prefix).empty(); }
  // The first line that starts with `prefix`; empty when there is none.
  std::string FirstStartingWith(const std::string& prefix) const {
    const auto found = StartingWith(prefix);
    return found.empty() ? std::string() : found.front();
  }
  long CountStartingWith(engine::LogLevel level, const std::string& prefix) const {
    long n = 0;
    for (const auto& message : Messages()) n += message.level == level && message.text.rfind(prefix, 0) == 0;
    return n;
  }
  // The first message whose text contains `part`.
  std::optional<engine::LogMessage> Containing(const std::string& part) const {
    for (const auto& message : Messages()) {
      if (message.text.find(part) != std::string::npos) return message;
    }
    return std::nullopt;
  }
  bool AnyContains(const std::string& part) const { return Containing(part).has_value(); }

 private:
  bool _quiet;
  int _id = 0;
  mutable std::mutex _mutex;
  std::vector<engine::LogMessage> _messages;
};
