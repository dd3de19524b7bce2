#pragma once
// The engine's debug log: four levels, stderr and an optional file, and a feed of every
// message from every thread (the developer console listens to it).
//
// Values registered with RegisterSecret() are replaced by "****" before a message reaches
// any sink or listener, so a key that slipped into a log line still never leaves the
// process. Control characters are written as escapes ("\n", "\x00"), so a value that came
// from outside (a stored preference, a content text) cannot forge a line of its own or
// drive the terminal; only Lines() keeps the line breaks its caller wrote.
//
// Debug messages reach every listener, but stderr and the file only once SetDebug(true)
// asked for them (--dev, GOBBLE_LOG=debug).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogMessage {
  LogLevel level;
  std::string text;
  std::thread::id thread;
};

class Log {
 public:
  using Listener = std::function<void(const LogMessage&)>;

  static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  // One line: every control character of `text` is escaped.
  static void Write(LogLevel level, std::string_view text);
  // A message of several lines (a dump): its "\n" stay line breaks, every other control
  // character is escaped. Values from outside in it go through Escape() first.
  static void Lines(LogLevel level, std::string_view text);

  // Listeners are called on the thread that wrote the message, outside the log's lock.
  static int Subscribe(Listener listener);
  static void Unsubscribe(int id);

  static void SetStderrEnabled(bool enabled);
  static void SetMinStderrLevel(LogLevel level);
  static void SetDebug(bool enabled);
  static bool DebugEnabled();
  // Appends every message to `path`; an empty path closes the file. False when it cannot be
  // opened. A write that fails later (a full disk) is reported once on stderr.
  static bool SetFile(const std::string& path);
  // True once a write to the log file failed; the run should end with a failure.
  static bool FileFailed();

  // Any non-empty value; the longest secrets are masked first, so one secret that contains
  // another never shows a piece of itself.
  static void RegisterSecret(const std::string& value);
  // Forgets every registered secret (tests that register their own).
  static void ClearSecrets();
  static std::string Mask(std::string_view text);
  // `text` with every control character escaped: "\n", "\r", "\t", "\x1b", "\u2028".
  static std::string Escape(std::string_view text);

  static const char* LevelName(LogLevel level);
};

}  // namespace engine
