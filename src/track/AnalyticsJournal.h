#pragma once
// The desktop record of every call the game makes to its attribution and analytics
// services: one JSON object per line in <data-dir>/analytics.jsonl,
//   {"t": <unix seconds>, "sdk": "attribution" | "analytics", "call": "...", ...the call's fields}
// appended and flushed line by line, so a crash loses nothing already written. Past
// maxBytes the file moves to analytics.jsonl.1 (replacing an older one) and a new one starts,
// so it never grows without bound. Callers never pass a key or a token.
//
// Without a path (tests, tours, simulations without --data-dir) nothing is written.
// Main thread only.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

class AnalyticsJournal {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr uintmax_t kMaxBytes = 10u * 1024u * 1024u;

  explicit AnalyticsJournal(std::optional<std::filesystem::path> path, uintmax_t maxBytes = kMaxBytes);
  ~AnalyticsJournal();

  // Appends one line: `fields` (a JSON object) after "t", "sdk" and "call".
  void Record(const std::string& sdk, const std::string& call, const nlohmann::json& fields);
  void Record(const std::string& sdk, const std::string& call);

  const std::optional<std::filesystem::path>& path() const { return _path; }
  int64_t linesWritten() const { return _lines; }

  // Where the journal of the run in use goes: set once by the launcher; none until then.
  static void SetDefaultPath(std::optional<std::filesystem::path> path);
  static const std::optional<std::filesystem::path>& DefaultPath();

  // True once a line could not be written (a full disk): reported once in the log when it
  // happened, and the run should end with a failure.
  static bool WriteFailed();

 private:
  bool EnsureOpen();
  void Rotate();

  std::optional<std::filesystem::path> _path;
  uintmax_t _maxBytes;
  std::ofstream _out;
  uintmax_t _size = 0;
  int64_t _lines = 0;
  bool _failed = false;
};
