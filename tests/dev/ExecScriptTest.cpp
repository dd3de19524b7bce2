/*
 * Checks how a script text is cut into console lines: at semicolons and line breaks, but not
 * inside quotes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dev/ExecScript.h"

namespace {

TEST(ExecScript, SplitsOnSemicolonsAndLineBreaksOutsideQuotes) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  // Blank pieces and pieces starting with `#` are dropped, so `level 3 ;#no` leaves only `level
  // 3`.
  for (const Case& c : {
           Case{"level 10; prop bomb", {"level 10", "prop bomb"}},
           Case{"unlock\nlang thai\r\n", {"unlock", "lang thai"}},
           Case{"screenshot \"/tmp/a;b.png\"; help", {"screenshot \"/tmp/a;b.png\"", "help"}},
           Case{" ;; \n\t\n", {}},
           Case{"# setup\nlevel 3 ;#no\nwave", {"level 3", "wave"}},
       }) {
    EXPECT_EQ(ExecScript::SplitLines(c.text), c.lines) << c.text;
  }
}

}  // namespace
