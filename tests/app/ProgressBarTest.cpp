// The progress line of long tool runs.

#include <gtest/gtest.h>

#include "app/ProgressBar.h"

namespace {

TEST(ProgressBarTest, ShowsDoneRateAndTimeLeft) {
  struct Case {
    int done, total;
    double elapsed;
    const char* line;
  };
  // In the second case 25 games in 10 s make 2.5 a second, so 75 more take 30 s. In the third, 20
  // * 1/3 fills 6 cells, and 2 games at 100 s each give 3:20, although the rate shows as 0.0.
  const Case cases[] = {
      {0, 100, 0, "[....................]  0/100 games"},
      {25, 100, 10, "[#####...............]  25/100 games   2.5 games/s   about 0:30 left"},
      {1, 3, 100, "[######..............]  1/3 games   0.0 games/s   about 3:20 left"},
      {100, 100, 40.4, "[####################]  100/100 games   2.5 games/s   took 0:40"},
  };
  for (const Case& c : cases) EXPECT_EQ(ProgressBar::Line(c.done, c.total, c.elapsed, "games"), c.line);
}

}  // namespace
