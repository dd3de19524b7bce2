/*
 * Sends each message through Emit, which masks secrets, escapes control characters, writes to
 * stderr and the file, and then calls the listeners. Settings, sinks, listeners and secrets share
 * one LogState behind one mutex. The mutex is not recursive, so code that holds it must use
 * MaskLocked and plain fprintf rather than the public Log functions. Listeners run after it is
 * released and may log or subscribe themselves.
 */
#include "engine/log/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace engine {
namespace {

// With "abc" and "abcdef" registered, the longer goes first, so "abcdef" turns into "****" and not
// "****def". The alphabetical tie-break matters too: by size alone, the set would take two secrets
// of equal length for duplicates and drop one.
struct LongestFirst {
  bool operator()(const std::string& a, const std::string& b) const {
    return a.size() != b.size() ? a.size() > b.size() : a < b;
  }
};

struct LogState {
  std::mutex mutex;
  std::map<int, Log::Listener> listeners;
  int nextId = 1;
  bool stderrEnabled = true;
  bool debug = false;
  LogLevel minStderr = LogLevel::Info;
  std::FILE* file = nullptr;
  std::string filePath;
  // Stays true once set, even when SetFile opens another file, and limits the failure report to
  // one.
  bool fileFailed = false;
  std::set<std::string, LongestFirst> secrets;
};

LogState& State() {
  static LogState* state = new LogState();  // outlives static destructors of other units
  return *state;
}

// The caller holds the mutex. The search resumes behind the four stars, so a secret such as "*"
// cannot match its own mask forever. With "token9" registered, "k=token9;" becomes "k=****;" and
// the search goes on at index 6.
std::string MaskLocked(const LogState& s, std::string_view text) {
  std::string out(text);
  for (const auto& secret : s.secrets) {
    for (size_t pos = out.find(secret); pos != std::string::npos; pos = out.find(secret, pos + 4)) {
      out.replace(pos, secret.size(), "****");
    }
  }
  return out;
}

void AppendHex(std::string& out, const char* prefix, unsigned value, int digits) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%s%0*x", prefix, digits, value);
  out += buffer;
}

// Works on UTF-8 bytes and copies whatever matches no case below unchanged, including malformed
// sequences.
std::string EscapeControls(std::string_view text, bool keepLineBreaks) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Where char is signed, bytes from 0x80 up would be negative and pass for control characters
    // below 0x20.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n' && keepLineBreaks) {
      out += '\n';
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7f) {
      AppendHex(out, "\\x", c, 2);
    } else if (c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9f) {
      // C1 controls (U+0080 to U+009F): NEL breaks lines, CSI drives terminals.
      AppendHex(out, "\\u", 0x80u + (static_cast<unsigned char>(text[i + 1]) - 0x80u), 4);
      ++i;
    } else if (c == 0xe2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
               (static_cast<unsigned char>(text[i + 2]) == 0xa8 || static_cast<unsigned char>(text[i + 2]) == 0xa9)) {
      // The line and paragraph separators U+2028 and U+2029.
      AppendHex(out, "\\u", 0x2000u + static_cast<unsigned char>(text[i + 2]) - 0x80u, 4);
      i += 2;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Listeners are not asked this; it holds back debug messages from stderr and the file only.
bool ReachesSinks(const LogState& s, LogLevel level) { return level != LogLevel::Debug || s.debug; }

void Emit(LogLevel level, std::string_view text, bool keepLineBreaks) {
  auto& s = State();
  LogMessage message{level, {}, std::this_thread::get_id()};
  std::vector<Log::Listener> listeners;
  {
    std::lock_guard lock(s.mutex);
    // Masked before escaping: a secret holding a control character is still found whole.
    message.text = EscapeControls(MaskLocked(s, text), keepLineBreaks);
    // Both gates must open: lowering minStderr to Debug shows no debug messages while `debug` is
    // off.
    if (s.stderrEnabled && level >= s.minStderr && ReachesSinks(s, level)) {
      std::fprintf(stderr, "%s%s\n",
                   level == LogLevel::Error     ? "error: "
                   : level == LogLevel::Warning ? "warning: "
                   : level == LogLevel::Debug   ? "debug: "
                                                : "",
                   message.text.c_str());
    }
    if (s.file && ReachesSinks(s, level)) {
      // The file ignores minStderr. Flushing every message brings a full disk to light here, where
      // buffered text would hide it until later.
      const bool written = std::fprintf(s.file, "[%s] %s\n", Log::LevelName(level), message.text.c_str()) >= 0 &&
                           std::fflush(s.file) == 0;
      if (!written && !s.fileFailed) {
        s.fileFailed = true;
        std::fprintf(stderr, "gobble: cannot write the log file %s: %s\n", s.filePath.c_str(), std::strerror(errno));
      }
    }
    listeners.reserve(s.listeners.size());
    // Copied so that the calls below need no lock; a callback that logs would otherwise deadlock.
    for (auto& [id, l] : s.listeners) listeners.push_back(l);
  }
  for (auto& l : listeners) l(message);
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void Log::Write(LogLevel level, std::string_view text) { Emit(level, text, false); }

void Log::Lines(LogLevel level, std::string_view text) { Emit(level, text, true); }

int Log::Subscribe(Listener listener) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.listeners.emplace(id, std::move(listener));
  return id;
}

// A message already being delivered works from its own copy of the list, so the listener may still
// be called once after this returns.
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

// Moves the stderr threshold along with the switch. From Warning, turning debug on sets Debug, and
// turning it off again sets Info, not Warning.
void Log::SetDebug(bool enabled) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.debug = enabled;
  if (enabled && s.minStderr > LogLevel::Debug) s.minStderr = LogLevel::Debug;
  if (!enabled && s.minStderr == LogLevel::Debug) s.minStderr = LogLevel::Info;
}

bool Log::DebugEnabled() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.debug;
}

bool Log::SetFile(const std::string& path) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) {
    // Closing may still write buffered text, so its failure counts as a failed write. filePath
    // changes only afterwards, so the report names the old file.
    if (std::fclose(s.file) != 0 && !s.fileFailed) {
      s.fileFailed = true;
      std::fprintf(stderr, "gobble: cannot write the log file %s: %s\n", s.filePath.c_str(), std::strerror(errno));
    }
    s.file = nullptr;
  }
  s.filePath = path;
  if (path.empty()) return true;
  s.file = std::fopen(path.c_str(), "a");
  return s.file != nullptr;
}

bool Log::FileFailed() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.fileFailed;
}

void Log::RegisterSecret(const std::string& value) {
  // An empty string is found at every position, so MaskLocked would insert stars without end.
  if (value.empty()) return;
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.secrets.insert(value);
}

void Log::ClearSecrets() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.secrets.clear();
}

std::string Log::Mask(std::string_view text) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return MaskLocked(s, text);
}

std::string Log::Escape(std::string_view text) { return EscapeControls(text, false); }

}  // namespace engine
