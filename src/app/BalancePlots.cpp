/*
 * Draws the balance statistics as PNG plots and returns each plot's file name, title and
 * explanation for the caller to show. Write() calls one method per plot; each builds a figure,
 * adds the legend, sets a panel's ranges before drawing its axes and data, and saves the file.
 * Histogram() puts all series into the same bins so that their bars can stand side by side. A
 * series keeps the colour of its position in the list, in legends and data alike.
 */
#include "app/BalancePlots.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/PlotFigure.h"

namespace {

constexpr int kWide = 960;
constexpr int kTall = 440;
// Sets the level axes and the size of the death counts, which have slots 0 to 15; a higher level
// is clamped into the last slot.
constexpr int kMaxLevel = 15;

// Seen by the gap between the alien that dealt the death and the avatar.
const std::vector<std::pair<std::string, PlotColor>> kGaps{
    {"1 level above", {0.98, 0.75, 0.25, 1}},   {"2 above", {0.93, 0.49, 0.18, 1}}, {"3 above", {0.8, 0.2, 0.16, 1}},
    {"4 or more above", {0.45, 0.08, 0.12, 1}}, {"not seen", {0.6, 0.6, 0.64, 1}},
};

// Gives the index into kGaps, so the two must keep the same order. An avatar of level 3 killed by
// level 4 gives 0, by level 8 gives 3 (the gap of 5 is capped at 4); an alien not above the avatar
// gives 4.
size_t GapIndex(const BalanceStats::Death& d) {
  if (d.by <= d.level) return 4;
  return static_cast<size_t>(std::min(d.by - d.level, 4) - 1);
}

std::string Minutes(double value) { return PlotPanel::Number(value); }

// A failed write becomes an exception, so no plot is returned whose file could not be written.
void Save(const PlotFigure& figure, const std::filesystem::path& path) {
  if (!figure.WritePng(path.string())) throw std::runtime_error("cannot write the plot " + path.string());
}

std::vector<std::pair<std::string, PlotColor>> SeriesLegend(const std::vector<BalancePlots::Series>& series) {
  std::vector<std::pair<std::string, PlotColor>> items;
  for (size_t i = 0; i < series.size(); ++i) items.emplace_back(series[i].label, BalancePlots::ColorOf(i));
  return items;
}

// Grouped bars: each bin holds one bar per series, side by side.
void DrawBins(PlotPanel& panel, const BalancePlots::Bins& bins, double scale = 1) {
  const size_t groups = bins.counts.size();
  for (size_t s = 0; s < groups; ++s) {
    for (size_t b = 0; b < bins.counts[s].size(); ++b) {
      const double left = (bins.start + bins.width * static_cast<double>(b)) * scale;
      // The bars share 84 % of the bin, with 8 % left free on either side. For a bin from 0 to 1
      // and two series, the bars run from 0.08 to 0.50 and from 0.50 to 0.92.
      const double slot = bins.width * scale * 0.84 / static_cast<double>(groups);
      const double x0 = left + bins.width * scale * 0.08 + slot * static_cast<double>(s);
      panel.Bar(x0, x0 + slot, 0, bins.counts[s][b], BalancePlots::ColorOf(s));
    }
  }
}

double Highest(const BalancePlots::Bins& bins) {
  // Starts at 1 so that the vertical axis keeps some height when all bins are empty.
  double top = 1;
  for (const auto& counts : bins.counts)
    for (double c : counts) top = std::max(top, c);
  return top;
}

}  // namespace

PlotColor BalancePlots::ColorOf(size_t series) {
  // Only the first series has a colour of its own; all later ones share the second, which suits
  // one or two content folders.
  return series == 0 ? PlotColor{0.18, 0.44, 0.82, 1} : PlotColor{0.9, 0.48, 0.16, 1};
}

