#pragma once
// A capture of the log feed for the developer tools' tests.

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "engine/log/Log.h"

class LogLines {
 public:
  LogLines() {
    engine::Log::SetStderrEnabled(false);
    _id = engine::Log::Subscribe([this](const engine::LogMessage& m) {
      std::lock_guard lock(_mutex);
      _lines.push_back(m.text);
    });
  }
  ~LogLines() {
    engine::Log::Unsubscribe(_id);
    engine::Log::SetStderrEnabled(true);
  }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

  std::vector<std::string> lines() const {
    std::lock_guard lock(_mutex);
    return _lines;
  }
  bool Has(const std::string& line) const {
    const auto all = lines();
    return std::find(all.begin(), all.end(), line) != all.end();
  }
  // Lines that begin with `prefix`.
  std::vector<std::string> Starting(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& line : lines()) {
      if (line.rfind(prefix, 0) == 0) found.push_back(line);
    }
    return found;
  }
  void Clear() {
    std::lock_guard lock(_mutex);
    _lines.clear();
  }

 private:
  mutable std::mutex _mutex;
  std::vector<std::string> _lines;
  int _id = 0;
};
