#pragma once
// `gobble analytics`: what a play session told its analytics and attribution services, read
// back from the analytics journal. Events are listed by id with how often each service got
// them and when first and last, in the order they first happened, so a session's funnel
// reads from top to bottom: logins, mission starts, level-ups, props, revives, ad shows,
// wins and losses.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

class AnalyticsSummary {
 public:
  struct EventStats {
    int64_t analytics = 0;
    int64_t attribution = 0;
    int64_t first = 0;
    int64_t last = 0;
  };

  // Adds the lines of one journal; a line that is not a journal record counts as unreadable.
  void Read(std::istream& in);
  void Print(std::ostream& out) const;

  // Reads <dataDir>/analytics.jsonl.1 (if any) and <dataDir>/analytics.jsonl and prints the
  // summary. 1 with a line on `err` when there is no journal.
  static int Run(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err);

  static std::string FormatTime(int64_t unixSeconds);

  int64_t lines = 0;
  int64_t unreadable = 0;
  int64_t first = 0;
  int64_t last = 0;
  // "analytics login", "attribution start", ... by count.
  std::map<std::string, int64_t> calls;
  std::map<std::string, EventStats> events;
};
