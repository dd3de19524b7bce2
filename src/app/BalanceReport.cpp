/*
 * Turns the figures of a balance run into the files of its report. The plots are drawn first,
 * because the summary and the page both refer to them by file name. The same list of sets, in the
 * same order, feeds the plots, the JSON and the table columns, so a set's index picks its colour
 * everywhere. The summary holds the raw run records beside the computed figures, while the page
 * formats medians and shares from the same statistics.
 */
#include "app/BalanceReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

using nlohmann::json;

namespace {

// Closes the stream before testing it, because buffered text may reach the disk only then. A
// failed open, write or final flush all end in the same exception.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Rounds to whole seconds before splitting, so 59.6 becomes 60 and prints as 1:00, not 0:60.
// Minutes do not roll over into hours: 3725 seconds print as 62:05.
std::string Clock(double seconds) {
  const int s = static_cast<int>(std::lround(seconds));
  return fmt::format("{}:{:02d}", s / 60, s % 60);
}

// One row of the figures table: a label, then one cell per content folder.
template <class F>
std::string Row(const std::string& label, const std::vector<BalanceSet>& sets, F cell) {
  // The label is escaped here, but the text from cell goes in as markup, so a cell that shows free
  // text must escape it itself.
  std::string row = "<tr><th>" + BalanceReport::Escape(label) + "</th>";
  for (const BalanceSet& set : sets) row += "<td>" + cell(set.stats) + "</td>";
  return row + "</tr>\n";
}

constexpr const char* kStyle = R"(
body { font-family: "DejaVu Sans", "Noto Sans", sans-serif; color: #22252e; margin: 2em auto; max-width: 1000px;
       padding: 0 1em; line-height: 1.45; }
h1 { font-size: 1.6em; margin-bottom: 0.2em; }
code { background: #f1f2f6; padding: 0.1em 0.3em; border-radius: 3px; }
pre { background: #f1f2f6; padding: 0.6em 0.8em; border-radius: 4px; overflow-x: auto; }
table { border-collapse: collapse; margin: 1em 0; }
th, td { border-bottom: 1px solid #dde0e8; padding: 0.35em 0.9em; text-align: left; }
td { font-variant-numeric: tabular-nums; }
figure { margin: 2em 0; }
figure img { max-width: 100%; border: 1px solid #dde0e8; }
figcaption { color: #555a66; font-size: 0.92em; margin-top: 0.4em; }
.swatch { display: inline-block; width: 0.8em; height: 0.8em; margin-right: 0.4em; vertical-align: baseline; }
)";

std::string Swatch(size_t index) {
  const PlotColor c = BalancePlots::ColorOf(index);
  return fmt::format("<span class=\"swatch\" style=\"background: rgb({}, {}, {})\"></span>", std::lround(c.r * 255),
                     std::lround(c.g * 255), std::lround(c.b * 255));
}

}  // namespace

// Works in one pass over the input, so the ampersand of a replacement is not escaped again: a<b
// becomes a&lt;b. Single quotes pass through unchanged, so attributes filled with this text must
// stand in double quotes.
std::string BalanceReport::Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

json BalanceReport::Summary(const BalanceRunInfo& info, const std::vector<BalanceSet>& sets,
                            const std::vector<BalancePlots::Plot>& plots) {
  json out = {
      {"games", info.games},    {"seconds", info.seconds}, {"seeds", json::array({info.firstSeed, info.lastSeed})},
      {"fps", info.fps},        {"jobs", info.jobs},       {"wallSeconds", info.wallSeconds},
      {"command", info.command}};
  // Set before the loop, so a report without plots still has the key, with an empty array.
  out["plots"] = json::array();
  for (const auto& plot : plots) out["plots"].push_back(plot.file);
  out["sets"] = json::array();
  for (const BalanceSet& set : sets) {
    out["sets"].push_back({{"label", set.label},
                           {"assets", set.assetsDir},
                           {"content", set.content},
                           {"stats", set.stats.ToJson()},
                           {"runs", set.runs}});
  }
  return out;
}

std::string BalanceReport::Html(const BalanceRunInfo& info, const std::vector<BalanceSet>& sets,
                                const std::vector<BalancePlots::Plot>& plots) {
  std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  html += "<title>Gobble Galaxy balance report</title>\n<style>" + std::string(kStyle) + "</style>\n</head>\n<body>\n";
  html += "<h1>Gobble Galaxy balance report</h1>\n";
  html += fmt::format(
      "<p>{} simulated runs of {} of game time each (seeds {} to {}, {} frames a second), played by the autoplay "
      "pressing the real buttons; the simulated player declines revives unless the run says otherwise.</p>\n",
      info.games, Clock(info.seconds), info.firstSeed, info.lastSeed, info.fps);
  html += "<p>Made with</p>\n<pre>" + Escape(info.command) + "</pre>\n";
  html += "<table>\n<tr><th>Content</th>";
  for (size_t i = 0; i < sets.size(); ++i) {
    html += "<td>" + Swatch(i) + "<strong>" + Escape(sets[i].label) + "</strong><br><code>" + Escape(sets[i].content) +
            "</code></td>";
  }
  html += "</tr>\n";
  // Collects the missions of all sets, each id once, so a mission that only one folder reached
  // still gets a row. The other folder's cell then reads "0 of 0".
  std::vector<int> missions;
  for (const BalanceSet& set : sets)
    for (const auto& [id, started] : set.stats.missionStarted)
      if (std::find(missions.begin(), missions.end(), id) == missions.end()) missions.push_back(id);
  std::sort(missions.begin(), missions.end());
  for (int id : missions) {
    html += Row(fmt::format("Mission {} completed", id), sets, [id](const BalanceStats& st) {
      // Looks up with find because the statistics are const and either map may lack the id. A
      // mission started 40 times and completed 25 times reads "25 of 40", followed by its times.
      auto started = st.missionStarted.find(id);
      auto done = st.missionSeconds.find(id);
      const size_t n = done != st.missionSeconds.end() ? done->second.size() : 0;
      std::string cell = fmt::format("{} of {}", n, started != st.missionStarted.end() ? started->second : 0);
      // Without a completion there are no times to show, and done may be the end iterator, which
      // must not be read.
      if (n) {
        cell += fmt::format(", median {} (10–90 %: {} to {})", Clock(BalanceStats::Quantile(done->second, 0.5)),
                            Clock(BalanceStats::Quantile(done->second, 0.1)),
                            Clock(BalanceStats::Quantile(done->second, 0.9)));
      }
      return cell;
    });
  }
  html += Row("Deaths per run", sets, [](const BalanceStats& st) {
    // Zero runs give 0.00 instead of a division by zero. For example, 300 deaths in 200 runs read
    // "1.50 (300 in all)".
    return fmt::format("{:.2f} ({} in all)", st.runs ? static_cast<double>(st.deaths.size()) / st.runs : 0.0,
                       st.deaths.size());
  });
  html += Row("Games with a hit", sets,
              [](const BalanceStats& st) { return fmt::format("{} of {}", st.hurtGames, st.games); });
  html += Row("Giant mode, share of play", sets, [](const BalanceStats& st) {
    // A share of running play, not of the requested time: 45 of 600 played seconds read "7.5 %".
    // With no play at all it is 0.
    return fmt::format("{:.1f} %", st.playSeconds > 0 ? 100 * st.giantSeconds / st.playSeconds : 0.0);
  });
  html += Row("Double experience, share of play", sets, [](const BalanceStats& st) {
    return fmt::format("{:.1f} %", st.playSeconds > 0 ? 100 * st.doubleExpSeconds / st.playSeconds : 0.0);
  });
  html += Row("Best score of a run, median", sets,
              [](const BalanceStats& st) { return fmt::format("{:.0f}", BalanceStats::Quantile(st.bestScores, 0.5)); });
  html += Row("Score of a finished game, median", sets, [](const BalanceStats& st) {
    // The number of games stands beside the median because Quantile also returns 0 for an empty
    // list.
    return fmt::format("{:.0f} ({} games)", BalanceStats::Quantile(st.gameScores, 0.5), st.gameScores.size());
  });
  html += Row("Props per run, median", sets,
              [](const BalanceStats& st) { return fmt::format("{:.0f}", BalanceStats::Quantile(st.props, 0.5)); });
  html += Row("Ads shown per run, median", sets,
              [](const BalanceStats& st) { return fmt::format("{:.0f}", BalanceStats::Quantile(st.adsShown, 0.5)); });
  html += Row("Revive offers per run, median", sets, [](const BalanceStats& st) {
    return fmt::format("{:.0f}", BalanceStats::Quantile(st.reviveOffers, 0.5));
  });
  html += "</table>\n";
  // The image source is the bare file name, so the page finds its plots only while they lie in the
  // same folder.
  for (const auto& plot : plots) {
    html += "<figure>\n<img src=\"" + Escape(plot.file) + "\" alt=\"" + Escape(plot.title) + "\">\n<figcaption>" +
            Escape(plot.caption) + "</figcaption>\n</figure>\n";
  }
  html +=
      "<p>Every run's record, as <code>gobble simulate --details</code> prints it, is in "
      "<a href=\"summary.json\">summary.json</a>.</p>\n</body>\n</html>\n";
  return html;
}

void BalanceReport::Write(const std::filesystem::path& dir, const BalanceRunInfo& info,
                          const std::vector<BalanceSet>& sets) {
  // Each series points at the statistics inside sets instead of copying them, so sets must stay
  // unchanged until the plots are written.
  std::vector<BalancePlots::Series> series;
  for (const BalanceSet& set : sets) series.push_back({set.label, &set.stats});
  const auto plots = BalancePlots::Write(dir, series, info.seconds);
  WriteFile(dir / "summary.json", Summary(info, sets, plots).dump(1) + "\n");
  WriteFile(dir / "report.html", Html(info, sets, plots));
}
