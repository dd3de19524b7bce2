/*
 * Tables of inputs, target types and results that fix the conversions between texts, numbers,
 * booleans, arrays and JSON. Three outcomes are kept apart: a converted value, a null Value when
 * the input does not fit the target, and a ConversionError. The typed calls build on these,
 * turning null into an error, an empty value or a default depending on the result type and the
 * function used. The array tests also cover the log, because malformed array text is reported
 * there and not raised.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/log/Log.h"
#include "support/LogRecorder.h"
#include "util/ConvertUtils.h"

using zub::TypeId;
using zub::Value;

namespace {

struct Case {
  Value input;
  TypeId target;
  Value expected;  // null means "gives null"
};

// Puts the kind before the text, so that the number 7 and the text "7" differ in a failure
// message.
std::string Show(const Value& v) { return std::string(zub::KindName(v.Kind())) + " " + v.ToString(); }

void ExpectConversions(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    // Rows must be conversions that do not raise, since an exception would leave the loop and skip
    // the remaining rows. Inputs that raise have their own test below.
    Value result = ConvertUtils::ConvertTo(c.input, c.target);
    EXPECT_EQ(result, c.expected) << Show(c.input) << " -> " << zub::TypeIdName(c.target) << " gave " << Show(result);
  }
}

}  // namespace

// Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Numbers outside
// the target's range, such as 3e9 for Int32, give null and do not wrap. The float 1.0f / 15 prints
// as 0.06666667, without the extra digits that widening it to double would bring.
TEST(ConvertUtilsTest, ScalarRules) {
  // Integer text must be whole and in range: 2147483648 is one above the Int32 maximum, and "7.0"
  // gives null for Int32 and Int64 although it is valid for Double. 1e400 is too large for a
  // double, and 1e39 too large for a float.
  ExpectConversions({
      // rule 1
      {Value(), TypeId::Int32, Value()},
      {Value(), TypeId::String, Value()},
      // rule 2: integer texts with white space and sign
      {" 7 ", TypeId::Int32, 7},
      {"\t-3\n", TypeId::Int32, -3},
      {"+12", TypeId::Int32, 12},
      {"2147483648", TypeId::Int32, Value()},
      {"7.0", TypeId::Int32, Value()},
      {"7a", TypeId::Int32, Value()},
      {"", TypeId::Int32, Value()},
      {"-", TypeId::Int32, Value()},
      // rule 3
      {"abc", TypeId::String, "abc"},
      {2.5f, TypeId::Float, 2.5f},
      // rule 6: text to numbers
      {"7.0", TypeId::Double, 7.0},
      {"7", TypeId::Double, 7.0},
      {" -1.5e3 ", TypeId::Double, -1500.0},
      {".5", TypeId::Double, 0.5},
      {"1.25", TypeId::Float, 1.25f},
      {"9000000000", TypeId::Int64, static_cast<int64_t>(9000000000)},
      {"7.0", TypeId::Int64, Value()},
      {"1,5", TypeId::Double, Value()},
      {"0x10", TypeId::Double, Value()},
      {"inf", TypeId::Double, Value()},
      {"1e", TypeId::Double, Value()},
      {"1e400", TypeId::Double, Value()},
      {"1e39", TypeId::Float, Value()},
      {"fast", TypeId::Float, Value()},
      // rule 6: booleans
      {"TRUE", TypeId::Bool, true},
      {"false", TypeId::Bool, false},
      {1, TypeId::Bool, true},
      {true, TypeId::Int32, 1},
      // rule 6: numbers to text
      {7.0, TypeId::String, "7"},
      {1.0f / 15, TypeId::String, "0.06666667"},
      {0.1, TypeId::String, "0.1"},
      {static_cast<int64_t>(-9000000000), TypeId::String, "-9000000000"},
      {true, TypeId::String, "True"},
      // rule 6: numbers to numbers, rule 7 on overflow
      {7, TypeId::Double, 7.0},
      {0.1, TypeId::Float, 0.1f},
      {2.5, TypeId::Int32, 2},
      {3.5, TypeId::Int32, 4},
      {-2.5, TypeId::Int64, static_cast<int64_t>(-2)},
      {static_cast<int64_t>(1) << 40, TypeId::Int32, Value()},
      {3e9, TypeId::Int32, Value()},
      {std::nan(""), TypeId::Int64, Value()},
      {5, TypeId::Int64, static_cast<int64_t>(5)},
      // rule 5
      {Value::Array{1}, TypeId::Int32, Value()},
      {Value::Array{1}, TypeId::String, Value()},
      {zub::ValueMap(), TypeId::String, Value()},
  });
}

TEST(ConvertUtilsTest, ArrayRules) {
  // Malformed rows make the converter log errors, so stderr is muted for the table. The switch
  // belongs to the log as a whole and must be turned back on afterwards, or later tests would stay
  // muted too.
  engine::Log::SetStderrEnabled(false);
  // A numeric element that does not convert becomes 0 and does not spoil the array: [" 4 ", 2.5,
  // null, true] gives 4, 0, 0, 0. In a StringArray null stays null. Text that is not a JSON array,
  // such as 5 or an object, gives null for the whole result.
  ExpectConversions({
      {"[1, 2, 3]", TypeId::Int32Array, Value::Array{1, 2, 3}},
      {"[1, \"x\"]", TypeId::Int32Array, Value::Array{1, 0}},
      {"[\" 4 \", 2.5, null, true]", TypeId::Int32Array, Value::Array{4, 0, 0, 0}},
      {"5", TypeId::Int32Array, Value()},
      {"[1, 2]", TypeId::Int64Array, Value()},
      {"[1.5, \"2\", \"z\"]", TypeId::DoubleArray, Value::Array{1.5, 2.0, 0.0}},
      {"[\"a\", 1, 2.5, true, null]", TypeId::StringArray, Value::Array{"a", "1", "2.5", "True", Value()}},
      {"[]", TypeId::StringArray, Value::Array{}},
      {"{\"a\": 1}", TypeId::Int32Array, Value()},
      {"[1, 2", TypeId::Int32Array, Value()},
      // An array Value of the target's element kind is returned unchanged; others convert per element.
      {Value::Array{1, 2}, TypeId::Int32Array, Value::Array{1, 2}},
      {Value::Array{"7", 8.0}, TypeId::Int32Array, Value::Array{7, 8}},
      {7, TypeId::Int32Array, Value()},
  });
  engine::Log::SetStderrEnabled(true);
}

TEST(ConvertUtilsTest, ArrayParseFailureIsLoggedNotRaised) {
  LogRecorder log{true};
  EXPECT_TRUE(ConvertUtils::ConvertTo(Value("[1,"), TypeId::Int32Array).IsNull());
  // Nested past the reader's limit: every element conversion would recurse into it.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // The brackets are balanced, so it is the depth of 100000 and not the syntax that gets this text
  // refused.
  EXPECT_TRUE(ConvertUtils::ConvertTo(Value(deep), TypeId::StringArray).IsNull());
  const std::vector<std::string> errors = log.Lines(engine::LogLevel::Error);
  // Must be fatal, because the lines below index into the list.
  ASSERT_EQ(errors.size(), 2u);
  // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
  // rest of the message open.
  EXPECT_EQ(errors[0].rfind("[ConvertUtils] ", 0), 0u) << errors[0];
  EXPECT_EQ(errors[1], "[ConvertUtils] nested deeper than 256 levels");
}

TEST(ConvertUtilsTest, NonNumericTargetsRaise) {
  struct Raise {
    Value input;
    TypeId target;
  };
  // Text that is no boolean raises, while text that is no number gives null. Map and Other raise
  // for these inputs too, whether text or number.
  const Raise cases[] = {
      {"yes", TypeId::Bool}, {"", TypeId::Bool}, {"{}", TypeId::Map}, {"x", TypeId::Other}, {3, TypeId::Map},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(ConvertUtils::ConvertTo(c.input, c.target), zub::ConversionError) << Show(c.input);
  }
}

TEST(ConvertUtilsTest, TypedConversionsAndDefaults) {
  EXPECT_EQ(ConvertUtils::ConvertTo<int>(" 7 "), 7);
  EXPECT_DOUBLE_EQ(ConvertUtils::ConvertTo<double>("7.0"), 7.0);
  EXPECT_EQ(ConvertUtils::ConvertTo<std::string>(1.0f / 15), "0.06666667");
  EXPECT_EQ(ConvertUtils::ConvertTo<std::vector<int>>("[1, 2, 3]"), (std::vector<int>{1, 2, 3}));
  // A std::string cannot hold null, so the null element becomes an empty text.
  EXPECT_EQ(ConvertUtils::ConvertTo<std::vector<std::string>>("[\"a\", null]"), (std::vector<std::string>{"a", ""}));
  EXPECT_TRUE(ConvertUtils::ConvertTo<bool>("TRUE"));

  // Null results: an error for value types, the empty value for texts and arrays.
  EXPECT_THROW(ConvertUtils::ConvertTo<int>("7.0"), zub::ConversionError);
  EXPECT_THROW(ConvertUtils::ConvertTo<double>(Value()), zub::ConversionError);
  EXPECT_THROW(ConvertUtils::ConvertTo<bool>("yes"), zub::ConversionError);
  EXPECT_EQ(ConvertUtils::ConvertTo<std::string>(Value()), "");
  EXPECT_TRUE(ConvertUtils::ConvertTo<std::vector<int>>("5").empty());
  // An optional keeps the null result visible where a plain int would raise.
  EXPECT_EQ(ConvertUtils::ConvertTo<std::optional<int>>("x"), std::nullopt);
  EXPECT_EQ(ConvertUtils::ConvertTo<std::optional<int>>("4"), 4);

  EXPECT_EQ(ConvertUtils::ConvertToOrDefault<int>("abc"), 0);
  EXPECT_EQ(ConvertUtils::ConvertToOrDefault<float>("1.5"), 1.5f);
  // The default also replaces an error: the same "yes" raises in ConvertTo<bool> above.
  EXPECT_FALSE(ConvertUtils::ConvertToOrDefault<bool>("yes"));

  // Starting at 99 shows that a failed call overwrites `out` with 0, so a caller cannot keep a
  // fallback value in it.
  int out = 99;
  EXPECT_FALSE(ConvertUtils::TryConvertTo<int>("x", out));
  EXPECT_EQ(out, 0);
  EXPECT_TRUE(ConvertUtils::TryConvertTo<int>("-8", out));
  EXPECT_EQ(out, -8);
  int64_t wide = 1;
  EXPECT_TRUE(ConvertUtils::TryConvertTo<int64_t>(" 9000000000 ", wide));
  EXPECT_EQ(wide, 9000000000);
}

TEST(ConvertUtilsTest, AnyToInt32OrDefault) {
  struct AnyCase {
    Value input;
    int expected;
  };
  // A double is rounded, so 12.6 gives 13, but the text "12.5" is no integer and gives 0. Null,
  // arrays and the out of range 3e10 also give 0 and raise nothing.
  const AnyCase cases[] = {
      {Value(), 0}, {" 12 ", 12}, {"12.5", 0}, {"x", 0}, {12.6, 13}, {true, 1}, {Value::Array{1}, 0}, {3e10, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ConvertUtils::ConvertAnyToInt32OrDefault(c.input), c.expected) << Show(c.input);
}

TEST(ConvertUtilsTest, JsonValueConversion) {
  using nlohmann::json;
  EXPECT_TRUE(ConvertUtils::ConvertJsonValue(json(), TypeId::String).IsNull());
  EXPECT_EQ(ConvertUtils::ConvertJsonValue(json("2001"), TypeId::Int32), Value(2001));
  EXPECT_EQ(ConvertUtils::ConvertJsonValue(json(12), TypeId::String), Value("12"));
  // A JSON 1.5 is not rounded, unlike the double 2.5 in the scalar table, and gives null.
  EXPECT_EQ(ConvertUtils::ConvertJsonValue(json(1.5), TypeId::Int32), Value());
  // Null here, although ConvertTo raises for the same text and target.
  EXPECT_EQ(ConvertUtils::ConvertJsonValue(json("yes"), TypeId::Bool), Value());
  EXPECT_EQ(ConvertUtils::ConvertJsonValue(json::parse("[1,2]"), TypeId::Int32Array), (Value(Value::Array{1, 2})));
  // A boolean is written as True, the spelling used for Values, while an object comes out as
  // compact JSON.
  EXPECT_EQ(ConvertUtils::JsonText(json(true)), "True");
  EXPECT_EQ(ConvertUtils::JsonText(json::parse("{\"a\":[1]}")), "{\"a\":[1]}");
}
