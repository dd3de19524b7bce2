/*
 * Totals journal lines and prints them as a text report. Run finds the files and feeds them to one
 * AnalyticsSummary, so Read accumulates across both before Print formats the result. In the first
 * and last times 0 stands for "nothing seen yet".
 */
#include "track/AnalyticsSummary.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>

#include "track/AnalyticsJournal.h"

// Plain UTC arithmetic without a time zone. floor rounds towards the past, so times before 1970
// keep the right day: -1 gives 1969-12-31 23:59:59.
std::string AnalyticsSummary::FormatTime(int64_t unixSeconds) {
  using namespace std::chrono;
  const sys_seconds instant{seconds(unixSeconds)};
  const auto day = floor<days>(instant);
  const year_month_day date{day};
  const hh_mm_ss time{instant - day};
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), time.hours().count(),
                     time.minutes().count(), time.seconds().count());
}

void AnalyticsSummary::Read(std::istream& in) {
  std::string text;
  while (std::getline(in, text)) {
    if (text.empty()) continue;
    ++lines;
    // With exceptions off, malformed text yields a discarded value; it is not an object, so the
    // check below counts it as unreadable.
    const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
    if (!line.is_object() || !line.contains("t") || !line["t"].is_number_integer() || !line.contains("sdk") ||
        !line["sdk"].is_string() || !line.contains("call") || !line["call"].is_string()) {
      ++unreadable;
      continue;
    }
    const int64_t t = line["t"].get<int64_t>();
    const std::string sdk = line["sdk"].get<std::string>();
    const std::string call = line["call"].get<std::string>();
    // The first time is taken as it is, since a minimum with the initial 0 would stay 0.
    first = first == 0 ? t : std::min(first, t);
    last = std::max(last, t);
    ++calls[sdk + " " + call];
    // Logins, starts and other calls end here, already counted in calls; only "track" lines naming
    // an event reach the per-event figures.
    if (call != "track" || !line.contains("event") || !line["event"].is_string()) continue;
    // A new id starts with zeroed stats. Any sdk other than "attribution" counts as analytics.
    EventStats& stats = events[line["event"].get<std::string>()];
    (sdk == "attribution" ? stats.attribution : stats.analytics) += 1;
    stats.first = stats.first == 0 ? t : std::min(stats.first, t);
    stats.last = std::max(stats.last, t);
  }
}

void AnalyticsSummary::Print(std::ostream& out) const {
  out << fmt::format("{0} lines", lines);
  // Without a readable line, first and last are still 0 and would print as 1970.
  if (lines > unreadable) out << fmt::format(", {0} to {1} UTC", FormatTime(first), FormatTime(last));
  if (unreadable > 0) out << fmt::format(", {0} unreadable", unreadable);
  out << "\n\ncalls\n";
  for (const auto& [call, count] : calls) out << fmt::format("  {:<28} {:>7}\n", call, count);

  std::vector<std::pair<std::string, EventStats>> ordered(events.begin(), events.end());
  // The map hands events over sorted by id, and the stable sort keeps that order for events first
  // seen in the same second.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a.second.first < b.second.first; });
  out << fmt::format("\n{:<30} {:>9} {:>11}  {:<19}  {:<19}\n", "events", "analytics", "attribution", "first", "last");
  for (const auto& [id, stats] : ordered) {
    out << fmt::format("  {:<28} {:>9} {:>11}  {:<19}  {:<19}\n", id, stats.analytics, stats.attribution,
                       FormatTime(stats.first), FormatTime(stats.last));
  }
}

int AnalyticsSummary::Run(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
  const std::filesystem::path current = dataDir / AnalyticsJournal::kFileName;
  std::filesystem::path older = current;
  older += ".1";
  std::error_code ec;
  const bool hasOlder = std::filesystem::is_regular_file(older, ec);
  // Either file alone is enough for a summary; a missing one fails to open in the loop below and
  // is skipped.
  if (!std::filesystem::is_regular_file(current, ec) && !hasOlder) {
    err << "gobble: no analytics recorded in " << dataDir.string() << " (no " << AnalyticsJournal::kFileName << ")\n";
    return 1;
  }
  AnalyticsSummary summary;
  for (const auto& path : {older, current}) {
    std::ifstream in(path, std::ios::binary);
    if (in) summary.Read(in);
  }
  out << current.string() << (hasOlder ? " (and its older part .1)" : "") << ": ";
  summary.Print(out);
  return 0;
}
