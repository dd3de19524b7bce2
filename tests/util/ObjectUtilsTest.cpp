/*
 * Checks how values of many C++ types are turned into text and compared when either side may be
 * null. The sample types each offer a different route to text: a listed enum name, a bare enum
 * number, a ToString member or a stream operator.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "util/ObjectUtils.h"

using zub::ObjectUtils;
using zub::Value;

namespace {

enum class Mode { Off = 0, On = 1 };
// Has no EnumMembers specialization, so its text is the number 4.
enum class Plain { X = 4 };

struct Printable {
  std::string ToString() const { return "printable"; }
};

struct Streamed {
  int v;
};
// Declared in the namespace of Streamed so that argument-dependent lookup finds it from inside a
// template in zub.
std::ostream& operator<<(std::ostream& os, const Streamed& s) { return os << "S" << s.v; }

}  // namespace

template <>
struct zub::EnumMembers<Mode> {
  static constexpr std::array<std::pair<Mode, const char*>, 2> list{{{Mode::Off, "Off"}, {Mode::On, "On"}}};
};

// With false a null comes back as an empty optional, with true as the text "null". The same rule
// is checked for a null Value, nullptr, an empty optional, a null C string and an empty
// shared_ptr.
TEST(ObjectUtilsTest, NullsFollowDisplayNullString) {
  EXPECT_EQ(ObjectUtils::NullSafeToString(Value(), false), std::nullopt);
  EXPECT_EQ(ObjectUtils::NullSafeToString(Value(), true), "null");
  EXPECT_EQ(ObjectUtils::NullSafeToString(nullptr, false), std::nullopt);
  EXPECT_EQ(ObjectUtils::NullSafeToString(std::optional<int>(), true), "null");
  // The cast keeps the argument a const char*; a bare nullptr has its own type and would repeat
  // the case above.
  EXPECT_EQ(ObjectUtils::NullSafeToString(static_cast<const char*>(nullptr), true), "null");
  EXPECT_EQ(ObjectUtils::NullSafeToString(std::shared_ptr<int>(), false), std::nullopt);
  EXPECT_EQ(ObjectUtils::NullString, "null");
}

TEST(ObjectUtilsTest, TextForms) {
  std::map<std::string, int> map{{"k", 1}};
  auto shared = std::make_shared<int>(5);
  EXPECT_EQ(ObjectUtils::NullSafeToString("plain text"), "plain text");
  EXPECT_EQ(ObjectUtils::NullSafeToString(std::string("")), "");
  EXPECT_EQ(ObjectUtils::NullSafeToString(true), "True");
  EXPECT_EQ(ObjectUtils::NullSafeToString(42), "42");
  EXPECT_EQ(ObjectUtils::NullSafeToString(static_cast<int64_t>(-9000000000)), "-9000000000");
  // A float is shown with 7 significant digits: 1/15 = 0.066666..., rounded to 0.06666667. The
  // double 1/3 below is shown with 15.
  EXPECT_EQ(ObjectUtils::NullSafeToString(1.0f / 15), "0.06666667");
  EXPECT_EQ(ObjectUtils::NullSafeToString(2.7f), "2.7");
  EXPECT_EQ(ObjectUtils::NullSafeToString(1.0 / 3), "0.333333333333333");
  EXPECT_EQ(ObjectUtils::NullSafeToString(Mode::On), "On");
  // Mode has a list, but 9 is not in it, so the number is printed instead of a name.
  EXPECT_EQ(ObjectUtils::NullSafeToString(static_cast<Mode>(9)), "9");
  EXPECT_EQ(ObjectUtils::NullSafeToString(Plain::X), "4");
  EXPECT_EQ(ObjectUtils::NullSafeToString(std::vector<int>{1, 2}), "[1,2]");
  // A map prints as an array of its pairs, which is why the brackets are doubled.
  EXPECT_EQ(ObjectUtils::NullSafeToString(map), "[[k, 1]]");
  EXPECT_EQ(ObjectUtils::NullSafeToString(std::make_pair(std::string("k"), 2.5)), "[k, 2.5]");
  EXPECT_EQ(ObjectUtils::NullSafeToString(Value(Value::Array{"a", 1})), "[a,1]");
  // A non-null pointer prints what it points to, not its address.
  EXPECT_EQ(ObjectUtils::NullSafeToString(shared), "5");
  EXPECT_EQ(ObjectUtils::NullSafeToString(Printable{}), "printable");
  EXPECT_EQ(ObjectUtils::NullSafeToString(Streamed{3}), "S3");
}

TEST(ObjectUtilsTest, NullSafeEquals) {
  EXPECT_TRUE(ObjectUtils::NullSafeEquals(Value(), Value()));
  EXPECT_FALSE(ObjectUtils::NullSafeEquals(Value(), Value(0)));
  // Empty text is a value, so it differs from null.
  EXPECT_FALSE(ObjectUtils::NullSafeEquals(Value(""), Value()));
  // Arrays compare element by element, and two nulls at the same position count as equal.
  EXPECT_TRUE(ObjectUtils::NullSafeEquals(Value(Value::Array{1, Value()}), Value(Value::Array{1, Value()})));
  EXPECT_FALSE(ObjectUtils::NullSafeEquals(Value(Value::Array{1}), Value(Value::Array{1, 2})));
  EXPECT_FALSE(ObjectUtils::NullSafeEquals(Value(Value::Array{1, 2}), Value(Value::Array{1, 3})));

  EXPECT_TRUE(ObjectUtils::NullSafeEquals(Value(3), 3));
  // The numbers match but the kinds, float and int, do not. No numeric conversion takes place.
  EXPECT_FALSE(ObjectUtils::NullSafeEquals(Value(3.0f), 3));
  EXPECT_TRUE(ObjectUtils::NullSafeEquals(2.5f, Value(2.5f)));

  EXPECT_TRUE(ObjectUtils::NullSafeEquals(std::optional<int>(), std::optional<int>()));
  // An empty optional differs from 0, while a filled one compares by its content, as the next line
  // shows.
  EXPECT_FALSE(ObjectUtils::NullSafeEquals(std::optional<int>(), 0));
  EXPECT_TRUE(ObjectUtils::NullSafeEquals(std::optional<int>(4), 4));
  EXPECT_TRUE(ObjectUtils::NullSafeEquals(std::vector<int>{1, 2}, std::vector<int>{1, 2}));
  EXPECT_FALSE(ObjectUtils::NullSafeEquals(std::vector<int>{1, 2}, std::vector<int>{1}));
  EXPECT_TRUE(ObjectUtils::NullSafeEquals(std::string("a"), std::string("a")));
}
