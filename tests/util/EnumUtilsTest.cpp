/*
 * Checks conversion between enum values, numbers and names, driven by the member lists that the
 * two EnumMembers specializations supply. Spread is used for parsing and naming, Shuffled for the
 * sorted value list.
 */
#include <gtest/gtest.h>

#include "util/EnumUtils.h"

namespace {

// The values have a wide gap, so 7 is a valid int but not a member.
enum class Spread { None = 0, One = 1, Hundred = 100 };
// Deliberately listed out of value order: GetEnumValues must sort.
enum class Shuffled { C = 3, A = -1, B = 2 };

}  // namespace

template <>
struct zub::EnumMembers<Spread> {
  static constexpr std::array<std::pair<Spread, const char*>, 3> list{
      {{Spread::None, "None"}, {Spread::One, "One"}, {Spread::Hundred, "Hundred"}}};
};

template <>
struct zub::EnumMembers<Shuffled> {
  static constexpr std::array<std::pair<Shuffled, const char*>, 3> list{
      {{Shuffled::C, "C"}, {Shuffled::A, "A"}, {Shuffled::B, "B"}}};
};

using zub::EnumUtils;
using zub::Value;

TEST(EnumUtilsTest, TryParse) {
  struct Case {
    Value param;
    bool ok;
    Spread result;
  };
  // Blanks around a number are accepted, as in " 1 ", but the blank after a name in "Hundred " is
  // not. Names match in any case. A number has to belong to a listed member, which is why "7" and
  // "-1" fail.
  const Case cases[] = {
      {"1", true, Spread::One},           {"100", true, Spread::Hundred},
      {" 1 ", true, Spread::One},         {1, true, Spread::One},
      {"7", false, Spread::None},         {"-1", false, Spread::None},
      {"HUNDRED", true, Spread::Hundred}, {"hundred", true, Spread::Hundred},
      {"Hundred ", false, Spread::None},  {"Two", false, Spread::None},
      {"", false, Spread::None},          {Value(), false, Spread::None},
      {1.5, false, Spread::None},
  };
  for (const auto& c : cases) {
    // Starts at Hundred so that the failing cases prove TryParse writes None, rather than leaving
    // the variable as it was.
    Spread result = Spread::Hundred;
    EXPECT_EQ(EnumUtils::TryParse(c.param, result), c.ok) << c.param.ToString();
    EXPECT_EQ(result, c.result) << c.param.ToString();
  }
}

TEST(EnumUtilsTest, ParseFallsBackToDefault) {
  EXPECT_EQ(EnumUtils::Parse(Value("one"), Spread::Hundred), Spread::One);
  // "7" is a readable number without a member, so the default is returned just as for null.
  EXPECT_EQ(EnumUtils::Parse(Value("7"), Spread::Hundred), Spread::Hundred);
  EXPECT_EQ(EnumUtils::Parse(Value(), Spread::One), Spread::One);
}

TEST(EnumUtilsTest, NamesAndValues) {
  EXPECT_EQ(EnumUtils::GetName(Spread::Hundred), "Hundred");
  EXPECT_EQ(EnumUtils::GetName(static_cast<Spread>(5)), "");
  EXPECT_TRUE(EnumUtils::IsDefined(Spread::One));
  EXPECT_FALSE(EnumUtils::IsDefined(static_cast<Spread>(2)));
  // Sorted by value the list is -1, 2, 3, which is A, B, C.
  EXPECT_EQ(EnumUtils::GetEnumValues<Shuffled>(), (std::vector<Shuffled>{Shuffled::A, Shuffled::B, Shuffled::C}));
  // Cached: the same list object on every request.
  EXPECT_EQ(&EnumUtils::GetEnumValues<Shuffled>(), &EnumUtils::GetEnumValues<Shuffled>());
}
