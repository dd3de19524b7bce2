#pragma once
// The PNG plots of the balance report, drawn with cairo. With two content folders every
// plot shows both: lines and bars in each folder's colour, side by side in one figure.

#include <filesystem>
#include <string>
#include <vector>

#include "app/BalanceStats.h"
#include "app/PlotPanel.h"

class BalancePlots {
 public:
  struct Series {
    std::string label;
    const BalanceStats* stats = nullptr;
  };
  struct Plot {
    std::string file;  // a file name inside the report folder
    std::string title;
    std::string caption;
  };

  // Writes every plot into `dir` and returns them in report order. Throws
  // std::runtime_error naming a file that could not be written.
  static std::vector<Plot> Write(const std::filesystem::path& dir, const std::vector<Series>& series, double seconds);

  static PlotColor ColorOf(size_t series);

  // Equal bins over every series' values: whole numbers for counts, at most `most` bins
  // of a round width. `counts[s][b]` is how many values of series s fall in bin b.
  struct Bins {
    double start = 0;
    double width = 1;
    std::vector<std::vector<double>> counts;
  };
  static Bins Histogram(const std::vector<const std::vector<double>*>& values, int most, bool integers);

 private:
  static Plot Level(const std::filesystem::path& dir, const std::vector<Series>& series, double seconds);
  static Plot Missions(const std::filesystem::path& dir, const std::vector<Series>& series);
  static Plot Deaths(const std::filesystem::path& dir, const std::vector<Series>& series);
  static Plot Distribution(const std::filesystem::path& dir, const std::vector<Series>& series, const Plot& what,
                           std::vector<double> BalanceStats::*values, const std::string& xLabel, bool integers);
};
