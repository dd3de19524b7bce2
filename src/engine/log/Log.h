#pragma once
// The engine's debug log: three levels, stderr and an optional file, and a feed of
// every message from every thread (the developer console listens to it).
//
// Values registered with RegisterSecret() are replaced by "****" before a message
// reaches any sink or listener, so a key that slipped into a log line still never
// leaves the process.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogMessage {
  LogLevel level;
  std::string text;
  std::thread::id thread;
};

class Log {
 public:
  using Listener = std::function<void(const LogMessage&)>;

  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // Listeners are called on the thread that wrote the message, outside the log's lock.
  static int Subscribe(Listener listener);
  static void Unsubscribe(int id);

  static void SetStderrEnabled(bool enabled);
  static void SetMinStderrLevel(LogLevel level);
  // Appends every message to `path`; an empty path closes the file. False when it cannot be opened.
  static bool SetFile(const std::string& path);

  static void RegisterSecret(const std::string& value);
  static std::string Mask(std::string_view text);

  static const char* LevelName(LogLevel level);
};

}  // namespace engine