// The bins are laid over the smallest and largest value of all series together. `most` is the tick
// limit from which the bin width is taken, not a strict limit on the bins. Without any values
// there is still at least one bin, with zero counts.
BalancePlots::Bins BalancePlots::Histogram(const std::vector<const std::vector<double>*>& values, int most,
                                           bool integers) {
  Bins bins;
  double low = 0, high = 0;
  bool any = false;
  for (const auto* v : values) {
    for (double x : *v) {
      low = any ? std::min(low, x) : x;
      high = any ? std::max(high, x) : x;
      any = true;
    }
  }
  // Keeps the span above zero when all values are equal or there are none.
  const double span = std::max(high - low, integers ? 1.0 : 1e-9);
  const auto ticks = PlotPanel::Ticks(0, span, std::max(1, most), integers);
  bins.width = ticks.size() >= 2 ? ticks[1] - ticks[0] : 1;
  // Whole-number data needs a whole width of at least 1, or some bins could never receive a value.
  if (integers) bins.width = std::max(1.0, std::round(bins.width));
  // Rounds down to a multiple of the width, so the edges fall on even steps: a lowest value of 7
  // with width 5 starts at 5.
  bins.start = std::floor(low / bins.width) * bins.width;
  // Whole numbers sit in the middle of their bars.
  if (integers) bins.start -= 0.5;
  // The extra bin holds the highest value. Whole numbers 3 to 7 with width 1 start at 2.5 and give
  // floor(4.5) + 1 = 5 bins, the value 3 falling into the first. The small addition keeps a value
  // on an edge from slipping into the bin below through rounding.
  const size_t count = static_cast<size_t>(std::floor((high - bins.start) / bins.width + 1e-9)) + 1;
  for (const auto* v : values) {
    std::vector<double> counts(count, 0);
    for (double x : *v) {
      const auto at = static_cast<size_t>(
          std::clamp(std::floor((x - bins.start) / bins.width + 1e-9), 0.0, static_cast<double>(count - 1)));
      counts[at] += 1;
    }
    bins.counts.push_back(std::move(counts));
  }
  return bins;
}

// The plots are returned in the order they are drawn here. The folder has to exist already, and
// the first one that cannot be saved ends the whole call with an exception.
std::vector<BalancePlots::Plot> BalancePlots::Write(const std::filesystem::path& dir, const std::vector<Series>& series,
                                                    double seconds) {
  std::vector<Plot> plots;
  plots.push_back(Level(dir, series, seconds));
  plots.push_back(Missions(dir, series));
  plots.push_back(Deaths(dir, series));
  plots.push_back(Distribution(dir, series,
                               {"scores.png", "Score of each finished game",
                                "Final score of every game that ended in the run (completed or lost); a game cut off "
                                "by the end of the run is left out."},
                               &BalanceStats::gameScores, "score", false));
  plots.push_back(Distribution(dir, series,
                               {"props.png", "Props picked per run",
                                "Props the avatar ate in each simulated run (all games of the run together)."},
                               &BalanceStats::props, "props", true));
  plots.push_back(Distribution(dir, series,
                               {"ads.png", "Ad prompts per run",
                                "Ads shown to the player plus revive offers (each one asks for a video) in each run."},
                               &BalanceStats::adPrompts, "ad prompts", true));
  return plots;
}

BalancePlots::Plot BalancePlots::Level(const std::filesystem::path& dir, const std::vector<Series>& series,
                                       double seconds) {
  Plot plot{"level.png", "Level over time",
            "The avatar's level at each moment of the run: the line is the median over all runs, the band "
            "holds the middle 80 % (10th to 90th percentile). A drop to 1 is a new game: after a completed "
            "mission or a lost game."};
  PlotFigure figure(kWide, kTall, plot.title);
  figure.Legend(SeriesLegend(series));
  PlotPanel panel(figure.context(), figure.Column(0, 1), "");
  // At least a tenth of a minute, so that a very short run still has an axis with some length.
  panel.SetRanges(0, std::max(seconds / 60, 0.1), 0, kMaxLevel);
  panel.DrawAxes("minutes of play", "level", Minutes);
  // All bands are filled before any line is drawn; in a single loop the second band would cover
  // the first median.
  for (size_t s = 0; s < series.size(); ++s) {
    const BalanceStats& st = *series[s].stats;
    std::vector<double> minutes;
    for (double t : st.times) minutes.push_back(t / 60);
    panel.FillBand(minutes, st.p10, st.p90, ColorOf(s).WithAlpha(0.22));
  }
  for (size_t s = 0; s < series.size(); ++s) {
    const BalanceStats& st = *series[s].stats;
    std::vector<double> minutes;
    for (double t : st.times) minutes.push_back(t / 60);
    panel.Polyline(minutes, st.p50, ColorOf(s));
  }
  Save(figure, dir / plot.file);
  return plot;
}

