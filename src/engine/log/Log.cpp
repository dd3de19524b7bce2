#include "engine/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::map<int, Log::Listener> listeners;
  int nextId = 1;
  bool stderrEnabled = true;
  LogLevel minStderr = LogLevel::Info;
  std::FILE* file = nullptr;
  std::vector<std::string> secrets;
};

LogState& State() {
  static LogState* state = new LogState();  // outlives static destructors of other units
  return *state;
}

std::string MaskLocked(const LogState& s, std::string_view text) {
  std::string out(text);
  for (const auto& secret : s.secrets) {
    for (size_t pos = out.find(secret); pos != std::string::npos; pos = out.find(secret, pos + 4)) {
      out.replace(pos, secret.size(), "****");
    }
  }
  return out;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
  auto& s = State();
  LogMessage message{level, {}, std::this_thread::get_id()};
  std::vector<Listener> listeners;
  {
    std::lock_guard lock(s.mutex);
    message.text = MaskLocked(s, text);
    if (s.stderrEnabled && level >= s.minStderr) {
      std::fprintf(stderr, "%s%s\n",
                   level == LogLevel::Error     ? "error: "
                   : level == LogLevel::Warning ? "warning: "
                                                : "",
                   message.text.c_str());
    }
    if (s.file) {
      std::fprintf(s.file, "[%s] %s\n", LevelName(level), message.text.c_str());
      std::fflush(s.file);
    }
    listeners.reserve(s.listeners.size());
    for (auto& [id, l] : s.listeners) listeners.push_back(l);
  }
  for (auto& l : listeners) l(message);
}

int Log::Subscribe(Listener listener) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.listeners.emplace(id, std::move(listener));
  return id;
}

void Log::Unsubscribe(int id) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.listeners.erase(id);
}

void Log::SetStderrEnabled(bool enabled) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.stderrEnabled = enabled;
}

void Log::SetMinStderrLevel(LogLevel level) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.minStderr = level;
}

bool Log::SetFile(const std::string& path) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) {
    std::fclose(s.file);
    s.file = nullptr;
  }
  if (path.empty()) return true;
  s.file = std::fopen(path.c_str(), "a");
  return s.file != nullptr;
}

void Log::RegisterSecret(const std::string& value) {
  if (value.size() < 4) return;  // masking tiny values would shred ordinary text
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (std::find(s.secrets.begin(), s.secrets.end(), value) == s.secrets.end()) s.secrets.push_back(value);
}

std::string Log::Mask(std::string_view text) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return MaskLocked(s, text);
}

}  // namespace engine