BalancePlots::Plot BalancePlots::Missions(const std::filesystem::path& dir, const std::vector<Series>& series) {
  Plot plot{"missions.png", "Time to complete each mission",
            "Minutes from a mission's first game to its completion, lost games included, for every run that "
            "completed it; the panel title counts the runs that completed the mission of those that started it."};
  // Every mission started in any series gets a panel, even if only one series reached it or nobody
  // completed it. Sorting comes before unique(), which removes only neighbouring duplicates.
  std::vector<int> missions;
  for (const Series& s : series)
    for (const auto& [id, started] : s.stats->missionStarted) missions.push_back(id);
  std::sort(missions.begin(), missions.end());
  missions.erase(std::unique(missions.begin(), missions.end()), missions.end());
  // Keeps one panel in the figure when no mission was started at all; it then shows the "never
  // completed" note.
  if (missions.empty()) missions.push_back(1);

  // Each mission gets at least 400 units of width: two still fit into 960, three widen the figure
  // to 1200.
  PlotFigure figure(std::max(kWide, 400 * static_cast<int>(missions.size())), kTall, plot.title);
  figure.Legend(SeriesLegend(series));
  for (size_t m = 0; m < missions.size(); ++m) {
    const int id = missions[m];
    std::vector<std::vector<double>> minutes;
    std::string title = fmt::format("Mission {} completed:", id);
    for (const Series& s : series) {
      auto done = s.stats->missionSeconds.find(id);
      auto started = s.stats->missionStarted.find(id);
      // An empty entry is added even for a series that never completed the mission, so positions
      // in `minutes` still match the series and their colours.
      minutes.emplace_back();
      if (done != s.stats->missionSeconds.end())
        for (double sec : done->second) minutes.back().push_back(sec / 60);
      // Builds, for two series, a title such as "Mission 1 completed: 40 of 100 (a), 35 of 100
      // (b)".
      title += fmt::format("{} {} of {}", minutes.size() > 1 ? "," : "", minutes.back().size(),
                           started != s.stats->missionStarted.end() ? started->second : 0);
      if (series.size() > 1) title += " (" + s.label + ")";
    }
    std::vector<const std::vector<double>*> values;
    // Pointers are taken only now that `minutes` has stopped growing, since growth could move its
    // elements.
    for (const auto& v : minutes) values.push_back(&v);
    const Bins bins = Histogram(values, 12, false);
    PlotPanel panel(figure.context(), figure.Column(static_cast<int>(m), static_cast<int>(missions.size())), title);
    // Right edge of the last bin: a start of 2 with five bins of width 2 ends at 12.
    const double end = bins.start + bins.width * static_cast<double>(bins.counts.empty() ? 1 : bins.counts[0].size());
    bool any = false;
    for (const auto& v : minutes) any = any || !v.empty();
    panel.SetRanges(any ? bins.start : 0, any ? end : 10, 0, Highest(bins) * 1.1);
    panel.DrawAxes("minutes", "runs", Minutes);
    if (any) {
      DrawBins(panel, bins);
    } else {
      panel.Note("never completed");
    }
  }
  Save(figure, dir / plot.file);
  return plot;
}

BalancePlots::Plot BalancePlots::Deaths(const std::filesystem::path& dir, const std::vector<Series>& series) {
  Plot plot{"deaths.png", "Deaths by level and cause",
            "Every death (hit points gone, revive offered) by the avatar's level, coloured by how far above it "
            "was the alien that dealt the last hit."};
  PlotFigure figure(series.size() > 1 ? 1280 : kWide, kTall, plot.title);
  figure.Legend(kGaps);
  // One scale for every panel, so two content folders compare at a glance.
  std::vector<std::vector<std::vector<double>>> stacks;
  double top = 1;
  for (const Series& s : series) {
    std::vector<std::vector<double>> byGap(kGaps.size(), std::vector<double>(kMaxLevel + 1, 0));
    for (const auto& d : s.stats->deaths)
      byGap[GapIndex(d)][static_cast<size_t>(std::clamp(d.level, 0, kMaxLevel))] += 1;
    // The scale must fit the whole stack of a level, so the gaps are summed before comparing.
    for (int level = 0; level <= kMaxLevel; ++level) {
      double sum = 0;
      for (const auto& gap : byGap) sum += gap[static_cast<size_t>(level)];
      top = std::max(top, sum);
    }
    stacks.push_back(std::move(byGap));
  }
  for (size_t s = 0; s < series.size(); ++s) {
    const auto& st = *series[s].stats;
    PlotPanel panel(figure.context(), figure.Column(static_cast<int>(s), static_cast<int>(series.size())),
                    fmt::format("{}: {} death{} in {} runs", series[s].label, st.deaths.size(),
                                st.deaths.size() == 1 ? "" : "s", st.runs));
    // Half a level of room on both sides keeps the bars, 0.4 to each side of their level, inside
    // the panel.
    panel.SetRanges(0.5, kMaxLevel + 0.5, 0, top * 1.1);
    panel.DrawAxes("level of the avatar", "deaths", nullptr, true, kMaxLevel);
    if (st.deaths.empty()) panel.Note(fmt::format("no deaths in {} runs", st.runs));
    for (int level = 1; level <= kMaxLevel; ++level) {
      // Each gap's bar starts where the one before ended: counts of 2 and 1 are drawn from 0 to 2
      // and from 2 to 3.
      double base = 0;
      for (size_t g = 0; g < kGaps.size(); ++g) {
        const double n = stacks[s][g][static_cast<size_t>(level)];
        panel.Bar(level - 0.4, level + 0.4, base, base + n, kGaps[g].second);
        base += n;
      }
    }
  }
  Save(figure, dir / plot.file);
  return plot;
}

// One method serves several plots: `values` picks the list inside BalanceStats, and `integers`
// chooses both whole-number bins and the vertical label, "runs" for values counted per run and
// "games" for scores.
BalancePlots::Plot BalancePlots::Distribution(const std::filesystem::path& dir, const std::vector<Series>& series,
                                              const Plot& what, std::vector<double> BalanceStats::*values,
                                              const std::string& xLabel, bool integers) {
  PlotFigure figure(kWide, kTall, what.title);
  figure.Legend(SeriesLegend(series));
  std::vector<const std::vector<double>*> all;
  bool any = false;
  for (const Series& s : series) {
    all.push_back(&(s.stats->*values));
    any = any || !(s.stats->*values).empty();
  }
  const Bins bins = Histogram(all, 20, integers);
  PlotPanel panel(figure.context(), figure.Column(0, 1), "");
  const double end = bins.start + bins.width * static_cast<double>(bins.counts.empty() ? 1 : bins.counts[0].size());
  // Without values the axis shows 0 to 10 under the note; otherwise it spans exactly the bins,
  // with a tenth of headroom above the highest bar.
  panel.SetRanges(any ? bins.start : 0, any ? end : 10, 0, Highest(bins) * 1.1);
  panel.DrawAxes(xLabel, integers ? "runs" : "games");
  if (any) {
    DrawBins(panel, bins);
  } else {
    panel.Note("none");
  }
  Save(figure, dir / what.file);
  return what;
}
